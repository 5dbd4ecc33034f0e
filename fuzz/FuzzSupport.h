// What every fuzz target shares: a quiet engine, and a check that stops the run with a message
// when a property of the code under test does not hold (libFuzzer reports the abort as a crash
// and keeps the input).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"

namespace fuzz {

// Silences the log; call once from LLVMFuzzerInitialize.
inline void QuietEngine() {
    engine::Log::SetEcho(false);
    engine::FrameLoop::Reset();
}

// Aborts with `what` when `holds` is false.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
