// Removes a camera that the authors use only while editing the scene: its object is destroyed
// on the first frame.
#pragma once

#include "platform/engine/Component.h"

class DestroyEditorCam : public engine::Component {
    ENGINE_COMPONENT(DestroyEditorCam)
public:
    void Start() override;
};
