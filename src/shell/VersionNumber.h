// Writes "Version " and the build's version into the label on its own object, each time it is
// enabled.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class VersionNumber : public engine::Component {
    ENGINE_COMPONENT(VersionNumber)
public:
    // The text shown: "Version " followed by the application's version string.
    static std::string Text();

    void OnEnable() override;
};
