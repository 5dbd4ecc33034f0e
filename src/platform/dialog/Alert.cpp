/*
 * Puts up a modal message box as an object tree of its own and tells subscribed listeners how it
 * ended. Show builds an AlertView on a fresh root and keeps a reference to it; the view later
 * calls back into Clicked or Cancelled, which first close the box and then run the listeners
 * through Notify. The open view, the listeners and the id counter sit in one static state, and the
 * view reference alone decides whether an alert counts as open.
 */
#include "platform/dialog/Alert.h"

#include <memory>
#include <vector>

#include "platform/dialog/AlertView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/UiRoot.h"

namespace dialog {

namespace {

// Each listener hears one of the two events; the other function is empty.
struct Listener {
    int id = 0;
    Alert::ClickedListener clicked;
    Alert::CancelledListener cancelled;
    std::shared_ptr<bool> ownerLife;  // null: no owner
    // Needed besides the erase from the list, because a snapshot in Notify may still hold this
    // listener.
    bool removed = false;
    bool Live() const { return !removed && (!ownerLife || *ownerLife); }
};

struct AlertState {
    std::vector<std::shared_ptr<Listener>> listeners;
    // Reset does not set this back, so an id from before it cannot match a later listener.
    int nextId = 1;
    engine::Ref<AlertView> view;
};

AlertState& State() {
    static AlertState s;
    return s;
}

int AddListener(std::shared_ptr<Listener> listener, const engine::Object* owner) {
    listener->id = State().nextId++;
    if (owner) listener->ownerLife = owner->lifeToken();
    State().listeners.push_back(listener);
    return listener->id;
}

// Listeners may subscribe, unsubscribe or show the next alert while being called.
template <class Fn>
void Notify(Fn&& call) {
    auto& list = State().listeners;
    std::erase_if(list, [](const std::shared_ptr<Listener>& l) { return !l->Live(); });
    // The copy shares ownership, so a listener stays alive while it runs even if it removes
    // itself. One added during the calls is not in the copy and first hears the next event.
    auto snapshot = list;
    for (auto& l : snapshot)
        if (l->Live()) call(*l);
}

}  // namespace

bool Alert::Show(const std::string& title, const std::string& message, const std::string& button1,
                 const std::string& button2) {
    if (IsShowing()) {
        engine::Log::Warning("Alert: \"" + message + "\" was not shown, since another alert is still open.");
        return false;
    }
    if (button1.empty() && button2.empty()) {
        engine::Log::Warning("Alert: \"" + message + "\" was not shown, since it has no button text.");
        return false;
    }
    if (!toolkit::EventSystem::current())
        engine::Log::Warning("Alert: the scene has no EventSystem, so taps cannot reach the alert; Escape closes it.");

    engine::SceneObject* root = engine::SceneObject::Create("Alert");
    auto* uiRoot = root->AddComponent<toolkit::UiRoot>();
    // Find may return the root just made, hence the comparison. Another root passes on its scale
    // mode, so that the alert scales alike.
    if (toolkit::UiRoot* other = toolkit::UiRoot::Find(); other && other != uiRoot) uiRoot->scaleMode = other->scaleMode;
    root->AddComponent<toolkit::Panel>()->depth(1000);
    AlertView* view = root->AddComponent<AlertView>();
    view->Build(title, message, button1, button2);
    State().view = view;
    return true;
}

bool Alert::IsShowing() { return State().view.get() != nullptr; }
AlertView* Alert::current() { return State().view.get(); }

int Alert::AddClickedListener(ClickedListener listener, const engine::Object* owner) {
    auto l = std::make_shared<Listener>();
    l->clicked = std::move(listener);
    return AddListener(std::move(l), owner);
}

int Alert::AddCancelledListener(CancelledListener listener, const engine::Object* owner) {
    auto l = std::make_shared<Listener>();
    l->cancelled = std::move(listener);
    return AddListener(std::move(l), owner);
}

void Alert::RemoveListener(int id) {
    std::erase_if(State().listeners, [id](const std::shared_ptr<Listener>& l) {
        if (l->id != id) return false;
        l->removed = true;
        return true;
    });
}

void Alert::Reset() {
    Close();
    for (auto& l : State().listeners) l->removed = true;
    State().listeners.clear();
}

void Alert::Clicked(const std::string& buttonText) {
    // buttonText refers to a string inside the view being closed; it stays valid for the listeners
    // because the view is destroyed at the end of the frame.
    Close();
    Notify([&](Listener& l) {
        if (l.clicked) l.clicked(buttonText);
    });
}

void Alert::Cancelled() {
    Close();
    Notify([](Listener& l) {
        if (l.cancelled) l.cancelled();
    });
}

void Alert::Close() {
    AlertView* view = State().view.get();
    // Cleared before the listeners run, so that one of them can call Show, and so that the view's
    // own checks against current() ignore a second tap in the same frame.
    State().view = nullptr;
    if (!view) return;
    // Hidden and out of the hit test now; the objects go at the end of the frame, since the
    // event system may still be walking them.
    view->gameObject()->SetActive(false);
    engine::Destroy(view->gameObject());
}

}  // namespace dialog
