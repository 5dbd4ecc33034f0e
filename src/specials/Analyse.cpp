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
    m_CalculatedRounds.clear();
    m_CalculatedRounds.push_back(Analyse_Round{{m_iLastKnownNyxorPosition}});
    size_t k = 0;
    size_t i = 0;
    while (true) {
        while (i < m_KnownTransportation.size() && m_KnownTransportation[i] == Transportation::Double) ++i;
        if (i >= m_KnownTransportation.size()) break;
        const Transportation ticket = m_KnownTransportation[i];

        Analyse_Round next;
        if (k == 0) {
            next.m_PossibleLocations = WayCalc::GetPossibleLocations(m_iLastKnownNyxorPosition, ticket);
        } else {
            // A copy: the steps may grow while this one is expanded over frames.
            const std::vector<int32_t> from = m_CalculatedRounds[k].m_PossibleLocations;
            engine::Log::Debug("Analyse step " + std::to_string(k + 1) + " from " + std::to_string(from.size()) +
                                   " locations",
                               this);
            for (int32_t p : from) {
                AddRange(next.m_PossibleLocations, WayCalc::GetPossibleLocations(p, ticket));
                co_await engine::NextFrame{};
            }
        }
        m_CalculatedRounds.push_back(std::move(next));
        ++k;
        co_await engine::NextFrame{};
        ++i;
    }
    DistplayLastRound();
    co_await engine::NextFrame{};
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
