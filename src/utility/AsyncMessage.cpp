/*
 * Turns a stored exception into text by rethrowing it and catching it by type, since an
 * exception_ptr gives no direct access to what it holds.
 */
#include "utility/AsyncMessage.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

std::optional<std::string> AsyncMessage<void>::ExceptionText(const std::exception_ptr& failure) {
    if (!failure) return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("unknown exception");
    }
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
