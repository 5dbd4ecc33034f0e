// The front end with a window: SDL2 and OpenGL 3.3 core (or OpenGL ES 3.0 where only that
// exists). It implements, for the engine and the toolkit:
//
//   the screen    a resizable, high-density aware window; engine::Screen has its drawable's
//                 size in pixels and the display's density; a sleep time-out of NeverSleep keeps
//                 the desktop's screen saver away, any other leaves it to the desktop;
//   drawing       the 3D scene through each enabled camera, then every UI root's draw list
//                 (see gl/SceneRenderer.h and gl/UiRenderer.h);
//   input         mouse, touch, wheel, keys and typed text into engine::Input and the toolkit
//                 (WindowInput.h); drags and the wheel on the open board orbit the camera
//                 (WindowOrbit.h);
//   sound         the mixer on the audio device, silent without one (WindowAudio.h);
//   pacing        vsync where the driver gives it, else a sleep to the frame rate; a frame that
//                 would look exactly like the one shown is not drawn again, a screen that stood
//                 still for half a second steps 20 times a second until something moves or the
//                 player touches it, and nothing is drawn while minimised, so that an idle screen
//                 leaves the processor alone;
//   tracking      the simulated AR camera pauses while the window is minimised and hears the
//                 drawable's size (tracking::Tracker);
//   addresses     opened by the desktop's opener (the engine's default);
//   screenshots   the window's pixels as PNG.
//
// Calls, in order: Init; then per frame ProcessEvents, NewFrame, Render; Shutdown at the end.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/gl/Image.h"
#include "platform/engine/Result.h"
#include "platform/toolkit/DrawList.h"

namespace frontend::gl {
class TextureCache;
}

namespace frontend {

struct WindowOptions {
    int width = 1280;                // window units (pixels on most displays)
    int height = 720;
    std::string title = "Nyxor";
    int framesPerSecond = 60;        // the pace when vsync cannot hold it; 0: as fast as it draws
    bool vsync = true;
    bool hidden = false;             // for tests and benchmarks
    bool sound = true;               // opens the audio device
    bool openGlEsOnly = false;       // asks for OpenGL ES 3.0 alone, the API of the browser's
                                     // WebGL 2, instead of trying OpenGL 3.3 core first
    int multisample = 4;             // samples per pixel for smooth 3D edges (not on software
                                     // renderers, which cannot afford them); 0 for none
};

// Timings of the frames, for benchmarks and the log.
struct FrameTimes {
    double lastUpdateSeconds = 0;    // the last NewFrame: the frame loop's step
    double lastRenderSeconds = 0;    // the last Render, until the frame was handed to the display
    int framesDrawn = 0;
    int framesUnchanged = 0;         // frames not drawn because they looked like the last one
    int framesSceneHidden = 0;       // frames drawn without the 3D scene, which the UI hid
};

class WindowFrontend {
public:
    WindowFrontend();
    ~WindowFrontend();
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Opens the window, its GL context and the audio device. A failure says what is missing
    // (no display, no usable OpenGL) and what to do instead; nothing is left open then.
    engine::Result<> Init(const WindowOptions& options);
    // Handles every pending window event. False once the window was closed or the program asked
    // to quit.
    bool ProcessEvents();
    // Runs one frame of the program lasting the real time since the last one (at most 0.1 s).
    void NewFrame();
    // Runs one frame of the program lasting `seconds` (fixed steps, as scripts run).
    void NewFrame(float seconds);
    // Draws the scene and the UI and shows them (unless the frame looks exactly like the one on
    // screen), then waits out the rest of the frame.
    void Render();
    // Calls OnApplicationQuit everywhere and closes the audio device, the context and the window.
    void Shutdown();

    // Draws the current frame again and writes it as a PNG of the drawable's size; false with a
    // message when it cannot.
    bool Screenshot(const std::string& pngPath, std::string& error);
    // Draws the current frame again into `image` (top row first, opaque); false with a message
    // when there is no window.
    bool Picture(gl::Image& image, std::string& error);
    // Asks for a new window size in window units; the next ProcessEvents passes the new drawable
    // size on to engine::Screen.
    void Resize(int width, int height);
    // The drawable's size in pixels.
    int width() const;
    int height() const;
    // True when the context is OpenGL ES rather than desktop OpenGL.
    bool gles() const;
    // The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string rendererName() const;
    const FrameTimes& times() const;
    // Whether the picture of that resource path has been loaded (for a texture) so far.
    bool PictureLoaded(std::string_view resourcePath) const;
    // The pictures' cache of the scene renderer (what is loaded, how many pixels it holds).
    gl::TextureCache& pictures();
    // Whether the 3D scene's shadow map holds memory yet (it is made when something first casts).
    bool ShadowMapAllocated() const;
    // The UI's draw lists as the last frame built them: built again only when something they
    // show changed (engine::ViewChanges), so they always equal freshly built ones.
    const std::vector<toolkit::DrawList>& lists() const;
    // Whether Render waits out the rest of each frame (off for scripts and benchmarks).
    void SetPacing(bool on);

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace frontend
