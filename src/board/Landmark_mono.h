// Sits on each landmark model of the 3D board and names its landmark; board taps find the tapped
// landmark through it.
#pragma once

#include <memory>

#include "board/Landmark.h"
#include "platform/engine/Component.h"

class Landmark_mono : public engine::Component {
    ENGINE_COMPONENT(Landmark_mono)
public:
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r) override;

    std::shared_ptr<Landmark> m_Landmark;  // the landmark record of this model
};
