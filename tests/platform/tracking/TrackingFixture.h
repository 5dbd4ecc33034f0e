// A tracking scene for each test: a main camera 10 above and 10 behind the origin looking at it,
// a 10 x 10 board with an image target at the origin, and an AR camera that starts disabled.
// `changes` records what the target's handler heard.
#pragma once

#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/tracking/ArCamera.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/tracking/TargetStatusHandler.h"
#include "platform/tracking/Tracker.h"

using Change = std::pair<tracking::TargetStatus, tracking::TargetStatus>;

// A handler that writes down every (previous, current) it hears.
class ChangeRecorder : public tracking::TargetStatusHandler {
public:
    void OnStatusChanged(tracking::TargetStatus previous, tracking::TargetStatus current) override {
        changes.emplace_back(previous, current);
    }
    std::vector<Change> changes;
};

class TrackingFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tracking::Tracker::Reset();
        auto* camObject = engine::SceneObject::Create("Main Camera");
        camObject->tag("MainCamera");
        camObject->transform().position({0, 10, -10});
        camObject->transform().LookAt({0, 0, 0});
        camera = camObject->AddComponent<engine::Camera>();
        arCamera = camObject->AddComponent<tracking::ArCamera>();
        board = engine::SceneObject::Create("Board");
        target = board->AddComponent<tracking::ImageTarget>();
        target->size = {10, 10};
    }
    void TearDown() override {
        EngineFixture::TearDown();
        tracking::Tracker::Reset();
    }

    // Starts the engine and the camera, as the app does when a game begins, and lets the target
    // look once.
    void StartTracking() {
        tracking::Tracker::Init();
        arCamera->enabled(true);
        Frames(2);
    }

    engine::Camera* camera = nullptr;
    tracking::ArCamera* arCamera = nullptr;
    engine::SceneObject* board = nullptr;
    tracking::ImageTarget* target = nullptr;
};
