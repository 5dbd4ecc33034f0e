// A fresh engine for each test: an empty scene at time 0, the shipped resources as the resource
// folder, log lines captured and not echoed.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::FrameLoop::Reset();
        engine::Resources::SetRoot(NYXOR_RESOURCE_DIR);
    }
    void TearDown() override { engine::FrameLoop::Reset(); }

    // Runs `n` frames of 1/60 s.
    void Frames(int n, float seconds = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Step(seconds);
    }

    // "Fire1" pressed and released at a screen point, after a frame for the pointer to arrive
    // there; a frame each.
    void TapScreen(engine::Vector2 screen) {
        engine::Input::SetPointerPosition(screen);
        Frames(1);
        engine::Input::PointerDown();
        Frames(1);
        engine::Input::PointerUp();
        Frames(1);
    }

    engine::LogCapture log;
};
