// engine::SecretHash in the browser, where there is no libsodium: our own Argon2id
// (platform/engine/Argon2) at libsodium's interactive limits (2 passes over 64 MiB, one lane), in
// the same stored form, so a hash written on one platform is checked the same on the other. The
// salt comes from the browser's cryptographic random source (getentropy: crypto.getRandomValues,
// under node its crypto module).
#include "platform/engine/SecretHash.h"

#include <unistd.h>

#include "platform/engine/Argon2.h"

namespace engine {

namespace {

constexpr argon2::Cost kCost{2, 65536, 1};
constexpr size_t kSaltBytes = 16;
constexpr size_t kTagBytes = 32;

// Compares in a time that does not depend on where the texts differ.
bool SameBytes(const std::string& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i]) ^ b[i];
    return diff == 0;
}

}  // namespace

Result<std::string> SecretHash::Make(std::string_view secret) {
    std::string salt(kSaltBytes, '\0');
    if (getentropy(salt.data(), salt.size()) != 0) return Failure{"The browser gave no random numbers to hash the code."};
    auto tag = argon2::Argon2id(kCost, secret, salt, kTagBytes);
    if (!tag) return Failure{"There was not enough memory to hash the code."};
    return argon2::Encode({kCost, salt, std::string(tag->begin(), tag->end())});
}

bool SecretHash::Matches(const std::string& hash, std::string_view secret) {
    if (!LooksValid(hash)) return false;
    const auto parts = argon2::Decode(hash);
    const auto tag = argon2::Argon2id(parts->cost, secret, parts->salt, parts->tag.size());
    return tag && SameBytes(parts->tag, *tag);
}

bool SecretHash::LooksValid(const std::string& hash) {
    // Only the limits that Make uses: a damaged or hand-made hash asking for gigabytes or hours
    // would otherwise be honoured by the check.
    const auto parts = argon2::Decode(hash);
    return parts && parts->cost == kCost && parts->salt.size() == kSaltBytes && parts->tag.size() == kTagBytes;
}

}  // namespace engine
