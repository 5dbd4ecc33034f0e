// The browser build compiles stb's implementation in; the desktop links Debian's stb library.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
// Last: stb_vorbis leaves short macro names behind.
#include <stb/stb_vorbis.h>
