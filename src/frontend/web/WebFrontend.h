// The front end in a browser page: emscripten's html5.h and WebGL 2 (the renderer's OpenGL ES 3
// path). It implements, for the engine and the toolkit:
//
//   the screen    the page's canvas, its pixels the CSS size times devicePixelRatio, followed on
//                 every resize and turn of the phone; engine::Screen has that size and density;
//   drawing       the 3D scene and every UI root's draw list, as the window does; a frame that
//                 would look exactly like the one shown is not drawn again;
//   input         the mouse, touches (the first finger is the pointer), the wheel and keys
//                 (WebInput.h); drags, the wheel and pinches on the open board orbit the camera;
//                 the browser's back button is the back key;
//   sound         Web Audio pulling the mixer, started by the first touch (WebAudio.h);
//   pacing        the browser's animation frames; hidden pages get none and so cost nothing;
//   context loss  a lost WebGL context stops drawing; when the browser restores it the renderers
//                 load their textures and meshes again;
//   addresses     opened in a new tab (window.open);
//   quitting      a page cannot end itself: "quit" goes back to the main menu, with a notice;
//   the store     the browser's local storage (WebStore.cpp).
//
// Calls: Init, then Run, which hands the loop to the browser and returns at once.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Result.h"

namespace frontend {

struct WebOptions {
    std::string canvas = "#canvas";  // CSS selector of the canvas to draw on
    std::string menuScene = "main";  // where "quit" leads
    bool sound = true;
};

class WebFrontend {
public:
    WebFrontend();
    ~WebFrontend();
    WebFrontend(const WebFrontend&) = delete;
    WebFrontend& operator=(const WebFrontend&) = delete;

    // Makes the WebGL 2 context on the canvas and listens to the page. A failure says what the
    // browser lacks.
    engine::Result<> Init(const WebOptions& options);
    // Hands the frames to the browser's animation frames; returns at once. The front end must
    // live as long as the page.
    void Run();
    // One frame: the program's step over `seconds`, then the drawing.
    void Frame(float seconds);

    // The front end's state, shared with the page's callbacks (WebFrontend.cpp).
    struct State;

private:
    std::unique_ptr<State> s_;
};

}  // namespace frontend
