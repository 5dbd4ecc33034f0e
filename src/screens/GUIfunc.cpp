/*
 * Holds the part of the screen controller that other code reaches by name: Reflect exposes a few
 * fields and Methods two callable methods, both under fixed strings.
 */
#include "screens/GUIfunc.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

ENGINE_REGISTER_COMPONENT(GUIfunc);

GUIfunc* GUIfunc::instance() { return engine::Singleton<GUIfunc>::instance(); }

void GUIfunc::SetARCamera(bool _bStatus) {
    engine::Log::Debug(std::string("SetARCamera ") + (_bStatus ? "true" : "false"), this);
    m_bARState = _bStatus;
}

// Empty references are skipped; the list is emptied after the loop, so a second call finds nothing
// to destroy.
void GUIfunc::ClearPositionButtons() {
    for (auto& button : m_PositionButtonInst)
        if (button) engine::Destroy(button.get());
    m_PositionButtonInst.clear();
}

void GUIfunc::Reflect(engine::Reflector& r) {
    r("m_bCheckClickedToWaypoints", m_bCheckClickedToWaypoints);
    r("m_GameOverState", m_GameOverState);
    r("m_State", m_State);
    r("m_bARState", m_bARState);
    r("m_PositionButtonInst", m_PositionButtonInst);
}

const engine::MethodTable* GUIfunc::Methods() const {
    // Built on the first call and shared by every instance, so the returned pointer stays valid
    // afterwards.
    static const engine::MethodTable table = engine::MethodTable::For<GUIfunc>()
        .Add("SetARCamera", &GUIfunc::SetARCamera)
        .Add("ClearPositionButtons", &GUIfunc::ClearPositionButtons);
    return &table;
}
