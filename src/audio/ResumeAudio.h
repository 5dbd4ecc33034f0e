// Marks a scene object of the sound player's pool. It has no fields and no behaviour.
#pragma once

#include "platform/engine/Component.h"

class ResumeAudio : public engine::Component {
    ENGINE_COMPONENT(ResumeAudio)
};
