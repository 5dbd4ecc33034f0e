// A linked GLSL program. Sources are written once in the common subset of GLSL 3.30 and GLSL ES
// 3.00 without a #version line; Build puts the right one in front for the running context.
// Destroy frees it while the context is current; the destructor never calls OpenGL, since the
// context may already be gone by then.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace frontend::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the driver's message (prefixed by `name`) in `error`.
    bool Build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles,
               std::string& error);
    // Deletes the program (needs the context).
    void Destroy();
    // Makes it the current program.
    void Use() const;
    bool valid() const { return id_ != 0; }

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, engine::Vector2 value);
    void Set(const char* uniform, engine::Vector3 value);
    void Set(const char* uniform, engine::Color value);
    void Set(const char* uniform, const engine::Matrix4x4& value);

private:
    int Location(const char* uniform);

    unsigned id_ = 0;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace frontend::gl
