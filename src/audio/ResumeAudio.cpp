/*
 * Registers the marker component that SoundPlaya adds to its pool objects.
 */
#include "audio/ResumeAudio.h"

ENGINE_REGISTER_COMPONENT(ResumeAudio);
