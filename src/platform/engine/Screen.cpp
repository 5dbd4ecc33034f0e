/*
 * Changes the shared screen values; a refused size or density is logged and the earlier values
 * stay in force.
 */
#include "platform/engine/Screen.h"

#include <string>

#include "platform/engine/Log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen::SetSize(" + std::to_string(width) + ", " + std::to_string(height) +
                   ") refused: a screen needs at least one pixel each way.");
        return;
    }
    width_ = width;
    height_ = height;
}

void Screen::SetDpi(float dpi) {
    // The negated comparison also refuses NaN, for which every ordered comparison is false; a test
    // for dpi <= 0 would let it through.
    if (!(dpi > 0)) {
        Log::Error("Screen::SetDpi(" + std::to_string(dpi) + ") refused: the density must be positive.");
        return;
    }
    dpi_ = dpi;
}

void Screen::Reset() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    dpi_ = kDefaultDpi;
    sleepTimeout_ = SystemSetting;
}

}  // namespace engine
