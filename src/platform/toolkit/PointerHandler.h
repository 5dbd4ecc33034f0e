// What a component implements to hear the pointer events of its scene object. The event system
// calls these on every active and enabled component of the hit object that derives from it.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"

namespace toolkit {

// Which pointer event fires a component that reacts to one event (button messages and sounds).
enum class PointerTrigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4, OnDoubleClick = 5 };

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // The pointer was pressed and released on the object without dragging it away.
    virtual void OnClick() {}
    // A second click on the same object within EventSystem::kDoubleClickSeconds.
    virtual void OnDoubleClick() {}
    // The pointer entered (true) or left (false) the object.
    virtual void OnHover(bool over) {}
    // The pointer went down (true) on the object, or came up (false) after going down on it.
    virtual void OnPress(bool down) {}
    // The object became (true) or stopped being (false) the selected one: a press selects.
    virtual void OnSelect(bool selected) {}
    // A checkbox on the object was switched on (true) or off (false).
    virtual void OnActivate(bool on) {}
    // The pressed pointer moved by `delta` virtual pixels (after the drag threshold).
    virtual void OnDrag(engine::Vector2 delta) {}
    // The pointer that dragged the object came up.
    virtual void OnDragEnd() {}
    // The scroll wheel turned over the object; y positive means up, in wheel steps.
    virtual void OnScroll(engine::Vector2 steps) {}

    // True for handlers that also want the press, drag, release and scroll events of the objects
    // below them (a drag panel scrolls when its buttons are dragged; a slider hears its thumb).
    virtual bool WantsChildEvents() const { return false; }
};

}  // namespace toolkit

ENGINE_ENUM_NAMES(toolkit::PointerTrigger, {toolkit::PointerTrigger::OnClick, "OnClick"},
                  {toolkit::PointerTrigger::OnMouseOver, "OnMouseOver"},
                  {toolkit::PointerTrigger::OnMouseOut, "OnMouseOut"}, {toolkit::PointerTrigger::OnPress, "OnPress"},
                  {toolkit::PointerTrigger::OnRelease, "OnRelease"},
                  {toolkit::PointerTrigger::OnDoubleClick, "OnDoubleClick"});
