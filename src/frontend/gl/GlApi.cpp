/*
 * Fills in the driver's entry points and answers questions about the context they belong to. Load
 * has to come first, because the queries that ask the driver call through pointers that are null
 * until then; HasTextureStorage alone checks this itself. Those queries also need a current
 * context to ask.
 */
#include "frontend/gl/GlApi.h"

namespace frontend::gl {

bool GlApi::Load(ProcLoader loader, std::string& error) {
    error.clear();
#define NYXOR_GL_LOAD(type, name, symbol)                                   \
    name = reinterpret_cast<type>(loader(#symbol));                         \
    if (!name) error += (error.empty() ? "" : ", ") + std::string(#symbol);
    NYXOR_GL_FUNCTIONS(NYXOR_GL_LOAD)
#undef NYXOR_GL_LOAD
    TexStorage2D = reinterpret_cast<PFNGLTEXSTORAGE2DPROC>(loader("glTexStorage2D"));
    // TexStorage2D does not count here: a driver without it still loads, and HasTextureStorage
    // then answers false.
    loaded_ = error.empty();
    if (!loaded_) error = "the OpenGL driver lacks " + error;
    return loaded_;
}

bool GlApi::HasExtension(const char* name) {
    GLint count = 0;
    GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* ext = GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (ext && std::string(reinterpret_cast<const char*>(ext)) == name) return true;
    }
    return false;
}

bool GlApi::HasTextureStorage() {
    if (!loaded_ || !TexStorage2D) return false;
    // A loader may hand out an entry point the context does not have: ask the context.
    const GLubyte* version = GetString(GL_VERSION);
    const std::string v = version ? reinterpret_cast<const char*>(version) : "";
    // The prefix is 10 characters long, so v[10] is the first digit of the version: "OpenGL ES
    // 3.0" gives '3' and passes.
    if (v.rfind("OpenGL ES ", 0) == 0) return v.size() > 10 && v[10] >= '3';
    GLint major = 0, minor = 0;
    GetIntegerv(GL_MAJOR_VERSION, &major);
    GetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 4 || (major == 4 && minor >= 2) || HasExtension("GL_ARB_texture_storage");
}

bool GlApi::IsSoftwareRenderer(std::string_view name) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string_view::npos) return true;
    return false;
}

bool GlApi::SoftwareRendering() {
    const GLubyte* name = GetString(GL_RENDERER);
    return name && IsSoftwareRenderer(reinterpret_cast<const char*>(name));
}

}  // namespace frontend::gl
