// The movement analysis: from the fugitive's last revealed location, the locations he can have
// reached after each ticket he used since, one set per move. The sets are built by a routine that
// expands one location per frame, so that no frame waits for a large set.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Transportation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "specials/Analyse_Round.h"

class Analyse : public engine::Component {
    ENGINE_COMPONENT(Analyse)
public:
    // The one Analyse of the loaded scene, found on first use; null when the scene has none.
    static Analyse* instance();

    // Takes over the revealed location and the tickets since and starts the computation,
    // ending one still running.
    void Calculate(int32_t _iLastNyxorPos, std::vector<Transportation> _Transportations);
    // Starts the computation on the stored location and tickets, ending one still running.
    void Calculate();
    // The computation: step 0 holds the revealed location, step k the locations after k moves.
    // The steps appear over frames, one frame for each location a step is expanded from.
    engine::Routine CalculateCo();
    // Every step at once, as CalculateCo shows them (Double tickets skipped): step 0 `_iStart`.
    static std::vector<Analyse_Round> CalculateRounds(int32_t _iStart, const std::vector<Transportation>& _Tickets);
    // Appends to `_base` every element of `_Add` that it does not hold yet; returns `_base`.
    static std::vector<int32_t>& AddRange(std::vector<int32_t>& _base, const std::vector<int32_t>& _Add);
    // Shows the location points of step `_iRound`; does nothing for a step that does not exist.
    void DisplayRound(int32_t _iRound);
    // Shows the last step built.
    void DistplayLastRound();

    // Lists the fields under their names, for scripts and state dumps.
    void Reflect(engine::Reflector& r) override;
    // The methods that buttons and delayed calls may name.
    const engine::MethodTable* Methods() const override;

    int32_t m_iLastKnownNyxorPosition = 0;              // the revealed location: the start
    std::vector<Transportation> m_KnownTransportation;  // the tickets since the reveal, in order
    std::vector<Analyse_Round> m_CalculatedRounds;      // step 0 the start, step k after k moves
    int32_t m_iDisplayRound = 0;                        // the step last shown
};
