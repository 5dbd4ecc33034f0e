// The shared part of the buttons that drive the panel manager (GUI_PanelSwitcher and
// GUI_SubPanelToggle): which pointer event of the button's object fires Play, and the hover
// memory that re-fires a hover when the button is enabled again under the pointer.
#pragma once

#include "platform/engine/Component.h"
#include "platform/toolkit/PointerHandler.h"

class PanelButton : public engine::Component, public toolkit::PointerHandler {
public:
    // The pointer event that fires Play.
    enum class Trigger {
        OnClick = 0,          // click
        OnHover = 1,          // hover, entering or leaving
        OnPress = 2,          // press, down or up
        OnHoverTrue = 3,      // hover entering
        OnHoverFalse = 4,     // hover leaving
        OnPressTrue = 5,      // press down
        OnPressFalse = 6,     // press up (release)
        OnActivate = 7,       // activation, on or off
        OnActivateTrue = 8,   // activation on
        OnActivateFalse = 9,  // activation off
        OnDoubleClick = 10,   // double click
        OnSelect = 11,        // selection, on or off
        OnSelectTrue = 12,    // selection on
        OnSelectFalse = 13,   // selection off
    };

    // Does what the button is for; `forward` is the event's value and is not used.
    virtual void Play(bool forward) = 0;

    void OnClick() override;
    void OnDoubleClick() override;
    void OnHover(bool over) override;
    void OnPress(bool down) override;
    void OnActivate(bool on) override;
    void OnSelect(bool selected) override;
    void Start() override;
    void OnEnable() override;

    Trigger trigger = Trigger::OnClick;
    bool mStarted = false;      // its first frame has passed
    bool mHighlighted = false;  // the pointer was over it at the last hover event

private:
    // Plays when enabled and the event is one of the two triggers that select it.
    void Fire(bool value, Trigger either, Trigger whenTrue, Trigger whenFalse);
};

ENGINE_ENUM_NAMES(PanelButton::Trigger, {PanelButton::Trigger::OnClick, "OnClick"},
                  {PanelButton::Trigger::OnHover, "OnHover"}, {PanelButton::Trigger::OnPress, "OnPress"},
                  {PanelButton::Trigger::OnHoverTrue, "OnHoverTrue"},
                  {PanelButton::Trigger::OnHoverFalse, "OnHoverFalse"},
                  {PanelButton::Trigger::OnPressTrue, "OnPressTrue"},
                  {PanelButton::Trigger::OnPressFalse, "OnPressFalse"},
                  {PanelButton::Trigger::OnActivate, "OnActivate"},
                  {PanelButton::Trigger::OnActivateTrue, "OnActivateTrue"},
                  {PanelButton::Trigger::OnActivateFalse, "OnActivateFalse"},
                  {PanelButton::Trigger::OnDoubleClick, "OnDoubleClick"},
                  {PanelButton::Trigger::OnSelect, "OnSelect"},
                  {PanelButton::Trigger::OnSelectTrue, "OnSelectTrue"},
                  {PanelButton::Trigger::OnSelectFalse, "OnSelectFalse"});
