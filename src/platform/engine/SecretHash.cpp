#include "platform/engine/SecretHash.h"

#include <sodium.h>

#include <string_view>

namespace engine {

namespace {

bool Ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

constexpr std::string_view kPrefix = "$argon2id$";

}  // namespace

Result<std::string> SecretHash::Make(std::string_view secret) {
    if (!Ready()) return Failure{"The hashing library could not start."};
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return Failure{"There was not enough memory to hash the code."};
    return std::string(out);
}

bool SecretHash::Matches(const std::string& hash, std::string_view secret) {
    if (!Ready() || !LooksValid(hash)) return false;
    return crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

bool SecretHash::LooksValid(const std::string& hash) {
    if (!Ready() || hash.size() >= crypto_pwhash_STRBYTES || hash.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    // Only the limits that Make uses: a damaged or hand-made hash asking for gigabytes or hours
    // would otherwise be honoured by the check.
    return crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
}

}  // namespace engine
