/*
 * Waits in a coroutine whose frame owns the callback, taken by value, until it runs.
 */
#include "utility/InvokeHelper.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

engine::Routine InvokeHelper::InvokeDelayed(float delay, std::function<void()> callback) {
    co_await engine::Seconds{delay};
    if (callback) callback();
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
