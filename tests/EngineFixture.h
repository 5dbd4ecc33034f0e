// A fresh engine for each test: an empty scene at time 0, the shipped resources as the resource
// folder, log lines captured and not echoed.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"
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

    engine::LogCapture log;
};
