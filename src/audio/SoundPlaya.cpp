#include "audio/SoundPlaya.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

ENGINE_REGISTER_COMPONENT(SoundPlaya);

SoundPlaya* SoundPlaya::instance() { return engine::Singleton<SoundPlaya>::instance(); }

void SoundPlaya::PlayAudio(const std::string& _sName, bool _bLoop, SoundType _ST) {
    engine::Log::Debug("PlayAudio " + _sName + " as " + std::string(engine::EnumName(_ST)), this);
}
