#include "frontend/gl/GlApi.h"

namespace frontend::gl {

bool GlApi::Load(ProcLoader loader, std::string& error) {
    error.clear();
#define NYXOR_GL_LOAD(type, name, symbol)                                   \
    name = reinterpret_cast<type>(loader(#symbol));                         \
    if (!name) error += (error.empty() ? "" : ", ") + std::string(#symbol);
    NYXOR_GL_FUNCTIONS(NYXOR_GL_LOAD)
#undef NYXOR_GL_LOAD
    loaded_ = error.empty();
    if (!loaded_) error = "the OpenGL driver lacks " + error;
    return loaded_;
}

}  // namespace frontend::gl
