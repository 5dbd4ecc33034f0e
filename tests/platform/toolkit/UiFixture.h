// A UI on a 1280 x 720 screen for each test: a root object "Canvas" with a UiRoot and an
// EventSystem, helpers to make widgets, and a pointer driven through engine::Input one frame at
// a time. `events` records what the Recorder components below heard.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/PointerHandler.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/Widget.h"

inline std::vector<std::string> events;

// Writes "NAME.Event" for every pointer event its object gets.
class Recorder : public engine::Component, public toolkit::PointerHandler {
    ENGINE_COMPONENT(Recorder)
public:
    void OnClick() override { Note("Click"); }
    void OnDoubleClick() override { Note("DoubleClick"); }
    void OnHover(bool over) override { Note(over ? "HoverIn" : "HoverOut"); }
    void OnPress(bool down) override { Note(down ? "Down" : "Up"); }
    void OnSelect(bool selected) override { Note(selected ? "Select" : "Deselect"); }
    void OnDragEnd() override { Note("DragEnd"); }

private:
    void Note(const std::string& what) { events.push_back(name() + "." + what); }
};

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        events.clear();
        canvas = engine::SceneObject::Create("Canvas");
        root = canvas->AddComponent<toolkit::UiRoot>();
        canvas->AddComponent<toolkit::EventSystem>();
    }

    // An object at `position` (virtual pixels, relative to `parent`, default the canvas).
    engine::SceneObject* Object(const std::string& name, engine::Vector2 position = {},
                                engine::SceneObject* parent = nullptr) {
        auto* o = engine::SceneObject::Create(name, parent ? parent : canvas);
        o->transform().localPosition({position.x, position.y, 0});
        return o;
    }
    // A widget of type W with a size and depth on a new object.
    template <class W>
    W* Make(const std::string& name, engine::Vector2 position, engine::Vector2 size, int depth = 0,
            engine::SceneObject* parent = nullptr) {
        auto* w = Object(name, position, parent)->AddComponent<W>();
        w->size(size);
        w->depth(depth);
        return w;
    }
    // A button: a widget, a tap area that follows it and a Recorder.
    template <class W>
    W* Button(const std::string& name, engine::Vector2 position, engine::Vector2 size, int depth = 0,
              engine::SceneObject* parent = nullptr) {
        W* w = Make<W>(name, position, size, depth, parent);
        w->gameObject()->template AddComponent<toolkit::TapArea>();
        w->gameObject()->template AddComponent<Recorder>();
        return w;
    }

    // Moves the pointer to a virtual point.
    void PointTo(engine::Vector2 virtualPoint) { engine::Input::SetPointerPosition(root->VirtualToScreen(virtualPoint)); }
    // One frame with the pointer at `p`, pressing, holding or releasing as asked.
    void Down(engine::Vector2 p) { PointTo(p); engine::Input::PointerDown(); Frames(1); }
    void Move(engine::Vector2 p) { PointTo(p); Frames(1); }
    void Up(engine::Vector2 p) { PointTo(p); engine::Input::PointerUp(); Frames(1); }
    void Click(engine::Vector2 p) { Move(p); Down(p); Up(p); }

    engine::SceneObject* canvas = nullptr;
    toolkit::UiRoot* root = nullptr;
};
