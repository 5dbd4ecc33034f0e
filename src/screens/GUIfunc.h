// The screen controller: both sides' turns, capture, game over, menus and the AR view switch.
// Filled in by the screens/panels/sound work; for now it holds only what the game rules call.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

class GUIfunc : public engine::Component {
    ENGINE_COMPONENT(GUIfunc)
public:
    // The result of a game.
    enum class GameOverState { Busted = 0, Forfit = 1, Escaped = 2 };
    // Where the fugitive's code pad stands.
    enum class CodeState { Set = 0, Repeat = 1, Login = 2 };

    // The one screen controller of the loaded scene, or null.
    static GUIfunc* instance();

    // Switches the AR board view on or off.
    void SetARCamera(bool _bStatus);
    // Destroys every location button of the fugitive's panel and empties the list.
    void ClearPositionButtons();

    bool m_bCheckClickedToWaypoints = false;
    GameOverState m_GameOverState = GameOverState::Busted;
    CodeState m_State = CodeState::Set;
    bool m_bARState = false;
    std::vector<engine::Ref<engine::SceneObject>> m_PositionButtonInst;

    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;
};

ENGINE_ENUM_NAMES(GUIfunc::GameOverState, {GUIfunc::GameOverState::Busted, "Busted"},
                  {GUIfunc::GameOverState::Forfit, "Forfit"}, {GUIfunc::GameOverState::Escaped, "Escaped"});
ENGINE_ENUM_NAMES(GUIfunc::CodeState, {GUIfunc::CodeState::Set, "Set"}, {GUIfunc::CodeState::Repeat, "Repeat"},
                  {GUIfunc::CodeState::Login, "Login"});
