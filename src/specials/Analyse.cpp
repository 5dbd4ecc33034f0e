/*
 * Works out where the fugitive can be after each ticket and shows the result on the board.
 * Calculate restarts a routine that gets all steps at once from CalculateRounds and then moves
 * them one by one into m_CalculatedRounds, with frame waits between. When the last step is in,
 * DistplayLastRound shows its points through Map. Until then the list holds only the first steps,
 * so a reader must check its size, as DisplayRound does.
 */
#include "specials/Analyse.h"

#include <algorithm>
#include <string>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "rules/WayCalc.h"

ENGINE_REGISTER_COMPONENT(Analyse);

Analyse* Analyse::instance() { return engine::Singleton<Analyse>::instance(); }

void Analyse::Calculate(int32_t _iLastNyxorPos, std::vector<Transportation> _Transportations) {
    m_iLastKnownNyxorPosition = _iLastNyxorPos;
    m_KnownTransportation = std::move(_Transportations);
    Calculate();
}

void Analyse::Calculate() {
    // Two computations would build into the same steps.
    StopAllRoutines();
    StartRoutine(CalculateCo());
}

engine::Routine Analyse::CalculateCo() {
    // Computed at once (it is cheap); shown at the pace of one expanded location per frame, so
    // that the steps appear as they always have.
    std::vector<Analyse_Round> rounds = CalculateRounds(m_iLastKnownNyxorPosition, m_KnownTransportation);
    // The steps of the previous computation stay readable until here. The front() below is valid
    // for any ticket list, since CalculateRounds always puts in the start location as step 0.
    m_CalculatedRounds.clear();
    m_CalculatedRounds.push_back(std::move(rounds.front()));
    for (size_t k = 1; k < rounds.size(); ++k) {
        if (k > 1) {
            // The size is read from the member because rounds[k - 1] has already been moved out.
            // If step 1 holds 5 locations, 5 further frames pass before step 2 is added.
            const size_t from = m_CalculatedRounds[k - 1].m_PossibleLocations.size();
            engine::Log::Debug("Analyse step " + std::to_string(k) + " from " + std::to_string(from) + " locations",
                               this);
            for (size_t i = 0; i < from; ++i) co_await engine::NextFrame{};
        }
        m_CalculatedRounds.push_back(std::move(rounds[k]));
        co_await engine::NextFrame{};
    }
    DistplayLastRound();
    co_await engine::NextFrame{};
}

std::vector<Analyse_Round> Analyse::CalculateRounds(int32_t _iStart, const std::vector<Transportation>& _Tickets) {
    std::vector<Analyse_Round> rounds;
    rounds.push_back(Analyse_Round{{_iStart}});
    // The locations already in the step being built: a bit per location ID where the IDs allow.
    const std::optional<WayCalc::MoveTable> moves = WayCalc::Moves();
    const int32_t maxId = moves ? moves->MaxTarget() : -1;
    // One bit per ID from 0 to maxId: with a maxId of 199 that is 199 / 64 + 1 = 4 words. Without
    // a move table it stays empty and the AddRange path below is used.
    std::vector<uint64_t> seen(maxId >= 0 ? static_cast<size_t>(maxId) / 64 + 1 : 0);
    for (Transportation ticket : _Tickets) {
        // A Double ticket adds no step, so step k counts moves, not tickets: three tickets with
        // one Double among them give steps 0 to 2.
        if (ticket == Transportation::Double) continue;
        Analyse_Round next;
        if (rounds.size() == 1) {
            next.m_PossibleLocations = WayCalc::GetPossibleLocations(_iStart, ticket);
        } else if (maxId >= 0 && ticket != Transportation::Heli) {
            // Cleared for each ticket, because a location may appear again in a later step.
            std::fill(seen.begin(), seen.end(), 0);
            std::vector<int32_t>& out = next.m_PossibleLocations;
            for (int32_t p : rounds.back().m_PossibleLocations)
                moves->ForEach(p, ticket, [&](int32_t to) {
                    // ID 130 falls into word 130 / 64 = 2 at bit 130 % 64 = 2. A set bit means the
                    // ID is already in this step, so it enters once, in order of discovery.
                    uint64_t& word = seen[static_cast<size_t>(to) / 64];
                    const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(to) % 64);
                    if (word & bit) return;
                    word |= bit;
                    out.push_back(to);
                });
        } else {
            // Heli moves, and every move when there is no table, are merged here with a linear
            // search per ID.
            for (int32_t p : rounds.back().m_PossibleLocations)
                AddRange(next.m_PossibleLocations, WayCalc::GetPossibleLocations(p, ticket));
        }
        rounds.push_back(std::move(next));
    }
    return rounds;
}

std::vector<int32_t>& Analyse::AddRange(std::vector<int32_t>& _base, const std::vector<int32_t>& _Add) {
    for (int32_t id : _Add)
        if (std::find(_base.begin(), _base.end(), id) == _base.end()) _base.push_back(id);
    return _base;
}

void Analyse::DisplayRound(int32_t _iRound) {
    if (_iRound < 0 || static_cast<size_t>(_iRound) >= m_CalculatedRounds.size()) return;
    m_iDisplayRound = _iRound;
    Map* map = Map::instance();
    if (!map) return;
    map->HideLocationPoints();
    for (int32_t id : m_CalculatedRounds[static_cast<size_t>(_iRound)].m_PossibleLocations) map->ShowLocationPoint(id);
}

void Analyse::DistplayLastRound() {
    if (m_CalculatedRounds.empty()) {
        engine::Log::Debug("Calculated Rounds == 0 FAIIIL", this);
        return;
    }
    DisplayRound(static_cast<int32_t>(m_CalculatedRounds.size()) - 1);
}

void Analyse::Reflect(engine::Reflector& r) {
    r("m_iLastKnownNyxorPosition", m_iLastKnownNyxorPosition);
    r("m_KnownTransportation", m_KnownTransportation);
    r("m_CalculatedRounds", m_CalculatedRounds);
    r("m_iDisplayRound", m_iDisplayRound);
}

const engine::MethodTable* Analyse::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<Analyse>()
        .Add("Calculate", static_cast<void (Analyse::*)()>(&Analyse::Calculate))
        .Add("DisplayRound", &Analyse::DisplayRound)
        .Add("DistplayLastRound", &Analyse::DistplayLastRound);
    return &table;
}
