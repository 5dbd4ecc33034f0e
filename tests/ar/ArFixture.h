// The tracking scene of the tracking layer's tests (a main camera looking at a 10 x 10 board
// with an image target at the origin, an AR camera that starts disabled), an empty settings
// store, and helpers for the AR glue: a small panel table, a screen controller with its marker
// sprite, a landmark model on the board and taps at world points.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TestPanels.h"
#include "board/Landmark.h"
#include "board/Landmark_mono.h"
#include "platform/engine/Animation.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/Sprite.h"
#include "platform/tracking/TrackingFixture.h"
#include "screens/GUIfunc.h"
#include "ui/GUI_PanelManager.h"

class ArFixture : public TrackingFixture {
protected:
    void SetUp() override {
        TrackingFixture::SetUp();
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        TrackingFixture::TearDown();
        engine::Prefs::DeleteAll();
    }

    // A panel manager with the start panel "Main", the error panel "ArInitError" and the
    // fugitive's panel "Nyxor" with its right-hand panel; "PanelRight" starts toggled out.
    GUI_PanelManager* MakePanels() {
        panels = engine::SceneObject::Create("Panels")->AddComponent<GUI_PanelManager>();
        AddPanel("Main", {"Box"}).m_MainPanel = true;
        AddPanel("ArInitError", {"Box"});
        AddPanel("Nyxor", {"Top", "PanelRight"}).m_SubPanels[1].m_bToggleState = false;
        return panels;
    }
    // A screen controller whose marker sprite shows what FoundMarker heard last (white before).
    GUIfunc* MakeScreens() {
        gui = engine::SceneObject::Create("GUIfunc")->AddComponent<GUIfunc>();
        marker = engine::SceneObject::Create("Marker")->AddComponent<toolkit::Sprite>();
        gui->m_UISprite_FoundMarker = marker;
        return gui;
    }
    // The marker's colour: green once the board was found, red once it was lost, white before.
    std::string Marker() const {
        engine::Color c = marker->color();
        if (c.g > 0.7f && c.r < 0.5f) return "found";
        if (c.r > 0.8f && c.g < 0.5f) return "lost";
        return c == engine::Color::white() ? "none" : "other";
    }
    // A landmark model with a 2 x 2 x 2 box collider at `at`.
    engine::SceneObject* MakeLandmark(const std::string& name, int32_t id, engine::Vector3 at) {
        engine::SceneObject* model = MakeBox(name, at);
        auto record = std::make_shared<Landmark>();
        record->m_iLandmarkID = id;
        model->AddComponent<Landmark_mono>()->m_Landmark = record;
        return model;
    }
    engine::SceneObject* MakeBox(const std::string& name, engine::Vector3 at) {
        engine::SceneObject* box = engine::SceneObject::Create(name);
        box->transform().position(at);
        box->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        return box;
    }
    // "Fire1" down at the screen point of a world point, then up, a frame each.
    void TapWorld(engine::Vector3 world) {
        engine::Vector3 p = camera->WorldToScreenPoint(world);
        engine::Input::SetPointerPosition({p.x, p.y});
        engine::Input::PointerDown();
        Frames(1);
        engine::Input::PointerUp();
        Frames(1);
    }

    GUI_PanelManager* panels = nullptr;
    GUIfunc* gui = nullptr;
    toolkit::Sprite* marker = nullptr;

private:
    GUI_MainPanel& AddPanel(const std::string& name, const std::vector<std::string>& subs) {
        return AddTestPanel(*panels, name, subs);
    }
};
