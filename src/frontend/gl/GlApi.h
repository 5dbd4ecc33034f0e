// The OpenGL functions the renderer uses, loaded at run time through the window's loader (there
// is no GL loader library). Every entry point lives in namespace frontend::gl without its "gl"
// prefix (gl::Viewport, gl::DrawElements), so our names never clash with the driver's symbols.
//
// Only calls that OpenGL ES 3.0 also has are listed here, which keeps the renderer portable.
#pragma once

#include <string>
#include <string_view>

#include <GL/glcorearb.h>

// X(type of the pointer, our name, the driver's name)
#define NYXOR_GL_FUNCTIONS(X)                                                    \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                   \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                          \
    X(PFNGLGETSTRINGIPROC, GetStringi, glGetStringi)                             \
    X(PFNGLGETFLOATVPROC, GetFloatv, glGetFloatv)                                \
    X(PFNGLTEXPARAMETERFPROC, TexParameterf, glTexParameterf)                    \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                   \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                      \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                             \
    X(PFNGLCLEARPROC, Clear, glClear)                                            \
    X(PFNGLENABLEPROC, Enable, glEnable)                                         \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                      \
    X(PFNGLBLENDFUNCPROC, BlendFunc, glBlendFunc)                                \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                   \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, glPolygonOffset)                    \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                          \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                             \
    X(PFNGLREADBUFFERPROC, ReadBuffer, glReadBuffer)                             \
    X(PFNGLFINISHPROC, Finish, glFinish)                                         \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                    \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                    \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)              \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)     \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)              \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)  \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                             \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                       \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                       \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                    \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                          \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                    \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                    \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                          \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)        \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)     \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                \
    X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                                \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)           \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                          \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                 \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                    \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                             \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                    \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                    \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap) \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)              \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)     \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)              \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus) \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers, glDrawBuffers)                          \
    X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)

namespace frontend::gl {

#define NYXOR_GL_DECLARE(type, name, symbol) inline type name = nullptr;
NYXOR_GL_FUNCTIONS(NYXOR_GL_DECLARE)
#undef NYXOR_GL_DECLARE
// Core in OpenGL ES 3.0 and OpenGL 4.2, an extension to 3.3: call it only when
// GlApi::HasTextureStorage() says the context has it.
inline PFNGLTEXSTORAGE2DPROC TexStorage2D = nullptr;

class GlApi {
public:
    // Looks a function up by its driver name ("glViewport"); null when the driver lacks it.
    using ProcLoader = void* (*)(const char* name);

    // Loads every function through `loader`. False, with the missing names in `error`, when the
    // driver lacks some; the renderer must not run then.
    static bool Load(ProcLoader loader, std::string& error);
    // True once Load has succeeded.
    static bool loaded() { return loaded_; }
    // True when the current context lists the extension ("GL_EXT_texture_filter_anisotropic").
    static bool HasExtension(const char* name);
    // True when the context can give a texture storage of exactly the levels asked for
    // (glTexStorage2D); without it drivers may make room for a whole chain of levels.
    static bool HasTextureStorage();
    // True for the names of renderers that draw on the processor (llvmpipe, softpipe, swrast):
    // they cannot afford multisampling or anisotropic filtering.
    static bool IsSoftwareRenderer(std::string_view rendererName);
    // The same for the current context.
    static bool SoftwareRendering();

private:
    static inline bool loaded_ = false;
};

}  // namespace frontend::gl
