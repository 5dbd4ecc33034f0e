/*
 * Turns a pair of GLSL bodies into a linked GL program and sets its uniforms by name. Build
 * compiles both stages, links them and keeps the program's id; Use then makes it current, and the
 * Set overloads write to it through locations cached by name. GL writes uniforms to the program in
 * use, so Use must come before Set.
 */
#include "frontend/gl/ShaderProgram.h"

#include <string>

#include "frontend/gl/GlApi.h"

namespace frontend::gl {

namespace {

unsigned Compile(GLenum kind, std::string_view body, bool gles, std::string& error) {
    // GLSL wants the version line first, so the bodies must not bring their own. ES gives fragment
    // floats and shadow samplers no default precision, hence the extra lines.
    std::string source = gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\nprecision mediump sampler2DShadow;\n"
                              : "#version 330 core\n";
    source += body;
    unsigned shader = CreateShader(kind);
    const char* text = source.c_str();
    ShaderSource(shader, 1, &text, nullptr);
    CompileShader(shader);
    GLint ok = 0;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

void ShaderProgram::Destroy() {
    if (id_) DeleteProgram(id_);
    id_ = 0;
    locations_.clear();
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles,
                          std::string& error) {
    std::string why;
    unsigned vs = Compile(GL_VERTEX_SHADER, vertex, gles, why);
    // Skipped once the vertex stage fails, so `why` keeps that stage's log.
    unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, gles, why) : 0;
    if (!vs || !fs) {
        if (vs) DeleteShader(vs);
        error = "the " + std::string(name) + " shader does not compile: " + why;
        return false;
    }
    unsigned program = CreateProgram();
    AttachShader(program, vs);
    AttachShader(program, fs);
    LinkProgram(program);
    // An attached shader is only marked here; GL frees it along with the program.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = "the " + std::string(name) + " shader does not link: " + log;
        DeleteProgram(program);
        return false;
    }
    // Reached only on success: a failed build leaves the former id and locations untouched.
    id_ = program;
    locations_.clear();
    return true;
}

void ShaderProgram::Use() const { UseProgram(id_); }

int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    // A name the program lacks is cached too, as -1, which GL ignores when set.
    if (it == locations_.end()) it = locations_.emplace(uniform, GetUniformLocation(id_, uniform)).first;
    return it->second;
}

void ShaderProgram::Set(const char* u, int v) { Uniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, float v) { Uniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, engine::Vector2 v) { Uniform2f(Location(u), v.x, v.y); }
void ShaderProgram::Set(const char* u, engine::Vector3 v) { Uniform3f(Location(u), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* u, engine::Color v) { Uniform4f(Location(u), v.r, v.g, v.b, v.a); }
// GL_FALSE: `m` is handed over as column-major, without transposing.
void ShaderProgram::Set(const char* u, const engine::Matrix4x4& v) { UniformMatrix4fv(Location(u), 1, GL_FALSE, v.m); }

}  // namespace frontend::gl
