// BLAKE2b and the Argon2id password hash (version 0x13), written from their published definitions,
// and the "$argon2id$v=19$m=...,t=...,p=...$SALT$HASH" text that password hashes are stored as.
// The browser build hashes the fugitive's code with it (there is no libsodium for WebAssembly);
// its output is the same as libsodium's for the same input, so a stored hash means the same on
// every platform (tests/platform/engine/Argon2Test.cpp checks both against each other).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::argon2 {

// BLAKE2b without a key: `outLen` bytes (1 to 64) of the hash of `in`.
std::vector<uint8_t> Blake2b(const void* in, size_t size, size_t outLen);

struct Cost {
    uint32_t passes = 2;       // t, at least 1
    uint32_t memoryKiB = 65536;  // m, at least 8 per lane
    uint32_t lanes = 1;        // p, 1 to 2^24 - 1 (computed one after the other here)
    bool operator==(const Cost&) const = default;
};

// The Argon2id tag of `password` and `salt` (at least 8 bytes), with an optional secret key and
// associated data, `tagLen` bytes long (at least 4). nullopt when the cost or a length is out of
// range or the memory cannot be had.
std::optional<std::vector<uint8_t>> Argon2id(const Cost& cost, std::string_view password, std::string_view salt,
                                             size_t tagLen, std::string_view secret = {}, std::string_view data = {});

// A stored hash taken apart.
struct Encoded {
    Cost cost;
    std::string salt;  // raw bytes
    std::string tag;   // raw bytes
};

// The stored form: "$argon2id$v=19$m=M,t=T,p=P$" and salt and tag in base64 without padding.
std::string Encode(const Encoded& hash);
// The parts of a stored hash; nullopt for anything that Encode would not write (another variant
// or version, numbers with leading zeros or out of range, base64 that is not canonical).
std::optional<Encoded> Decode(std::string_view text);

}  // namespace engine::argon2
