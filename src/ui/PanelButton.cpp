/*
 * Turns pointer events into Play calls according to the one configured trigger. Events with a
 * direction go through Fire, while clicks have none and pass true. A subclass that overrides Start
 * must call this one, or OnEnable finds mStarted false and skips its catch-up.
 */
#include "ui/PanelButton.h"

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/EventSystem.h"

void PanelButton::OnClick() {
    if (enabled() && trigger == Trigger::OnClick) Play(true);
}

void PanelButton::OnDoubleClick() {
    if (enabled() && trigger == Trigger::OnDoubleClick) Play(true);
}

// Returns before storing when disabled, so mHighlighted keeps the last hover seen while enabled,
// which OnEnable relies on.
void PanelButton::OnHover(bool over) {
    if (!enabled()) return;
    Fire(over, Trigger::OnHover, Trigger::OnHoverTrue, Trigger::OnHoverFalse);
    mHighlighted = over;
}

void PanelButton::OnPress(bool down) { Fire(down, Trigger::OnPress, Trigger::OnPressTrue, Trigger::OnPressFalse); }

void PanelButton::OnActivate(bool on) {
    Fire(on, Trigger::OnActivate, Trigger::OnActivateTrue, Trigger::OnActivateFalse);
}

void PanelButton::OnSelect(bool selected) {
    Fire(selected, Trigger::OnSelect, Trigger::OnSelectTrue, Trigger::OnSelectFalse);
}

void PanelButton::Start() { mStarted = true; }

void PanelButton::OnEnable() {
    // A button switched off under the pointer missed the hover that ended or began meanwhile.
    if (mStarted && mHighlighted) OnHover(toolkit::EventSystem::IsHovered(*gameObject()));
}

// With OnPressFalse as the trigger, a press (true) does nothing and the release (false) plays.
void PanelButton::Fire(bool value, Trigger either, Trigger whenTrue, Trigger whenFalse) {
    if (!enabled()) return;
    if (trigger == either || (value && trigger == whenTrue) || (!value && trigger == whenFalse)) Play(value);
}
