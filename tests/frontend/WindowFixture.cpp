/*
 * Gives window tests a live frontend window, opened and shut down round each test and driven frame
 * by frame. SetUp and Reopen both go through Open, and open_ records whether Init succeeded, so
 * that Shutdown runs only on a window that opened. LoadScene and RunScript advance the window
 * through WindowFrames, and Capture supplies the picture that PixelOf and ColourNear work on. A
 * skip or a fatal assertion returns only from the helper it happens in, so a caller has to check
 * for it before going on.
 */
#include "WindowFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestDisplay.h"
#include "frontend/ScriptRunner.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/UiRoot.h"

void WindowFixture::SetUp() {
    EngineFixture::SetUp();
    // mkdtemp writes the chosen name over the X's, so this must be a writable array. If it fails,
    // tempDir stays empty and TearDown removes nothing.
    char pattern[] = "/tmp/nyxor-window-test-XXXXXX";
    if (const char* dir = mkdtemp(pattern)) tempDir = dir;
    std::string why;
    // The skip returns before Open, so open_ stays false; GoogleTest then leaves out the test body
    // but still calls TearDown.
    if (!TestDisplay::Ensure(why)) GTEST_SKIP() << "No display for window tests: " << why;
    Open(1280, 720);
}

void WindowFixture::TearDown() {
    if (open_) window.Shutdown();
    open_ = false;
    if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
    EngineFixture::TearDown();
}

void WindowFixture::Open(int width, int height) {
    frontend::WindowOptions o;
    o.width = width;
    o.height = height;
    o.sound = false;
    o.vsync = false;
    o.title = "Nyxor test";
    o.openGlEsOnly = openGlEsOnly;
    if (auto r = window.Init(o); !r) GTEST_SKIP() << "The window does not open on " << TestDisplay::description()
                                                  << ": " << r.error();
    window.SetPacing(false);
    window.ProcessEvents();
    open_ = true;
}

void WindowFixture::Reopen(int width, int height) {
    // open_ is cleared before Open, so if the new window fails to open, TearDown does not shut the
    // old one down a second time.
    if (open_) window.Shutdown();
    open_ = false;
    Open(width, height);
}

void WindowFixture::LoadScene(const std::string& name) {
    auto r = engine::SceneManager::LoadSceneNow(name);
    ASSERT_TRUE(r) << r.error();
    // One frame is run so that the scene has been updated and drawn before the caller looks at it.
    WindowFrames(1);
}

void WindowFixture::WindowFrames(int n) {
    for (int i = 0; i < n; ++i) {
        window.ProcessEvents();
        // The step is fixed, whatever the real time taken: 30 frames advance the window by half a
        // second.
        window.NewFrame(1.0f / 60);
        window.Render();
    }
}

frontend::gl::Image WindowFixture::Capture() {
    std::string error;
    frontend::gl::Image image;
    // A failed read is recorded without stopping the test, and the image is still returned.
    EXPECT_TRUE(window.Picture(image, error)) << error;
    return image;
}

void WindowFixture::RunScript(const std::vector<std::string>& lines, frontend::ScriptHooks hooks) {
    // This replaces any screenshot hook the caller passed, and has to come before hooks is moved
    // into the runner.
    hooks.screenshot = [this](const std::string& f, std::string& e) { return window.Screenshot(f, e); };
    frontend::ScriptRunner runner(std::move(hooks), [this] { WindowFrames(1); }, 1.0f / 60);
    int number = 0;
    for (const std::string& line : lines) {
        std::string answer = runner.RunLine(line, ++number);
        // rfind at position 0 is a prefix test, so an answer that goes on after "ok" passes; so
        // does an empty answer.
        ASSERT_TRUE(answer.empty() || answer.rfind("ok", 0) == 0) << line << " -> " << answer;
    }
}

std::vector<std::string> WindowFixture::ScenarioUpTo(const std::string& file, const std::string& stop) {
    std::ifstream in(std::string(NYXOR_SOURCE_DIR) + "/tests/scenarios/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The stop test comes before the comment filter, so a comment line can serve as the stop.
        // A file that cannot be opened gives an empty list.
        if (line.rfind(stop, 0) == 0) break;
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

engine::Vector2 WindowFixture::PixelOf(const frontend::gl::Image& image, engine::Vector2 p) {
    // The smaller ratio keeps the whole layout inside a window of another shape. The layout's
    // origin lands in the middle: in a 1280 x 720 picture (0, 0) gives column 640, row 360.
    float scale = std::min(image.width / toolkit::UiRoot::kVirtualWidth, image.height / toolkit::UiRoot::kVirtualHeight);
    float sx = image.width * 0.5f + p.x * scale;
    float sy = image.height * 0.5f + p.y * scale;
    return {std::floor(sx), std::floor(image.height - sy)};
}

::testing::AssertionResult WindowFixture::ColourNear(const frontend::gl::Image& image, int x, int y,
                                                     engine::Color expected, int tolerance) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") lies outside the " << image.width
                                             << " x " << image.height << " picture";
    const uint8_t* p = image.At(x, y);
    // Channels are scaled to 0..255 and rounded: 0.5 becomes 127.5 and then 128. Alpha is not
    // compared.
    int want[3] = {static_cast<int>(std::lround(expected.r * 255)), static_cast<int>(std::lround(expected.g * 255)),
                   static_cast<int>(std::lround(expected.b * 255))};
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - want[c]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
                   << ", expected " << want[0] << "," << want[1] << "," << want[2] << " within " << tolerance;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowFixture::ColourNear(const frontend::gl::Image& image, engine::Vector2 pixel,
                                                     engine::Color expected, int tolerance) {
    // The casts drop the fraction towards zero, which changes nothing for the floored points
    // PixelOf returns.
    return ColourNear(image, static_cast<int>(pixel.x), static_cast<int>(pixel.y), expected, tolerance);
}

engine::Color WindowFixture::Hex(const char* hex) {
    engine::Color c;
    engine::Color::FromHex(hex, c);
    return c;
}
