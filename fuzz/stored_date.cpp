// The dates kept as text in the settings store (the settings managers' "last done" times): the
// input is the stored text. A text that reads as a date is written back and must read as the
// same second.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "utility/BasePersistenceManager.h"

namespace {

using namespace BrisvaldDigital::Tessarin::Plimsy::Helpers;

class Settings : public BasePersistenceManager<Settings> {
    friend class BasePersistenceManager<Settings>;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto date = Settings::DateTimeFromString(fuzz::Text(data, size));
    if (!date) return 0;
    const std::string written = Settings::DateTimeToString(*date);
    fuzz::Check(!written.empty(), "a date read is written");
    auto again = Settings::DateTimeFromString(written);
    fuzz::Check(again.has_value(), "a written date reads");
    fuzz::Check(*again == *date, "a written date reads back as the same second");
    return 0;
}
