// nyxor-floor: the least a program on this platform costs, as the yardstick for the app's
// figures (bench/run-floor-table.sh prints the app's figures beside this program's).
//
// One SDL2 window with an OpenGL 3.3 core context and one textured 1024 x 1024 quad (the texture
// made in memory, with mipmaps), drawn as a careful minimal program draws: when the window
// needs it, waiting for events otherwise.
//
//   nyxor-floor [--size WxH]                  runs until the window is closed (or SIGTERM)
//   nyxor-floor [--size WxH] --script -       reads "frames N" lines from standard input, draws
//                                             N frames for each and answers "ok" (the subset of
//                                             the app's script commands the table uses)
//   nyxor-floor [--size WxH] --bench-frames N draws N frames without pause and prints
//                                             "frame_ms MEDIAN P99" (each frame handed to the
//                                             display)
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The one list of OpenGL functions used here, each with its pointer type and its name without the
// "gl" prefix. It is expanded twice in Gl, once to declare the pointers and once to load them, so
// a function added here gets both; a call through gl to a name not listed does not compile.
#define FLOOR_GL_FUNCTIONS(X)                                       \
    X(PFNGLCREATESHADERPROC, CreateShader)                          \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                          \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                        \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                            \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                        \
    X(PFNGLATTACHSHADERPROC, AttachShader)                          \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                            \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                          \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                              \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                    \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                    \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                              \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                              \
    X(PFNGLBUFFERDATAPROC, BufferData)                              \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)            \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)    \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                      \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)              \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                \
    X(decltype(&glGenTextures), GenTextures)                        \
    X(decltype(&glBindTexture), BindTexture)                        \
    X(decltype(&glTexImage2D), TexImage2D)                          \
    X(decltype(&glTexParameteri), TexParameteri)                    \
    X(decltype(&glViewport), Viewport)                              \
    X(decltype(&glClearColor), ClearColor)                          \
    X(decltype(&glClear), Clear)                                    \
    X(decltype(&glDrawArrays), DrawArrays)

// Function pointers that stay null until Load has run, so nothing may be called through them
// earlier.
struct Gl {
#define FLOOR_DECLARE(type, name) type name = nullptr;
    FLOOR_GL_FUNCTIONS(FLOOR_DECLARE)
#undef FLOOR_DECLARE
    bool Load() {
        // Load needs a current OpenGL context, which is why Init creates the context first.
        bool all = true;
// The assignment stands left of "&& all" so that it still runs after an earlier lookup has failed;
// with the operands swapped, the first missing function would leave all later pointers null. For
// CreateShader the name looked up is "glCreateShader".
#define FLOOR_LOAD(type, name) \
    all = (name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name))) != nullptr && all;
        FLOOR_GL_FUNCTIONS(FLOOR_LOAD)
#undef FLOOR_LOAD
        return all;
    }
} gl;

// The corner (-1, -1) gets uv (0, 0) and lands at (-0.8, -0.8), so the quad covers 80 % of the
// window each way, 1024 x 576 pixels at 1280 x 720, and the clear colour shows around it.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
out vec2 uv;
void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position * 0.8, 0.0, 1.0); })";
const char* kFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
out vec4 colour;
void main() { colour = texture(picture, uv); })";

// Returns 0 when the source does not compile; OpenGL never gives 0 to a real shader, so the caller
// can test for it.
GLuint Compile(GLenum kind, const char* source) {
    GLuint s = gl.CreateShader(kind);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    return ok ? s : 0;
}

// The window and what is drawn in it. Init must succeed before Draw or Poll is called; it leaves
// the program, vertex array and texture bound, and Draw relies on that by binding nothing itself.
struct Floor {
    SDL_Window* window = nullptr;
    // The size asked for until Init has made the window; from then on Draw overwrites it with the
    // drawable's size in pixels.
    int width = 1280, height = 720;

    bool Init(std::string& error) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return error = SDL_GetError(), false;
        // The context attributes count only for windows and contexts made afterwards, so they are
        // set before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("nyxor-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window || !SDL_GL_CreateContext(window)) return error = SDL_GetError(), false;
        if (!gl.Load()) return error = "OpenGL 3.3 functions are missing", false;
        // No waiting for the display's refresh in the swap, so that frame times are not rounded up
        // to its period.
        SDL_GL_SetSwapInterval(0);

        GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
        if (!vs || !fs) return error = "the shaders do not compile", false;
        GLuint program = gl.CreateProgram();
        gl.AttachShader(program, vs);
        gl.AttachShader(program, fs);
        gl.LinkProgram(program);
        gl.UseProgram(program);
        // A uniform is set on the program in use, so this follows UseProgram. The 0 is texture
        // unit 0, the unit active by default, to which the texture is bound below.
        gl.Uniform1i(gl.GetUniformLocation(program, "picture"), 0);

        // Four corners in triangle strip order: the first three make one triangle, the last three
        // the other.
        const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        GLuint vao = 0, vbo = 0;
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
        gl.GenBuffers(1, &vbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        // Takes its data from the buffer bound at this moment and records that in the bound vertex
        // array, so both must be bound before it.
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        gl.EnableVertexAttribArray(0);

        constexpr int kSide = 1024;
        std::vector<unsigned char> pixels(static_cast<size_t>(kSide) * kSide * 4);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                unsigned char* p = &pixels[(static_cast<size_t>(y) * kSide + x) * 4];
                // Squares of 64 pixels: at (64, 0) the sum is 1 and blue is 200, at (64, 64) it is
                // 2 and blue is 60. Red and green rise from 0 to 255 across the 1024 pixels.
                bool odd = ((x / 64) + (y / 64)) % 2 != 0;
                p[0] = static_cast<unsigned char>(x / 4), p[1] = static_cast<unsigned char>(y / 4);
                p[2] = odd ? 200 : 60, p[3] = 255;
            }
        GLuint texture = 0;
        gl.GenTextures(1, &texture);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        // OpenGL copies the pixels here, so the vector may go when Init returns. The mipmaps are
        // made from this level and have to come after it.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl.GenerateMipmap(GL_TEXTURE_2D);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return true;
    }

    void Draw() {
        // Read anew for each frame, so a resized window needs no handling beyond a redraw.
        SDL_GL_GetDrawableSize(window, &width, &height);
        gl.Viewport(0, 0, width, height);
        gl.ClearColor(0.05f, 0.06f, 0.1f, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
    }

    // Handles pending events; false once the window closes. `redraw` is set when it must be drawn.
    bool Poll(bool& redraw, bool wait) {
        SDL_Event e;
        // With `wait` this sleeps until an event comes; the loop then empties the queue without
        // waiting, so several expose events end in a single redraw.
        bool any = wait ? SDL_WaitEvent(&e) : SDL_PollEvent(&e);
        while (any) {
            if (e.type == SDL_QUIT) return false;
            // `redraw` is only ever set here, never cleared; that is left to the caller once it
            // has drawn.
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                redraw = true;
            any = SDL_PollEvent(&e);
        }
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Floor f;
    bool script = false;
    int benchFrames = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A size that does not parse as two numbers falls through to the unknown option below and
        // ends the program with status 2.
        if (a == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &f.width, &f.height) == 2) ++i;
        else if (a == "--script" && i + 1 < argc && std::strcmp(argv[i + 1], "-") == 0) script = true, ++i;
        else if (a == "--bench-frames" && i + 1 < argc) benchFrames = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "nyxor-floor: unknown option %s\nusage: nyxor-floor [--size WxH] [--script - | --bench-frames N]\n",
                         argv[i]);
            return 2;
        }
    }
    std::string error;
    if (!f.Init(error)) {
        std::fprintf(stderr, "nyxor-floor: %s\n", error.c_str());
        return 3;
    }
    bool redraw = false;
    // Tested before `script`, so --bench-frames wins when both are given.
    if (benchFrames > 0) {
        std::vector<double> ms;
        for (int i = 0; i < benchFrames && f.Poll(redraw, false); ++i) {
            // The clock starts after Poll, so event handling is not counted, while the buffer swap
            // in Draw is.
            auto begin = std::chrono::steady_clock::now();
            f.Draw();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
        std::sort(ms.begin(), ms.end());
        // With 200 sorted times these are the entries at index 100 and 198.
        std::printf("frame_ms %.3f %.3f\n", ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]);
        return 0;
    }
    if (script) {
        std::string line;
        while (std::getline(std::cin, line)) {
            int n = 0;
            // "frames 0" is accepted and draws nothing. Any other line gets a "fail" answer, and
            // reading goes on until the input ends.
            if (std::sscanf(line.c_str(), "frames %d", &n) != 1 || n < 0) {
                std::cout << "fail: only \"frames N\" is understood" << std::endl;
                continue;
            }
            for (int i = 0; i < n && f.Poll(redraw, false); ++i) f.Draw();
            // std::endl flushes, so a caller waiting on a pipe gets the answer at once.
            std::cout << "ok" << std::endl;
        }
        return 0;
    }
    // Drawn once before the first wait, so the picture does not depend on an expose event
    // arriving.
    f.Draw();
    while (f.Poll(redraw, true))
        if (redraw) f.Draw(), redraw = false;
    return 0;
}
