// The mark of a store file or a kept record that was set aside: the local date and time, so that
// a player or a developer finds when it happened and the names sort by it.
#pragma once

#include <ctime>
#include <string>

namespace engine {

// The local time now as YYYYMMDD-HHMMSS.
inline std::string AsideStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace engine
