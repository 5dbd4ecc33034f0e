/*
 * Looks up the Label on the same object at each enabling and replaces its text, or logs an error
 * and changes nothing when there is none.
 */
#include "shell/VersionNumber.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Label.h"

ENGINE_REGISTER_COMPONENT(VersionNumber);

std::string VersionNumber::Text() { return "Version " + engine::Application::version(); }

void VersionNumber::OnEnable() {
    auto* label = GetComponent<toolkit::Label>();
    if (!label) {
        engine::Log::Error("VersionNumber: its object needs a Label to show the version", this);
        return;
    }
    label->text(Text());
}
