// The fugitive's route replayed on the board at the game's end: his figure goes from location to
// location hour by hour (m_fSecondsPerMove a move: a quarter of it standing on the location, then
// walking the leg), each leg drawn in its ticket's colour as it is
// travelled, the locations he revealed and his checkpoints marked. A pause button and an hour
// slider steer it; "Play again" starts a new game for the same number of players.
//
// The replay panel calls StartReplay when it is shown; the legs and marks are objects under the
// board ("ReplayLeg", "ReplayReveal", "ReplayCheckpoint") and are removed by StopReplay, by a new
// game and with the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/Transportation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Slider.h"

class RouteReplay : public engine::Component {
    ENGINE_COMPONENT(RouteReplay)
public:
    // The one replay of the loaded scene, found on first use; null when it has none.
    static RouteReplay* instance();

    // Builds the route of the game that has ended and plays it from the start.
    void StartReplay();
    // Pauses a playing replay, or plays a paused one (from the start once it reached the end).
    void TogglePause();
    // The hour slider moved: the figure stands on the location of that hour, the replay paused.
    void OnReplaySlider();
    // Shows the route as it stands after `hour` moves (0: the start), paused.
    void ShowHour(int hour);
    // Removes the legs, marks and figure of the replay.
    void StopReplay();
    // Ends the replay and starts a new game for the same number of players.
    void PlayAgain();

    // The colour a leg travelled with `ticket` is drawn in (the board's transport colours).
    static engine::Color TicketColor(Transportation ticket);

    // ---- callbacks ----

    // Advances a playing replay.
    void Update() override;
    // Lists the fields under their names.
    void Reflect(engine::Reflector& r) override;
    // StartReplay, TogglePause, OnReplaySlider, StopReplay, PlayAgain, ShowHour.
    const engine::MethodTable* Methods() const override;

    // ---- fields ----
    float m_fSecondsPerMove = 0.6f;              // the replay's pace (scene)
    engine::Ref<toolkit::Slider> m_Slider;       // the hour slider (scene)
    engine::Ref<toolkit::Label> m_Label_Hour;    // shows the hour of the figure's location (scene)
    engine::Ref<toolkit::Label> m_Label_Pause;   // the pause button's caption (scene)
    bool m_bPlaying = false;                     // the figure is moving
    int32_t m_iHour = 0;                         // moves travelled so far
    float m_fTime = 0;                           // seconds into the current move
    std::vector<int32_t> m_Route;                // his locations, the start first
    std::vector<Transportation> m_Tickets;       // the ticket of each move
    std::vector<engine::Ref<engine::SceneObject>> m_Legs;   // one per move, in its ticket's colour
    std::vector<engine::Ref<engine::SceneObject>> m_Marks;  // reveals and checkpoints

private:
    void Build();
    void PlaceFigure(float fraction);
    void ShowLegs();
    void ShowLabels();
    engine::Vector3 LocalPosition(int32_t location) const;
};
