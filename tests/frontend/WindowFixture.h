// A real window for each test (hidden from nobody: under Xvfb or offscreen no one sees it), with
// helpers to run frames, take a screenshot and check its pixels. Screen tests build on it: load
// a scene, run script lines against it, capture, and check colours at points of the 1280 x 720
// layout.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "frontend/ScriptHooks.h"
#include "frontend/WindowFrontend.h"
#include "frontend/gl/Image.h"
#include "platform/engine/Math.h"

class WindowFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the window and opens one of another size; the test is skipped when it cannot.
    void Reopen(int width, int height);
    // Opens a shipped scene by name, as the program does at start; fails the test when it cannot.
    void LoadScene(const std::string& name);
    // Runs frames of 1/60 s through the window, drawing each.
    void WindowFrames(int n);
    // The window's pixels now, as a screenshot file reads back (top row first).
    frontend::gl::Image Capture();
    // Runs script commands (one per entry) as `nyxor --script` would in the window; fails the
    // test at the first command that does not answer "ok".
    void RunScript(const std::vector<std::string>& lines, frontend::ScriptHooks hooks = {});
    // The player's steps of tests/scenarios/FILE, up to (not including) the first line that starts
    // with `stop`; comments and empty lines left out.
    static std::vector<std::string> ScenarioUpTo(const std::string& file, const std::string& stop);

    // The pixel of the screenshot at a point of the virtual layout (origin at the centre, y up),
    // as the toolkit maps it to this window.
    static engine::Vector2 PixelOf(const frontend::gl::Image& image, engine::Vector2 virtualPoint);
    // Whether the pixel at column x, row y (from the top) is within `tolerance` (0..255 per
    // channel) of `expected`.
    static ::testing::AssertionResult ColourNear(const frontend::gl::Image& image, int x, int y,
                                                 engine::Color expected, int tolerance = 8);
    static ::testing::AssertionResult ColourNear(const frontend::gl::Image& image, engine::Vector2 pixel,
                                                 engine::Color expected, int tolerance = 8);
    // The colour "#RRGGBB".
    static engine::Color Hex(const char* hex);

    frontend::WindowFrontend window;
    std::string tempDir;
    bool openGlEsOnly = false;  // the next Reopen asks for OpenGL ES 3.0 alone

private:
    void Open(int width, int height);
    bool open_ = false;
};
