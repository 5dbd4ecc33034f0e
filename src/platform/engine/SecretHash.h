// Slow salted hashes of short secrets (libsodium's password hashing, Argon2id at its interactive
// limits: about 0.2 s and 64 MiB on a desktop, within what a phone allows for a login). The hash
// string carries its own salt and limits; only hashes with these limits are checked, so a damaged
// stored hash cannot make the check take gigabytes or minutes.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Result.h"

namespace engine {

class SecretHash {
public:
    // A new hash of `secret` with a fresh random salt. Fails only when the library cannot run
    // (no memory for the hash).
    static Result<std::string> Make(std::string_view secret);
    // True when `hash` is a hash that Make wrote for exactly `secret`.
    static bool Matches(const std::string& hash, std::string_view secret);
    // True when `hash` has the form and limits of a hash that Make writes (it may match nothing).
    static bool LooksValid(const std::string& hash);
};

}  // namespace engine
