// A developer's overlay for debug builds: five fingers on the screen switch a list of every panel
// on and off, one button per panel in table order; a button shows that panel as the current one.
// The list is built from toolkit widgets below this object, which must lie below a UiRoot.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

class DEV_PanelSwitch : public engine::Component {
    ENGINE_COMPONENT(DEV_PanelSwitch)
public:
    // Shows the panel `name` as the current panel, not saving the current one (the list's buttons).
    void ShowPanel(const std::string& name);

    void Update() override;
    void OnGUI() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    bool Show = false;  // the list is on screen

private:
    // Replaces the list by one button per panel of the manager.
    void BuildList();

    engine::Ref<engine::SceneObject> list_;
    bool listShown_ = false;
};
