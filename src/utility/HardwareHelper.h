// Questions about the device: the build's platform flags, keys, the screen's size and density,
// and the operating system. Main thread only.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/engine/Input.h"
#include "utility/OperatingSystemDescription.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class HardwareHelper {
public:
    // The build's platform: an Android build for Google Play, nothing else.
    static bool IsEditor() { return false; }
    static bool IsDesktop() { return false; }
    static bool IsiOS() { return false; }
    static bool IsAmazon() { return false; }
    static bool IsTVOS() { return false; }
    static bool IsWebGL() { return false; }
    static bool IsWebGLBuild() { return false; }
    static bool IsWebGLandSafari() { return false; }
    static bool IsWebGLandFirefox() { return false; }
    static bool IsWebGLandChrome() { return false; }
    static bool IsWebGLandBrowser(std::string_view brower) { return false; }
    static bool IsAndroid() { return true; }
    static bool IsGooglePlay() { return true; }
    // Whether the program is running on Android.
    static bool IsAndroidDevice();
    // Whether `name` equals the device's model name without surrounding white space.
    static bool IsDeviceModel(std::string_view name);

    // Whether the back key (Escape) was released in this frame.
    static bool IsBackButtonPressed();
    // Whether any of the keys was released in this frame.
    static bool IsKeyPressed(std::initializer_list<engine::KeyCode> keys);
    // Whether any of the keys is held.
    static bool IsKeyDown(std::initializer_list<engine::KeyCode> keys);

    // The smaller of the screen's width and height, in pixels.
    static int SmallestScreenDimension();
    // The larger of the screen's width and height, in pixels.
    static int BiggestScreenDimension();
    // The larger dimension divided by the smaller; 1 while the screen has no size.
    static float AspectRatioInLandscape();
    // The smaller dimension in inches, at the density that DotsPerInch gives.
    static float DisplayHeightInInch();
    // The density to measure the screen by: 312 for the model "HTC HTC One X" on Android (which
    // reports a wrong one), else `screenDpi`, but at least 1.
    static float DotsPerInch(std::string_view deviceModel, float screenDpi);
    // On first read, whether the display is under 3 inches high; then the kept answer.
    static bool IsPhone();
    // Overrides the kept answer.
    static void IsPhone(bool value);
    // Forgets the kept answer, so that the next read measures again.
    static void ResetIsPhone();

    // ParseOperatingSystem of the system's operating-system text.
    static OperatingSystemDescription OperatingSystem();
    // The name and version in an operating-system text such as "Android OS 8.1.0 / API-27"
    // (Android, 8.1.0) or "iPhone OS 12.1" (iOS, 12.1); the version is "0" when there is none.
    static OperatingSystemDescription ParseOperatingSystem(std::string_view os);
    // The first piece of the system's operating-system text, cut at blanks and full stops, that
    // reads as an integer; 0 when none does.
    static int MajorOperatingSystemVersion();
    // The same for the text `os`.
    static int MajorOperatingSystemVersion(std::string_view os);

private:
    static inline std::optional<bool> isPhone_;
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
