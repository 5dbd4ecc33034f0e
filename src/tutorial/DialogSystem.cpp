#include "tutorial/DialogSystem.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

ENGINE_REGISTER_COMPONENT(DialogSystem);

DialogSystem* DialogSystem::instance() { return engine::Singleton<DialogSystem>::instance(); }

void DialogSystem::NextTake() {
    ++m_CurrentTake;
    if (m_CurrentTake >= static_cast<int>(m_CurrentStory.m_Takes.size())) {
        m_CurrentStory = Story{};
        m_CurrentTake = -1;
    }
    engine::Log::Debug("NextTake " + std::to_string(m_CurrentTake), this);
}

void DialogSystem::Reflect(engine::Reflector& r) {
    r("m_SkipTutorial", m_SkipTutorial);
    r("m_CurrentStory", m_CurrentStory);
    r("m_CurrentTake", m_CurrentTake);
}

const engine::MethodTable* DialogSystem::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<DialogSystem>()
        .Add("NextTake", &DialogSystem::NextTake);
    return &table;
}
