// Index: the file and its table directory; the metrics tables; the glyphs and their composites;
// the character map; the kerning tables (kern, GPOS).
#include "platform/toolkit/FontCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace toolkit {

namespace {

// Composite glyphs nest no deeper than this, and no glyph expands to more points: the reader
// walks composites recursively and builds every outline in memory.
constexpr size_t kMaxCompositeDepth = 16;
// That is 262144. A simple glyph cannot reach it, since 65536 points plus twice 32767 contours
// make 131070, so only the sums over composite parts are tested against it.
constexpr long long kMaxGlyphPoints = 1 << 18;

// A part of a composite glyph: the glyph and the transform the reader applies to its points.
struct Part {
    size_t glyph;
    // x becomes mtx[0] * x + mtx[2] * y + mtx[4] and y becomes mtx[1] * x + mtx[3] * y + mtx[5];
    // each is then multiplied by the m or n that Composites computes.
    float mtx[6];
};

// Offset and length in bytes, the offset counted from the start of the file. The file's own header
// sits at offset 0, so that value can stand for an absent table.
struct Table {
    size_t at = 0;
    size_t len = 0;
    bool found() const { return at != 0; }
};

// The checks run in a fixed order because each leaves state for the next: Directory fills tables_,
// Metrics sets locaFormat_ and glyphs_, Glyphs fills points_, bound_, parts_ and composite_, and
// Composites works on those. An instance serves one pass over one file, as tables_ and composite_
// are not cleared between passes.
class Checker {
public:
    Checker(const unsigned char* data, size_t size) : p_(data), n_(size) {}

    std::string Run() {
        if (!Directory() || !Metrics() || !Glyphs() || !Composites() || !CharacterMap() || !Kern() || !Gpos()) return why_;
        return {};
    }
    size_t glyphCount() const { return glyphs_; }

    // ---- the file and its table directory ----

    bool Directory() {
        if (n_ < 12) return Fail("the file is too short for a font (" + std::to_string(n_) + " bytes)");
        uint32_t version = U32(0);
        if (version == 0x4F54544F) return Fail("it holds PostScript (CFF) outlines; only TrueType outlines are read");
        if (version == 0x74746366) return Fail("it is a font collection; one font per file is read");
        if (version != 0x00010000 && version != 0x74727565) return Fail("it is not a TrueType font");
        const size_t count = U16(4);
        if (!Has(12, 16 * count)) return Fail("its table directory runs past the end of the file");
        for (size_t i = 0; i < count; ++i) {
            const size_t rec = 12 + 16 * i;
            std::string tag(reinterpret_cast<const char*>(p_ + rec), 4);
            Table t{U32(rec + 8), U32(rec + 12)};
            // Once this has passed, a table that is found lies inside the file, so later steps
            // compare only with the table's own length.
            if (t.at != 0 && !Has(t.at, t.len)) return Fail("its table \"" + tag + "\" lies past the end of the file");
            // The reader takes the first table of a tag, and an offset of 0 as no table.
            tables_.emplace(tag, t);
        }
        for (const char* required : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"})
            if (!Get(required).found()) return Fail(std::string("it has no \"") + required + "\" table");
        return true;
    }

    // ---- the metrics tables ----

    bool Metrics() {
        Table head = Get("head"), maxp = Get("maxp"), hhea = Get("hhea"), hmtx = Get("hmtx");
        if (head.len < 54) return Fail("its \"head\" table is too short");
        locaFormat_ = U16(head.at + 50);
        if (locaFormat_ > 1) return Fail("its glyph index format " + std::to_string(locaFormat_) + " is unknown");
        if (maxp.len < 6) return Fail("its \"maxp\" table is too short");
        glyphs_ = U16(maxp.at + 4);
        if (glyphs_ == 0) return Fail("it has no glyphs");
        if (hhea.len < 36) return Fail("its \"hhea\" table is too short");
        // Both values are signed and the descent is normally negative: 900 and -200 give a height
        // of 1100. Pixel sizes are scaled by dividing by this height, so it must be above zero.
        if (S16(hhea.at + 4) - S16(hhea.at + 6) <= 0) return Fail("its ascent is not above its descent");
        const size_t longMetrics = U16(hhea.at + 34);
        // Glyphs past the long entries share the advance of the last one, so at least one must
        // exist.
        if (longMetrics == 0) return Fail("its \"hhea\" table lists no glyph widths");
        // Long entries take 4 bytes, the remaining glyphs 2 each: 100 glyphs with 60 long entries
        // need 240 + 80 = 320 bytes. The comparison keeps the unsigned subtraction from wrapping
        // when there are more long entries than glyphs.
        const size_t need = 4 * longMetrics + (glyphs_ > longMetrics ? 2 * (glyphs_ - longMetrics) : 0);
        if (hmtx.len < need) return Fail("its \"hmtx\" table is shorter than its glyphs need");
        return true;
    }

    // ---- the glyphs and their composites ----

    bool Glyphs() {
        Table loca = Get("loca"), glyf = Get("glyf");
        const size_t entry = locaFormat_ == 0 ? 2 : 4;
        // One entry more than there are glyphs, because a glyph ends where the next begins and the
        // last needs an end too.
        if (loca.len < entry * (glyphs_ + 1)) return Fail("its \"loca\" table is shorter than its glyphs need");
        auto offset = [&](size_t g) -> size_t {
            return locaFormat_ == 0 ? size_t{U16(loca.at + 2 * g)} * 2 : size_t{U32(loca.at + 4 * g)};
        };
        points_.assign(glyphs_, 0);
        bound_.assign(glyphs_, 0);
        parts_.assign(glyphs_, {});
        for (size_t g = 0; g < glyphs_; ++g) {
            const size_t g1 = offset(g), g2 = offset(g + 1);
            if (g1 > g2 || g2 > glyf.len) return Fail("glyph " + std::to_string(g) + " lies outside the \"glyf\" table");
            // Equal offsets mean a glyph with no outline, such as a space; its points and bound
            // stay 0 and its parts empty.
            if (g1 == g2) continue;
            if (!Glyph(g, glyf.at + g1, g2 - g1)) return false;
        }
        return true;
    }

    // Checks one glyph of `len` bytes at file offset `at`. A simple glyph's flags must be walked
    // one by one, since only they tell how many coordinate bytes follow.
    bool Glyph(size_t g, size_t at, size_t len) {
        const std::string name = "glyph " + std::to_string(g);
        if (len < 10) return Fail(name + " is too short");
        const int contours = S16(at);
        if (contours < 0) return Composite(g, at, len);
        if (contours == 0) return true;
        size_t pos = 10 + 2 * static_cast<size_t>(contours);
        if (pos + 2 > len) return Fail(name + " runs past its end");
        size_t previous = 0;
        for (int c = 0; c < contours; ++c) {
            size_t end = U16(at + 10 + 2 * c);
            // The ends must rise strictly, so that the last one is the highest point number and
            // gives the count below. The first contour is exempt because it may end at point 0.
            if (c > 0 && end <= previous) return Fail(name + " has contours out of order");
            previous = end;
        }
        const size_t n = previous + 1;
        const size_t lastStart = contours > 1 ? U16(at + 10 + 2 * (contours - 2)) + 1 : 0;
        // This can move `pos` past the end; the first pass of the loop catches that, as n is at
        // least 1.
        pos += 2 + U16(at + pos);  // the instructions
        unsigned flag = 0, repeat = 0;
        size_t coords = 0;
        for (size_t i = 0; i < n; ++i) {
            if (repeat == 0) {
                if (pos >= len) return Fail(name + " runs past its end");
                flag = p_[at + pos++];
                // Bit 8 repeats this flag: a count of 3 makes it serve four points in two bytes.
                if (flag & 8) {
                    if (pos >= len) return Fail(name + " runs past its end");
                    repeat = p_[at + pos++];
                }
            } else {
                --repeat;
            }
            // Bytes of this point's x, then of its y: one for a short delta, none for an unchanged
            // value, two otherwise. Flag 0 costs 4 bytes, flag 2 | 16 | 32 costs 1.
            coords += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
            coords += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
            // The reader looks one point ahead of a contour that starts off the curve.
            if (i == lastStart && lastStart == n - 1 && !(flag & 1)) return Fail(name + " ends in a lone control point");
        }
        if (pos > len || coords > len - pos) return Fail(name + " runs past its end");
        points_[g] = static_cast<long long>(n) + 2 * contours;
        bound_[g] = Extent(at, n);
        return true;
    }

    // The largest absolute coordinate of the `n` points of the simple glyph at `at` (checked to
    // lie inside it), decoded as the reader decodes them.
    double Extent(size_t at, size_t n) const {
        const int contours = S16(at);
        size_t pos = 10 + 2 * static_cast<size_t>(contours);
        pos += 2 + U16(at + pos);
        std::vector<unsigned char> flags(n);
        unsigned flag = 0, repeat = 0;
        for (size_t i = 0; i < n; ++i) {
            if (repeat == 0) {
                flag = p_[at + pos++];
                if (flag & 8) repeat = p_[at + pos++];
            } else {
                --repeat;
            }
            flags[i] = static_cast<unsigned char>(flag);
        }
        double extent = 0;
        // All x deltas come before all y deltas, so `pos` runs on from one axis to the next and x
        // must be read first.
        for (int axis = 0; axis < 2; ++axis) {
            const unsigned shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
            int value = 0;
            for (size_t i = 0; i < n; ++i) {
                if (flags[i] & shortBit) {
                    // A short delta holds only the size, and the same bit becomes its sign. Byte 5
                    // with flag 2 moves x by -5, with flag 18 by +5.
                    int d = p_[at + pos++];
                    value += (flags[i] & sameBit) ? d : -d;
                } else if (!(flags[i] & sameBit)) {
                    value += static_cast<int16_t>(U16(at + pos));
                    pos += 2;
                }
                // The cast wraps the running sum to 16 bits: 32767 + 10 counts as -32759.
                extent = std::max(extent, std::fabs(static_cast<double>(static_cast<int16_t>(value))));
            }
        }
        return extent;
    }

    // Only collects the parts; Composites combines them later, because a part may refer to a glyph
    // that has not been read yet.
    bool Composite(size_t g, size_t at, size_t len) {
        const std::string name = "glyph " + std::to_string(g);
        size_t pos = 10;
        for (bool more = true; more;) {
            if (pos + 4 > len) return Fail(name + " runs past its end");
            const unsigned flags = U16(at + pos);
            Part part{U16(at + pos + 2), {1, 0, 0, 1, 0, 0}};
            pos += 4;
            // Without this bit the arguments are point numbers, not the x and y offsets that
            // mtx[4] and mtx[5] hold.
            if (!(flags & 2)) return Fail(name + " places a part by matching points, which is not read");
            const size_t args = (flags & 1) ? 4 : 2;
            const size_t scales = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (pos + args + scales > len) return Fail(name + " runs past its end");
            // The transform as the reader reads it: offsets, then one scale, two or a 2 x 2 matrix.
            const size_t p = at + pos;
            part.mtx[4] = (flags & 1) ? S16(p) : static_cast<int8_t>(p_[p]);
            part.mtx[5] = (flags & 1) ? S16(p + 2) : static_cast<int8_t>(p_[p + 1]);
            const size_t s = p + args;
            // Scales are fixed-point values with 14 fraction bits: 0x2000 is 8192, which gives
            // 0.5.
            if (flags & 8) part.mtx[0] = part.mtx[3] = S16(s) / 16384.0f;
            else if (flags & 64) part.mtx[0] = S16(s) / 16384.0f, part.mtx[3] = S16(s + 2) / 16384.0f;
            else if (flags & 128)
                for (int k = 0; k < 4; ++k) part.mtx[k] = S16(s + 2 * k) / 16384.0f;
            pos += args + scales;
            // An index past the last glyph is left out, which keeps every index that Composites
            // takes from parts_ in range.
            if (part.glyph < glyphs_) parts_[g].push_back(part);
            more = flags & 32;
        }
        composite_.push_back(g);
        return true;
    }

    // Every composite's parts nest not too deep, add up to not too many points and contain no
    // cycle. The walk keeps its own stack: a hostile font must not exhaust this program's.
    bool Composites() {
        std::vector<int> state(glyphs_, 0);  // 0 unseen, 1 on the path, 2 done
        std::vector<long long> total(points_);
        std::vector<size_t> depth(glyphs_, 0);
        for (size_t root : composite_) {
            if (state[root] == 2) continue;
            std::vector<std::pair<size_t, size_t>> stack{{root, 0}};
            state[root] = 1;
            while (!stack.empty()) {
                const size_t g = stack.back().first;
                // A reference into the stack: push_back may move the storage and leave it
                // dangling, so it is advanced before the push and not used after it.
                size_t& next = stack.back().second;
                if (next < parts_[g].size()) {
                    const size_t part = parts_[g][next++].glyph;
                    if (state[part] == 1) return Fail("glyph " + std::to_string(g) + " contains itself");
                    if (state[part] == 0) {
                        // The root is the first entry, so with 16 levels allowed below it the
                        // stack holds at most 17.
                        if (stack.size() > kMaxCompositeDepth) return Fail("glyph " + std::to_string(root) + " nests its parts too deep");
                        state[part] = 1;
                        stack.push_back({part, 0});
                    }
                    continue;
                }
                // All parts are done here, so their totals, depths and bounds are final. A part is
                // walked once but counted at each use: glyphs that each list the next one twice,
                // over 16 levels, multiply its points by 65536.
                long long sum = points_[g];
                size_t d = 0;
                double extent = bound_[g];  // a simple glyph's own points
                for (const Part& part : parts_[g]) {
                    sum += total[part.glyph];
                    d = std::max(d, depth[part.glyph] + 1);
                    if (sum > kMaxGlyphPoints) return Fail("glyph " + std::to_string(g) + " has too many points");
                    // The reader stores the moved points as 16-bit values again.
                    const double b = bound_[part.glyph];
                    const float* t = part.mtx;
                    const double m = std::sqrt(double{t[0]} * t[0] + double{t[1]} * t[1]);
                    const double n = std::sqrt(double{t[2]} * t[2] + double{t[3]} * t[3]);
                    // The worst case on either axis: both coordinates at the part's bound and all
                    // terms adding up. A scale of 0.5, an x offset of 100 and a bound of 1000 give
                    // 0.5 * (500 + 100) = 300.
                    extent = std::max({extent, m * (std::fabs(t[0]) * b + std::fabs(t[2]) * b + std::fabs(t[4])),
                                       n * (std::fabs(t[1]) * b + std::fabs(t[3]) * b + std::fabs(t[5]))});
                }
                // The stack test cannot see depth reached through parts that are already done,
                // since those are not pushed: a part of depth 16 gives its user depth 17.
                if (d > kMaxCompositeDepth) return Fail("glyph " + std::to_string(g) + " nests its parts too deep");
                if (extent > 32767) return Fail("glyph " + std::to_string(g) + " moves its parts out of the coordinate range");
                bound_[g] = extent;
                total[g] = sum;
                depth[g] = d;
                state[g] = 2;
                stack.pop_back();
            }
        }
        return true;
    }

    // ---- the character map ----

    bool CharacterMap() {
        Table cmap = Get("cmap");
        if (cmap.len < 4) return Fail("its \"cmap\" table is too short");
        const size_t count = U16(cmap.at + 2);
        if (4 + 8 * count > cmap.len) return Fail("its \"cmap\" table runs past its end");
        // The reader takes the last Unicode map it finds.
        size_t chosen = 0;
        bool any = false;
        for (size_t i = 0; i < count; ++i) {
            const size_t rec = cmap.at + 4 + 8 * i;
            const unsigned platform = U16(rec), encoding = U16(rec + 2);
            // Platform 0 is Unicode whatever the encoding; platform 3 is Windows, where 1 and 10
            // are the Unicode encodings.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                chosen = U32(rec + 4);
                any = true;
            }
        }
        if (!any) return Fail("it has no Unicode character map");
        // Comparing first keeps the unsigned subtraction from wrapping. Two bytes are enough to
        // read the format; the formats accepted below then ask for their own headers.
        if (chosen > cmap.len || cmap.len - chosen < 2) return Fail("its character map lies outside the \"cmap\" table");
        const size_t at = cmap.at + chosen, room = cmap.len - chosen;
        const unsigned format = U16(at);
        auto past = [&] { return Fail("its character map (format " + std::to_string(format) + ") runs past its end"); };
        switch (format) {
            case 0:
                if (room < 6 || U16(at + 2) > room) return past();
                return true;
            case 6:
                if (room < 10 || 10 + 2 * size_t{U16(at + 8)} > room) return past();
                return true;
            case 12:
            case 13:
                // Groups of 12 bytes follow a 16-byte header. The count is a full 32-bit value, so
                // the product is taken in 64 bits, where it cannot overflow.
                if (room < 16 || 16 + 12 * static_cast<unsigned long long>(U32(at + 12)) > room) return past();
                return true;
            case 4: return Format4(at, room);
            default: return Fail("its character map has format " + std::to_string(format) + ", which is not read");
        }
    }

    bool Format4(size_t at, size_t room) {
        auto past = [&] { return Fail("its character map (format 4) runs past its end"); };
        if (room < 14) return past();
        const unsigned segX2 = U16(at + 6);
        if (segX2 == 0 || segX2 % 2) return Fail("its character map has an odd or empty segment count");
        const size_t seg = segX2 / 2;
        // Four arrays with one 16-bit entry per segment (ends, starts, deltas, range offsets),
        // plus 14 header bytes and 2 bytes of padding after the ends.
        if (16 + 8 * seg > room) return past();
        // The reader's binary search trusts these three fields.
        size_t power = 1, log = 0;
        while (power * 2 <= seg) power *= 2, ++log;
        // With 5 segments power is 4 and log is 2, so the fields must be 8, 2 and 2.
        if (U16(at + 8) != 2 * power || U16(at + 10) != log || U16(at + 12) != 2 * seg - 2 * power)
            return Fail("its character map's search fields do not match its segment count");
        for (size_t k = 0; k < seg; ++k) {
            const size_t end = U16(at + 14 + 2 * k), start = U16(at + 16 + 2 * seg + 2 * k);
            const size_t rangeAt = 16 + 6 * seg + 2 * k, range = U16(at + rangeAt);
            // A range offset of 0 means the glyph follows from the delta alone, with no array to
            // read.
            if (range == 0 || start > end) continue;
            // The range offset counts from its own position, so the glyph index of the last code
            // point starts at rangeAt + range + 2 * (end - start) and takes 2 bytes.
            if (rangeAt + range + 2 * (end - start) + 2 > room) return past();
        }
        return true;
    }

    // ---- the kerning tables ----

    bool Kern() {
        Table kern = Get("kern");
        if (!kern.found()) return true;
        auto past = [&] { return Fail("its \"kern\" table runs past its end"); };
        if (kern.len < 4) return past();
        // Returning true here and at the next test means the reader takes no kerning from this
        // table, so its pairs need no check.
        if (U16(kern.at + 2) < 1) return true;
        if (kern.len < 10) return past();
        if (U16(kern.at + 8) != 1) return true;
        // Pairs of 6 bytes start at byte 18, so 100 pairs need 618 bytes.
        if (kern.len < 12 || kern.len < 18 + 6 * size_t{U16(kern.at + 10)}) return past();
        return true;
    }

    // The reader walks the pair adjustment lookups of GPOS; every offset it follows is checked.
    bool Gpos() {
        Table gpos = Get("GPOS");
        if (!gpos.found()) return true;
        const size_t base = gpos.at, len = gpos.len;
        auto past = [&] { return Fail("its \"GPOS\" table runs past its end"); };
        auto in = [&](size_t at, size_t need) { return at <= len && need <= len - at; };
        if (!in(0, 4)) return past();
        if (U16(base) != 1 || U16(base + 2) != 0) return true;
        if (!in(0, 10)) return past();
        const size_t list = U16(base + 8);
        if (!in(list, 2)) return past();
        const size_t lookups = U16(base + list);
        if (!in(list + 2, 2 * lookups)) return past();
        for (size_t i = 0; i < lookups; ++i) {
            const size_t lookup = list + U16(base + list + 2 + 2 * i);
            if (!in(lookup, 6)) return past();
            if (U16(base + lookup) != 2) continue;
            const size_t subtables = U16(base + lookup + 4);
            if (!in(lookup + 6, 2 * subtables)) return past();
            for (size_t s = 0; s < subtables; ++s) {
                const size_t table = lookup + U16(base + lookup + 6 + 2 * s);
                if (!in(table, 4)) return past();
                long long maxCoverage = -1;
                if (!Coverage(base, len, table + U16(base + table + 2), maxCoverage)) return past();
                if (maxCoverage < 0) continue;  // the reader skips a table that covers nothing
                const unsigned format = U16(base + table);
                if (format != 1 && format != 2) continue;
                if (!in(table, 8)) return past();
                // The reader uses only tables whose first value is a lone x advance and whose
                // second is empty, which makes each value 2 bytes.
                if (U16(base + table + 4) != 4 || U16(base + table + 6) != 0) continue;
                if (format == 1) {
                    if (!in(table, 10)) return past();
                    const size_t sets = U16(base + table + 8);
                    // The reader reads a pair set's offset and count before it compares the
                    // coverage index with the number of sets.
                    const size_t reached = std::max<size_t>(sets, static_cast<size_t>(maxCoverage) + 1);
                    if (!in(table + 10, 2 * reached)) return past();
                    for (size_t k = 0; k < reached; ++k) {
                        const size_t pairs = table + U16(base + table + 10 + 2 * k);
                        if (!in(pairs, 2)) return past();
                        // A pair is a second glyph and its value, 4 bytes together. Past `sets`
                        // the reader gets no further than the count, so the pairs themselves are
                        // not checked.
                        if (k < sets && !in(pairs + 2, 4 * size_t{U16(base + pairs)})) return past();
                    }
                } else {
                    if (!in(table, 16)) return past();
                    if (!ClassDef(base, len, table + U16(base + table + 8)) || !ClassDef(base, len, table + U16(base + table + 10)))
                        return past();
                    const size_t class1 = U16(base + table + 12), class2 = U16(base + table + 14);
                    // One 2-byte value for each pair of classes: 10 by 20 classes need 400 bytes.
                    if (!in(table + 16, 2 * class1 * class2)) return past();
                }
            }
        }
        return true;
    }

    // A coverage table at `at` inside the table [base, base + len); `maxIndex` becomes the
    // largest coverage index it can give (left at -1 for none or a format the reader ignores).
    bool Coverage(size_t base, size_t len, size_t at, long long& maxIndex) const {
        auto in = [&](size_t a, size_t need) { return a <= len && need <= len - a; };
        if (!in(at, 2)) return false;
        const unsigned format = U16(base + at);
        if (format != 1 && format != 2) return true;
        if (!in(at, 4)) return false;
        const size_t count = U16(base + at + 2);
        if (format == 1) {
            if (!in(at + 4, 2 * count)) return false;
            maxIndex = static_cast<long long>(count) - 1;
            return true;
        }
        if (!in(at + 4, 6 * count)) return false;
        for (size_t k = 0; k < count; ++k) {
            const size_t rec = base + at + 4 + 6 * k;
            const long long start = U16(rec), end = U16(rec + 2), first = U16(rec + 4);
            // Glyphs 40 to 49 with a first index of 5 reach index 14. A reversed range covers no
            // glyph and is passed over.
            if (end >= start) maxIndex = std::max(maxIndex, first + end - start);
        }
        return true;
    }

    // Whether the class table at `at` fits in the table at `base`. Format 1 has 2 bytes per glyph
    // from byte 6, format 2 has ranges of 6 bytes from byte 4.
    bool ClassDef(size_t base, size_t len, size_t at) const {
        auto in = [&](size_t a, size_t need) { return a <= len && need <= len - a; };
        if (!in(at, 2)) return false;
        const unsigned format = U16(base + at);
        if (format == 1) return in(at, 6) && in(at + 6, 2 * size_t{U16(base + at + 4)});
        if (format == 2) return in(at, 4) && in(at + 4, 6 * size_t{U16(base + at + 2)});
        return true;
    }

private:
    bool Fail(std::string why) {
        if (why_.empty()) why_ = std::move(why);
        return false;
    }
    // Compares with a subtraction because at + len could wrap; the first test keeps n_ - at from
    // wrapping in turn.
    bool Has(size_t at, size_t len) const { return at <= n_ && len <= n_ - at; }
    Table Get(const std::string& tag) const {
        auto it = tables_.find(tag);
        return it == tables_.end() ? Table{} : it->second;
    }
    // Big-endian values; 0 past the end of the file (callers check the bounds first).
    unsigned U16(size_t at) const { return at < n_ && n_ - at >= 2 ? (unsigned{p_[at]} << 8) | p_[at + 1] : 0; }
    int S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { return (uint32_t{U16(at)} << 16) | U16(at + 2); }

    // Borrowed, not copied: the bytes must outlive the checker.
    const unsigned char* p_;
    size_t n_;
    std::string why_;
    std::map<std::string, Table> tables_;
    unsigned locaFormat_ = 0;
    size_t glyphs_ = 0;
    std::vector<long long> points_;           // the points of each simple glyph, with the reader's slack
    std::vector<double> bound_;               // the largest coordinate of each glyph's points
    std::vector<std::vector<Part>> parts_;    // the parts of each composite glyph
    std::vector<size_t> composite_;
};

}  // namespace

std::string FontCheck::Check(const unsigned char* data, size_t size) { return Checker(data, size).Run(); }

// Metrics reads the count from a table that Directory finds, so both run, in this order; the glyph
// data is not walked. A font that fails either one gives 0.
int FontCheck::GlyphCount(const unsigned char* data, size_t size) {
    Checker c(data, size);
    if (!c.Directory() || !c.Metrics()) return 0;
    return static_cast<int>(c.glyphCount());
}

}  // namespace toolkit
