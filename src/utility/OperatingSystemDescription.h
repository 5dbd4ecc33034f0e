// An operating system's name and version, as HardwareHelper::ParseOperatingSystem reads them
// from the system's description text.
#pragma once

#include <string>

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

struct OperatingSystemDescription {
    // The system's name, e.g. "Android", "iOS", "OS X".
    std::string Name = "Unknown";
    // The version text, e.g. "8.1.0"; "0" when the description has none.
    std::string Version = "0";

    bool operator==(const OperatingSystemDescription&) const = default;
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
