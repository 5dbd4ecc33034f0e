// The screen (or window) the app draws on: its size in pixels, its density and the time the
// device waits before it dims. Front ends set the size and density; the app reads them.
#pragma once

namespace engine {

class Screen {
public:
    // The sleep time-out that keeps the screen on for good.
    static constexpr int NeverSleep = -1;
    // The sleep time-out that leaves it to the system's own setting (the default).
    static constexpr int SystemSetting = -2;
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96;

    // Width and height in pixels.
    static int width() { return width_; }
    static int height() { return height_; }
    // Dots per inch.
    static float dpi() { return dpi_; }
    // Seconds of no input before the device may dim, or NeverSleep.
    static int sleepTimeout() { return sleepTimeout_; }
    static void sleepTimeout(int seconds) { sleepTimeout_ = seconds; }

    // Sets the size in pixels; a size below 1 x 1 is refused with an error in the log.
    static void SetSize(int width, int height);
    // Sets the density; values of 0 or less are refused with an error in the log.
    static void SetDpi(float dpi);
    // Back to 1280 x 720 at 96 dpi, with the system's sleep time-out.
    static void Reset();

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float dpi_ = kDefaultDpi;
    static inline int sleepTimeout_ = SystemSetting;
};

}  // namespace engine
