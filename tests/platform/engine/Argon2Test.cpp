// Our BLAKE2b and Argon2id (the browser build's hash of the fugitive's code) against the published
// test vector and against libsodium's output, and the code's hash across platforms: a hash that
// one build stored is checked the same by the other.
#include "platform/engine/Argon2.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/SecretHash.h"

#if NYXOR_HAS_SODIUM
#include <sodium.h>
#endif

namespace argon2 = engine::argon2;

namespace {

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Counting(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i);
    return s;
}

TEST(Argon2Test, BlakeMatchesItsPublishedValues) {
    // The empty input and "abc" at the full 64 bytes, and a length that crosses a block boundary.
    EXPECT_EQ(Hex(argon2::Blake2b("", 0, 64)),
              "786a02f742015903c6c6fd852552d272912f4740e15847618a86e217f71f5419"
              "d25e1031afee585313896444934eb04b903a685b1448b755d56f701afe9be2ce");
    EXPECT_EQ(Hex(argon2::Blake2b("abc", 3, 64)),
              "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d1"
              "7d87c5392aab792dc252d5de4533cc9518d38aa8dbf1925ab92386edd4009923");
    EXPECT_TRUE(argon2::Blake2b("x", 1, 0).empty());
    EXPECT_TRUE(argon2::Blake2b("x", 1, 65).empty());
}

TEST(Argon2Test, TheArgon2idTestVectorWithFourLanesASecretAndData) {
    const auto tag = argon2::Argon2id({3, 32, 4}, std::string(32, '\x01'), std::string(16, '\x02'), 32,
                                      std::string(8, '\x03'), std::string(12, '\x04'));
    ASSERT_TRUE(tag);
    EXPECT_EQ(Hex(*tag), "0d640df58d78766c08c037a34a8b53c9d01ef0452d75b65eb52520e96b01e659");
}

// Written by libsodium's crypto_pwhash (Argon2id 1.3) with the salt 00 01 ... 0f; the table runs on
// every build, and on the desktop libsodium is asked again below.
struct Vector {
    const char* password;
    argon2::Cost cost;
    size_t tagLen;
    const char* hex;
};
const Vector kVectors[] = {
    {"4711", {2, 65536, 1}, 32, "481b4da01b93c12d0e8ed89f1ad6244db0f7f99159768faa1d5d9ecc7b39eed7"},
    {"", {1, 8, 1}, 16, "35858230a16f87fed2b29838c1fe2df6"},
    {"2-3-5-8-13", {3, 256, 1}, 64,
     "44a884c3f01ccd6bda48750a817e2735356327b36455ed14eaf6abbf77d43375"
     "13383b9a9a4a7304a756863145a78736e7223b186e5e49d54da0e74ae2def07a"},
};

TEST(Argon2Test, TagsAreLibsodiumsForTheSameInput) {
    for (const Vector& v : kVectors) {
        const auto tag = argon2::Argon2id(v.cost, v.password, Counting(16), v.tagLen);
        ASSERT_TRUE(tag) << v.password;
        EXPECT_EQ(Hex(*tag), v.hex) << "password \"" << v.password << "\", m=" << v.cost.memoryKiB;
    }
}

#if NYXOR_HAS_SODIUM
TEST(Argon2Test, AgreesWithLibsodiumOverLengthsAndCosts) {
    ASSERT_GE(sodium_init(), 0);
    for (size_t n = 0; n < 300; n += 13)
        for (size_t out = 1; out <= 64; out += 7) {
            const std::string in = Counting(n);
            std::vector<uint8_t> want(out);
            crypto_generichash(want.data(), out, reinterpret_cast<const unsigned char*>(in.data()), n, nullptr, 0);
            EXPECT_EQ(argon2::Blake2b(in.data(), n, out), want) << n << " bytes into " << out;
        }
    // Tag lengths within, at and above one BLAKE2b output; memory that is not a multiple of four
    // blocks; one to three passes.
    for (uint32_t m : {8u, 61u, 1000u})
        for (uint32_t t : {1u, 3u})
            for (size_t len : {16u, 64u, 65u, 100u}) {  // libsodium asks for 16 bytes at least
                std::vector<uint8_t> want(len);
                const std::string salt = Counting(16);
                ASSERT_EQ(crypto_pwhash(want.data(), len, "code", 4, reinterpret_cast<const unsigned char*>(salt.data()),
                                        t, size_t(m) * 1024, crypto_pwhash_ALG_ARGON2ID13),
                          0);
                EXPECT_EQ(argon2::Argon2id({t, m, 1}, "code", salt, len), want) << "m=" << m << " t=" << t << " len=" << len;
            }
}

TEST(Argon2Test, AHashOfOursIsCheckedByLibsodiumOnTheDesktop) {
    const std::string salt = Counting(16);
    const auto tag = argon2::Argon2id({2, 65536, 1}, "1234", salt, 32);
    ASSERT_TRUE(tag);
    const std::string stored = argon2::Encode({{2, 65536, 1}, salt, std::string(tag->begin(), tag->end())});
    EXPECT_TRUE(engine::SecretHash::LooksValid(stored));
    EXPECT_TRUE(engine::SecretHash::Matches(stored, "1234"));
    EXPECT_FALSE(engine::SecretHash::Matches(stored, "1235"));
}
#endif

TEST(Argon2Test, RefusesCostsAndLengthsOutOfRange) {
    const std::string salt = Counting(16);
    EXPECT_FALSE(argon2::Argon2id({0, 64, 1}, "x", salt, 32)) << "no pass";
    EXPECT_FALSE(argon2::Argon2id({1, 15, 2}, "x", salt, 32)) << "less than 8 KiB a lane";
    EXPECT_FALSE(argon2::Argon2id({1, 64, 0}, "x", salt, 32)) << "no lane";
    EXPECT_FALSE(argon2::Argon2id({1, 64, 1}, "x", "short", 32)) << "salt under 8 bytes";
    EXPECT_FALSE(argon2::Argon2id({1, 64, 1}, "x", salt, 3)) << "tag under 4 bytes";
}

TEST(Argon2Test, TheStoredFormReadsBackAndRefusesOtherForms) {
    const argon2::Encoded hash{{2, 65536, 1}, Counting(16), Counting(32)};
    const std::string text = argon2::Encode(hash);
    EXPECT_EQ(text, "$argon2id$v=19$m=65536,t=2,p=1$AAECAwQFBgcICQoLDA0ODw$AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8");
    const auto back = argon2::Decode(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cost, hash.cost);
    EXPECT_EQ(back->salt, hash.salt);
    EXPECT_EQ(back->tag, hash.tag);
    for (const char* bad : {
             "$argon2i$v=19$m=65536,t=2,p=1$AAECAwQFBgcICQoLDA0ODw$AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8",
             "$argon2id$v=16$m=65536,t=2,p=1$AAECAwQFBgcICQoLDA0ODw$AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8",
             "$argon2id$v=19$m=065536,t=2,p=1$AAECAwQFBgcICQoLDA0ODw$AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8",
             "$argon2id$v=19$m=99999999999,t=2,p=1$AAECAwQFBgcICQoLDA0ODw$AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8",
             "$argon2id$v=19$m=65536,t=2$AAECAwQFBgcICQoLDA0ODw$AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8",
             "$argon2id$v=19$m=65536,t=2,p=1$AAECAwQFBgcICQoLDA0ODx$AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8",
             "$argon2id$v=19$m=65536,t=2,p=1$AAECAwQFBgcICQoLDA0ODw==$AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8",
             "$argon2id$v=19$m=65536,t=2,p=1$AAECAwQFBgcICQoLDA0ODw",
             "",
         })
        EXPECT_FALSE(argon2::Decode(bad)) << bad;
}

// The code's hash as the app keeps it, through whichever implementation this build has.
TEST(SecretHashTest, AHashFromEitherPlatformChecksTheSame) {
    // Stored by the desktop (libsodium) for the code 4711.
    const std::string desktop = "$argon2id$v=19$m=65536,t=2,p=1$RB5Gber6pfA1fqbTBoluJA$xvo9rEWdnuWRxtd4Zex33k0aEfFliugHoUIcAthQmPI";
    EXPECT_TRUE(engine::SecretHash::LooksValid(desktop));
    EXPECT_TRUE(engine::SecretHash::Matches(desktop, "4711"));
    EXPECT_FALSE(engine::SecretHash::Matches(desktop, "4712"));

    const auto made = engine::SecretHash::Make("0815");
    ASSERT_TRUE(made) << made.error();
    EXPECT_TRUE(made->starts_with("$argon2id$v=19$m=65536,t=2,p=1$")) << *made;
    EXPECT_TRUE(engine::SecretHash::Matches(*made, "0815"));
    EXPECT_FALSE(engine::SecretHash::Matches(*made, "081"));
    const auto again = engine::SecretHash::Make("0815");
    ASSERT_TRUE(again);
    EXPECT_NE(*made, *again) << "each hash has a salt of its own";
}

TEST(SecretHashTest, HashesAskingForOtherLimitsAreRefusedUnchecked) {
    for (const char* other : {
             // a true but cheaper hash of the empty code: a damaged or hand-made store must not lower the cost
             "$argon2id$v=19$m=8,t=1,p=1$AAECAwQFBgcICQoLDA0ODw$NYWCMKFvh/7SspjBwf4t9g",
             // gigabytes asked for
             "$argon2id$v=19$m=4194304,t=2,p=1$RB5Gber6pfA1fqbTBoluJA$xvo9rEWdnuWRxtd4Zex33k0aEfFliugHoUIcAthQmPI",
             "$argon2id$v=19$m=65536,t=2,p=1$RB5Gber6pfA1fqbTBoluJA$",
             "not a hash",
         }) {
        EXPECT_FALSE(engine::SecretHash::LooksValid(other)) << other;
        EXPECT_FALSE(engine::SecretHash::Matches(other, "")) << other;
    }
}

}  // namespace
