/*
 * Computes BLAKE2b and, built on it, the memory-hard Argon2id hash, and converts stored hashes to
 * and from text. Argon2id hashes its parameters and inputs into H0, expands that into the first
 * two blocks of each lane, fills the remaining blocks segment by segment, and condenses the XOR of
 * the lanes' last blocks into the tag. Segments read blocks written earlier, so passes and slices
 * must run in order. Bytes are assembled in little-endian order explicitly, so results don't
 * depend on the host. No state survives between calls.
 */
#include "platform/engine/Argon2.h"

#include <array>
#include <charconv>
#include <cstring>
#include <new>

namespace engine::argon2 {

namespace {

// ---- BLAKE2b ----

constexpr std::array<uint64_t, 8> kIV = {
    0x6a09e667f3bcc908ULL, 0xbb67ae8584caa73bULL, 0x3c6ef372fe94f82bULL, 0xa54ff53a5f1d36f1ULL,
    0x510e527fade682d1ULL, 0x9b05688c2b3e6c1fULL, 0x1f83d9abfb41bd6bULL, 0x5be0cd19137e2179ULL,
};

// The message word order for each of the twelve rounds. Compress loops over the rows, so the last
// two repeat the first two to make up the count.
constexpr uint8_t kSigma[12][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4},
    {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13},
    {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11},
    {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5},
    {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
};

// n must be 1 to 63, since a shift by 64 is undefined; the callers use 16, 24, 32 and 63.
constexpr uint64_t Rotr(uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }

// Starting at p[7] leaves p[0] in the lowest byte, and reading bytewise allows any alignment.
uint64_t Load64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void Store64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Store32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// An incremental unkeyed BLAKE2b.
class Blake2bState {
public:
    explicit Blake2bState(size_t outLen) : outLen_(outLen) {
        h_ = kIV;
        // The parameter word holds the digest length in its low byte, a zero key length, and
        // fanout and depth 1; for 64 bytes it is 0x01010040. A shorter digest is therefore not a
        // prefix of a longer one.
        h_[0] ^= 0x01010000ULL ^ outLen;
    }

    void Update(const void* data, size_t size) {
        const auto* in = static_cast<const uint8_t*>(data);
        while (size > 0) {
            // The last block is compressed only at the end, with the final flag.
            if (filled_ == 128) {
                // The counter must include this block before Compress mixes it in.
                counter_ += 128;
                Compress(false);
                filled_ = 0;
            }
            // Exactly 128 bytes stay buffered after this; only a 129th byte triggers the
            // compression above.
            const size_t take = std::min(size, 128 - filled_);
            std::memcpy(buf_.data() + filled_, in, take);
            filled_ += take;
            in += take;
            size -= take;
        }
    }

    void Update32(uint32_t v) {
        uint8_t b[4];
        Store32(b, v);
        Update(b, 4);
    }

    void Final(uint8_t* out) {
        // Counts the real bytes only, not the zero padding added next. Empty input compresses one
        // zero block with the counter at 0.
        counter_ += filled_;
        std::memset(buf_.data() + filled_, 0, 128 - filled_);
        Compress(true);
        uint8_t all[64];
        for (int i = 0; i < 8; ++i) Store64(all + 8 * i, h_[i]);
        // Goes through a full 64-byte copy because outLen_ need not be a multiple of 8.
        std::memcpy(out, all, outLen_);
    }

private:
    void Compress(bool last) {
        uint64_t m[16], v[16];
        for (int i = 0; i < 16; ++i) m[i] = Load64(buf_.data() + 8 * i);
        for (int i = 0; i < 8; ++i) {
            v[i] = h_[i];
            v[i + 8] = kIV[i];
        }
        v[12] ^= counter_;  // the counter's high word stays 0: inputs here are far below 2^64 bytes
        // Inverting this word marks the final block, so it hashes differently from the same block
        // in mid-stream.
        if (last) v[14] = ~v[14];
        auto g = [&](int a, int b, int c, int d, uint64_t x, uint64_t y) {
            v[a] = v[a] + v[b] + x;
            v[d] = Rotr(v[d] ^ v[a], 32);
            v[c] = v[c] + v[d];
            v[b] = Rotr(v[b] ^ v[c], 24);
            v[a] = v[a] + v[b] + y;
            v[d] = Rotr(v[d] ^ v[a], 16);
            v[c] = v[c] + v[d];
            v[b] = Rotr(v[b] ^ v[c], 63);
        };
        for (const auto& s : kSigma) {
            // The first four calls mix the columns of the 4 by 4 state, the next four its
            // diagonals, so each round spreads changes across the state.
            g(0, 4, 8, 12, m[s[0]], m[s[1]]);
            g(1, 5, 9, 13, m[s[2]], m[s[3]]);
            g(2, 6, 10, 14, m[s[4]], m[s[5]]);
            g(3, 7, 11, 15, m[s[6]], m[s[7]]);
            g(0, 5, 10, 15, m[s[8]], m[s[9]]);
            g(1, 6, 11, 12, m[s[10]], m[s[11]]);
            g(2, 7, 8, 13, m[s[12]], m[s[13]]);
            g(3, 4, 9, 14, m[s[14]], m[s[15]]);
        }
        for (int i = 0; i < 8; ++i) h_[i] ^= v[i] ^ v[i + 8];
    }

    std::array<uint64_t, 8> h_{};
    std::array<uint8_t, 128> buf_{};
    size_t filled_ = 0;
    uint64_t counter_ = 0;
    size_t outLen_;
};

// ---- Argon2 ----

constexpr size_t kBlockWords = 128;  // 1024 bytes
using Block = std::array<uint64_t, kBlockWords>;
// Slices are the points where lanes meet: a block may refer to another lane's finished slices,
// never to the slice that lane is still filling.
constexpr uint32_t kSlices = 4;
constexpr uint32_t kVersion = 0x13;
constexpr uint32_t kTypeId = 2;  // Argon2id

// The variable-length hash H' of `prefix` followed by `rest`, into `out` (outLen bytes).
void LongHash(uint8_t* out, size_t outLen, const uint8_t* in, size_t inLen) {
    if (outLen <= 64) {
        Blake2bState h(outLen);
        // The output length is hashed in first, so tags of different lengths are unrelated.
        h.Update32(static_cast<uint32_t>(outLen));
        h.Update(in, inLen);
        h.Final(out);
        return;
    }
    uint8_t v[64];
    Blake2bState first(64);
    first.Update32(static_cast<uint32_t>(outLen));
    first.Update(in, inLen);
    first.Final(v);
    std::memcpy(out, v, 32);
    out += 32;
    size_t left = outLen - 32;
    // Each step emits 32 of its 64 bytes and feeds all 64 onward. For 1024 bytes, 992 are left
    // here; 29 rounds bring that to 64, which the last hash writes whole. At the end, left is
    // between 33 and 64.
    while (left > 64) {
        Blake2bState next(64);
        next.Update(v, 64);
        // Writing over v is fine, as Update has already copied it into the state's buffer.
        next.Final(v);
        std::memcpy(out, v, 32);
        out += 32;
        left -= 32;
    }
    Blake2bState last(left);
    last.Update(v, 64);
    last.Final(out);
}

// The multiply-add of Argon2's permutation: a + b + 2 * lo(a) * lo(b).
inline uint64_t FBlaMka(uint64_t a, uint64_t b) {
    // The masks keep the product of the low halves within 64 bits; doubling and adding wrap modulo
    // 2^64 by definition.
    return a + b + 2 * (a & 0xffffffffULL) * (b & 0xffffffffULL);
}

// The BLAKE2b mixing step with the same rotations, but with FBlaMka in place of plain addition and
// no message words.
inline void GB(uint64_t& a, uint64_t& b, uint64_t& c, uint64_t& d) {
    a = FBlaMka(a, b);
    d = Rotr(d ^ a, 32);
    c = FBlaMka(c, d);
    b = Rotr(b ^ c, 24);
    a = FBlaMka(a, b);
    d = Rotr(d ^ a, 16);
    c = FBlaMka(c, d);
    b = Rotr(b ^ c, 63);
}

// The permutation P on sixteen words of `w`: v0 to v15 are their places, written out so that
// the compiler keeps them in registers (an index table read at run time costs several times more).
#define NYXOR_ARGON2_P(w, i0, i1, i2, i3, i4, i5, i6, i7, i8, i9, i10, i11, i12, i13, i14, i15) \
    do {                                                                                      \
        GB(w[i0], w[i4], w[i8], w[i12]);                                                      \
        GB(w[i1], w[i5], w[i9], w[i13]);                                                      \
        GB(w[i2], w[i6], w[i10], w[i14]);                                                     \
        GB(w[i3], w[i7], w[i11], w[i15]);                                                     \
        GB(w[i0], w[i5], w[i10], w[i15]);                                                     \
        GB(w[i1], w[i6], w[i11], w[i12]);                                                     \
        GB(w[i2], w[i7], w[i8], w[i13]);                                                      \
        GB(w[i3], w[i4], w[i9], w[i14]);                                                      \
    } while (false)

// next = G(prev, ref), or next ^= G(prev, ref) with `xorInto` (the passes after the first).
void FillBlock(const Block& prev, const Block& ref, Block& next, bool xorInto) {
    Block r, keep;
    // Both inputs are read in full before next is written, so next may be the same block as ref.
    // FillSegment relies on this for its address blocks.
    for (size_t i = 0; i < kBlockWords; ++i) r[i] = prev[i] ^ ref[i];
    // The input XOR is kept for the end, where it is combined with the permuted words; without it
    // the permutation could be run backwards.
    keep = r;
    if (xorInto)
        for (size_t i = 0; i < kBlockWords; ++i) keep[i] ^= next[i];
    uint64_t* w = r.data();
    // Rows: eight runs of sixteen consecutive words.
    for (int row = 0; row < 8; ++row) {
        uint64_t* q = w + 16 * row;
        NYXOR_ARGON2_P(q, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    }
    // Columns: word pairs 2c, 2c+1 of each of the eight rows.
    for (int col = 0; col < 8; ++col) {
        // Column 1, for example, covers words 2, 3, 18, 19 and so on up to 114, 115.
        uint64_t* q = w + 2 * col;
        NYXOR_ARGON2_P(q, 0, 1, 16, 17, 32, 33, 48, 49, 64, 65, 80, 81, 96, 97, 112, 113);
    }
    for (size_t i = 0; i < kBlockWords; ++i) next[i] = keep[i] ^ r[i];
}

#undef NYXOR_ARGON2_P

void BlockFromBytes(Block& b, const uint8_t* bytes) {
    for (size_t i = 0; i < kBlockWords; ++i) b[i] = Load64(bytes + 8 * i);
}

// Blocks lie lane after lane: column c of lane l is at l * laneLength + c, and laneLength is four
// times segmentLength.
struct Instance {
    std::vector<Block> memory;
    uint32_t lanes = 1;
    uint32_t laneLength = 0;
    uint32_t segmentLength = 0;
    uint32_t passes = 1;
    uint32_t blocks = 0;  // m'
};

// Where in the lane the reference block is, from the low word of the pseudo-random value.
uint32_t ReferenceIndex(const Instance& in, uint32_t pass, uint32_t slice, uint32_t index, uint32_t pseudo,
                        bool sameLane) {
    // The number of blocks that may be referenced. In the first pass these are the ones already
    // written, later the whole lane except the segment being filled. The block just before the
    // current one is left out, as it is already the other input.
    uint64_t area;
    if (pass == 0) {
        if (slice == 0)
            area = index - 1;
        else if (sameLane)
            area = uint64_t(slice) * in.segmentLength + index - 1;
        else
            area = uint64_t(slice) * in.segmentLength - (index == 0 ? 1 : 0);
    } else {
        if (sameLane)
            area = uint64_t(in.laneLength) - in.segmentLength + index - 1;
        else
            area = uint64_t(in.laneLength) - in.segmentLength - (index == 0 ? 1 : 0);
    }
    uint64_t rel = pseudo;
    // Squaring favours recent blocks. With area 100 and pseudo 0x80000000, rel becomes 2^30, the
    // product's high part 25, and the result 99 - 25 = 74.
    rel = (rel * rel) >> 32;
    rel = area - 1 - ((area * rel) >> 32);
    // In later passes the oldest blocks begin right after the current segment. After the last
    // slice that is the lane's start, hence 0.
    const uint64_t start = (pass != 0 && slice != kSlices - 1) ? uint64_t(slice + 1) * in.segmentLength : 0;
    return static_cast<uint32_t>((start + rel) % in.laneLength);
}

void FillSegment(Instance& in, uint32_t pass, uint32_t lane, uint32_t slice) {
    // In the first half of the first pass, references come from a counter instead of block
    // contents, so the memory access pattern doesn't reveal the password.
    const bool independent = pass == 0 && slice < kSlices / 2;
    Block address{}, input{}, zero{};
    auto nextAddresses = [&] {
        // Each counter value yields one block of 128 pseudo-random words, by applying G twice.
        input[6] += 1;
        FillBlock(zero, input, address, false);
        FillBlock(zero, address, address, false);
    };
    if (independent) {
        input[0] = pass;
        input[1] = lane;
        input[2] = slice;
        input[3] = in.blocks;
        input[4] = in.passes;
        input[5] = kTypeId;
    }
    uint32_t first = 0;
    if (pass == 0 && slice == 0) {
        first = 2;  // the first two blocks of each lane come from H0
        // The loop starts at 2 here, so its own refill at multiples of 128 would miss the first
        // address block.
        if (independent) nextAddresses();
    }
    const size_t laneStart = size_t(lane) * in.laneLength;
    for (uint32_t i = first; i < in.segmentLength; ++i) {
        const uint32_t column = slice * in.segmentLength + i;
        const size_t cur = laneStart + column;
        // Column 0 follows the lane's last block from the previous pass. In pass 0 this can't
        // occur, since the first slice starts at column 2.
        const size_t prev = column == 0 ? laneStart + in.laneLength - 1 : cur - 1;
        uint64_t pseudo;
        if (independent) {
            if (i % kBlockWords == 0) nextAddresses();
            pseudo = address[i % kBlockWords];
        } else {
            pseudo = in.memory[prev][0];
        }
        // The high word picks the lane, the low word the block within it.
        uint32_t refLane = static_cast<uint32_t>((pseudo >> 32) % in.lanes);
        // No other lane has a finished slice yet, so references stay in this one.
        if (pass == 0 && slice == 0) refLane = lane;
        const uint32_t refIndex =
            ReferenceIndex(in, pass, slice, i, static_cast<uint32_t>(pseudo & 0xffffffffULL), refLane == lane);
        // Passes after the first XOR into the old block instead of replacing it.
        FillBlock(in.memory[prev], in.memory[size_t(refLane) * in.laneLength + refIndex], in.memory[cur], pass != 0);
    }
}

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(std::string_view bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        acc = (acc << 8) | c;
        bits += 8;
        // Stale bits higher up in acc are harmless, as the mask takes just six. The single byte
        // 0xff becomes "/w": 63, then its last two bits padded with zeros to 48.
        while (bits >= 6) {
            bits -= 6;
            out += kB64[(acc >> bits) & 63];
        }
    }
    if (bits > 0) out += kB64[(acc << (6 - bits)) & 63];
    return out;
}

// Canonical unpadded base64 only: the unused low bits of the last character must be zero.
std::optional<std::string> FromBase64(std::string_view text) {
    // One leftover character carries only 6 bits, which can't form a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = std::strchr(kB64, c);
        // strchr also finds the terminating null of kB64, so a null character needs its own check.
        if (c == '\0' || at == nullptr) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(at - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    // "/w" decodes to 0xff, but "/x" leaves the bits 0001 over and is refused, so each byte string
    // has exactly one accepted spelling.
    if ((acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// "NAME=NUMBER" at the front of `text`, the number in decimal without a leading zero.
bool TakeNumber(std::string_view& text, std::string_view name, uint32_t& out) {
    if (text.substr(0, name.size()) != name) return false;
    text.remove_prefix(name.size());
    if (text.empty() || (text[0] == '0' && text.size() > 1 && text[1] >= '0' && text[1] <= '9')) return false;
    // For an unsigned type, from_chars accepts neither sign nor spaces, and it reports values
    // above 2^32 - 1 through ec. On failure text may already be shortened, so the caller has to
    // give up.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

bool Take(std::string_view& text, std::string_view what) {
    if (text.substr(0, what.size()) != what) return false;
    text.remove_prefix(what.size());
    return true;
}

}  // namespace

std::vector<uint8_t> Blake2b(const void* in, size_t size, size_t outLen) {
    if (outLen < 1 || outLen > 64) return {};
    Blake2bState h(outLen);
    h.Update(in, size);
    std::vector<uint8_t> out(outLen);
    h.Final(out.data());
    return out;
}

std::optional<std::vector<uint8_t>> Argon2id(const Cost& cost, std::string_view password, std::string_view salt,
                                             size_t tagLen, std::string_view secret, std::string_view data) {
    // The lane limit is tested before 8 * lanes is computed, which keeps that product within 32
    // bits. Eight blocks per lane give segments of at least two, room for the two starting blocks.
    if (cost.passes < 1 || cost.lanes < 1 || cost.lanes > 0xffffff || cost.memoryKiB < 8 * cost.lanes ||
        salt.size() < 8 || tagLen < 4 || tagLen > 0xffffffffULL || password.size() > 0xffffffffULL ||
        salt.size() > 0xffffffffULL || secret.size() > 0xffffffffULL || data.size() > 0xffffffffULL)
        return std::nullopt;

    Instance in;
    in.lanes = cost.lanes;
    in.passes = cost.passes;
    // Rounds the memory down to a multiple of four blocks per lane: 100 KiB with 3 lanes gives
    // segments of 8, lanes of 32 and 96 blocks.
    in.segmentLength = cost.memoryKiB / (kSlices * cost.lanes);
    in.laneLength = in.segmentLength * kSlices;
    in.blocks = in.laneLength * in.lanes;
    try {
        in.memory.resize(in.blocks);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }

    uint8_t h0[64 + 8];
    {
        Blake2bState h(64);
        h.Update32(cost.lanes);
        h.Update32(static_cast<uint32_t>(tagLen));
        // The requested size goes in, not the rounded one, so 96 and 100 KiB with 3 lanes give
        // different tags.
        h.Update32(cost.memoryKiB);
        h.Update32(cost.passes);
        h.Update32(kVersion);
        h.Update32(kTypeId);
        for (std::string_view part : {password, salt, secret, data}) {
            // The length before each part keeps boundaries distinct: "ab" with "c" differs from
            // "a" with "bc".
            h.Update32(static_cast<uint32_t>(part.size()));
            h.Update(part.data(), part.size());
        }
        h.Final(h0);
    }
    uint8_t bytes[1024];
    for (uint32_t lane = 0; lane < in.lanes; ++lane) {
        for (uint32_t j = 0; j < 2; ++j) {
            // The last 8 bytes of h0 hold the block number and the lane, so each starting block
            // gets its own input.
            Store32(h0 + 64, j);
            Store32(h0 + 68, lane);
            LongHash(bytes, sizeof bytes, h0, sizeof h0);
            BlockFromBytes(in.memory[size_t(lane) * in.laneLength + j], bytes);
        }
    }
    for (uint32_t pass = 0; pass < in.passes; ++pass)
        for (uint32_t slice = 0; slice < kSlices; ++slice)
            for (uint32_t lane = 0; lane < in.lanes; ++lane) FillSegment(in, pass, lane, slice);

    Block last = in.memory[in.laneLength - 1];
    for (uint32_t lane = 1; lane < in.lanes; ++lane)
        for (size_t i = 0; i < kBlockWords; ++i) last[i] ^= in.memory[size_t(lane) * in.laneLength + in.laneLength - 1][i];
    for (size_t i = 0; i < kBlockWords; ++i) Store64(bytes + 8 * i, last[i]);
    std::vector<uint8_t> tag(tagLen);
    LongHash(tag.data(), tagLen, bytes, sizeof bytes);
    // The memory held the password's derivatives: clear it before it is given back.
    for (Block& b : in.memory) {
        // Volatile writes can't be dropped by the compiler, which could otherwise remove stores to
        // memory about to be freed.
        volatile uint64_t* w = b.data();
        for (size_t i = 0; i < kBlockWords; ++i) w[i] = 0;
    }
    return tag;
}

std::string Encode(const Encoded& hash) {
    return "$argon2id$v=19$m=" + std::to_string(hash.cost.memoryKiB) + ",t=" + std::to_string(hash.cost.passes) +
           ",p=" + std::to_string(hash.cost.lanes) + "$" + ToBase64(hash.salt) + "$" + ToBase64(hash.tag);
}

std::optional<Encoded> Decode(std::string_view text) {
    Encoded out;
    uint32_t version = 0;
    if (!Take(text, "$argon2id$") || !TakeNumber(text, "v=", version) || version != kVersion || !Take(text, "$") ||
        !TakeNumber(text, "m=", out.cost.memoryKiB) || !Take(text, ",") ||
        !TakeNumber(text, "t=", out.cost.passes) || !Take(text, ",") || !TakeNumber(text, "p=", out.cost.lanes) ||
        !Take(text, "$"))
        return std::nullopt;
    const size_t split = text.find('$');
    if (split == std::string_view::npos) return std::nullopt;
    auto salt = FromBase64(text.substr(0, split));
    // A further '$' ends up in the tag text and fails there, as it isn't in the base64 alphabet.
    auto tag = FromBase64(text.substr(split + 1));
    if (!salt || !tag || salt->size() < 8 || tag->size() < 4) return std::nullopt;
    out.salt = std::move(*salt);
    out.tag = std::move(*tag);
    return out;
}

}  // namespace engine::argon2
