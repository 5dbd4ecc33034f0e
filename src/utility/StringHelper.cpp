/*
 * Both helpers hand over to the engine's FloatText, so Contains searches for floating-point values
 * in the engine's spelling.
 */
#include "utility/StringHelper.h"

#include "platform/engine/FloatText.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

std::string StringHelper::FloatText(float value) {
    return engine::FloatText(value);
}

std::string StringHelper::DoubleText(double value) {
    return engine::FloatText(value);
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
