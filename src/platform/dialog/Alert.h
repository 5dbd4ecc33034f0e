// The native alert: a modal box over every panel with a title, a message and up to two buttons.
// Each alert that is shown ends with exactly one event: clicked with the pressed button's text,
// or cancelled when the back key (Escape) closes it. The box is closed before the event is sent,
// so a listener may show the next alert from inside it.
//
// One alert at a time: Show while one is up is refused with a warning, so that the alert on
// screen still ends with its own event. An alert ends with its scene, without an event.
//
// The boxes are built by code below a UiRoot of their own, made after every other root, so they
// draw and take taps above everything. Buttons: "AlertButton1" (the first text, the primary,
// bottom right) and "AlertButton2" (the second, to its left). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"

namespace dialog {

class AlertView;

class Alert {
public:
    using ClickedListener = std::function<void(const std::string& buttonText)>;
    using CancelledListener = std::function<void()>;

    // Shows an alert; false (and a warning) while another is up or when both button texts are
    // empty. An empty title, message or button text leaves that part out.
    static bool Show(const std::string& title, const std::string& message, const std::string& button1,
                     const std::string& button2);
    // True while an alert is on screen.
    static bool IsShowing();
    // The view of the alert on screen, or null.
    static AlertView* current();

    // Subscribes to the clicked event; returns an id for RemoveListener. With an owner, the
    // listener is dropped once the owner is destroyed.
    static int AddClickedListener(ClickedListener listener, const engine::Object* owner = nullptr);
    // Subscribes to the cancelled event.
    static int AddCancelledListener(CancelledListener listener, const engine::Object* owner = nullptr);
    // Unsubscribes; an unknown id is ignored. Safe from inside a listener.
    static void RemoveListener(int id);
    // Closes any alert without an event and forgets every listener (tests, restarts).
    static void Reset();

private:
    friend class AlertView;
    // Closes the alert on screen, then sends clicked(buttonText).
    static void Clicked(const std::string& buttonText);
    // Closes the alert on screen, then sends cancelled.
    static void Cancelled();
    static void Close();
};

}  // namespace dialog
