// Index: colours and styles; fonts; board drawing (river, links, landmarks, locations); the
// poster with its legend; writing PNG and PDF.
#include "BoardPicture.h"

#include "platform/tracking/PrintedSize.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "River.h"
#include "platform/engine/AtomicFile.h"

namespace {

// ---- colours and styles (look.md) ----

struct Rgb {
    // Channels from 0 to 1, as cairo takes them.
    double r, g, b;
};

// Takes 0xRRGGBB. 0xF3EBD8 splits into 243, 235 and 216, which become about 0.953, 0.922 and
// 0.847.
constexpr Rgb Hex(unsigned v) { return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0}; }

const Rgb kPaper = Hex(0xF3EBD8);
const Rgb kInk = Hex(0x2B2620);
const Rgb kTaxi = Hex(0xF2C230);
const Rgb kTaxiLine = Hex(0xC99A06);  // the taxi yellow, deep enough to read on paper
const Rgb kBus = Hex(0x2E86DE);
const Rgb kUnderground = Hex(0xD63031);
const Rgb kBoat = Hex(0x1E1E1E);
const Rgb kLamp = Hex(0xF5B82E);
const Rgb kWater = Hex(0xA8CBE0);
const Rgb kBank = Hex(0x5B8FB0);
const Rgb kWhite = {1, 1, 1};

// Sizes in board units, for a board whose locations keep about 170 units apart.
constexpr double kDiscRadius = 52;
constexpr double kNumberSize = 50;
constexpr double kNumberRoom = 1.62;  // widest number with its outline, in disc radii
constexpr double kRingWidth = 0.1;     // the ink ring round a disc, in disc radii
constexpr double kCheckpointRing = 1.28;  // the lamp ring round a checkpoint's disc, in disc radii
// The stroke is centred on the letters' edge, so 7 of the 14 units show outside it.
constexpr double kNameHalo = 14;       // the paper outline round a landmark's name
constexpr double kLandmarkSize = 110;
constexpr double kLandmarkNameSize = 46;
constexpr double kLaneSpacing = 15;

void SetColor(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// One kind's line: colour, width and dashes. Every kind differs in style, not only in colour.
struct LinkStyle {
    Rgb color;
    double width;
    // Lengths of ink and gap in turn, in the same units as the width.
    std::vector<double> dashes;  // empty: solid
};

// Widths and dashes are in board units, so a caller has to draw at board scale. The default case
// is the boat.
LinkStyle StyleOf(Transportation kind) {
    switch (kind) {
        case Transportation::Taxi: return {kTaxiLine, 7, {}};
        case Transportation::Bus: return {kBus, 14, {}};
        case Transportation::Subway: return {kUnderground, 14, {44, 18}};
        default: return {kBoat, 9, {18, 14}};
    }
}

void ApplyStyle(cairo_t* cr, const LinkStyle& s) {
    SetColor(cr, s.color);
    cairo_set_line_width(cr, s.width);
    cairo_set_dash(cr, s.dashes.data(), static_cast<int>(s.dashes.size()), 0);
    // A round cap lengthens a dash by half the line width at both ends. On the 14 wide underground
    // line that would shrink the 18 unit gap to 4, so dashed lines get flat ends.
    cairo_set_line_cap(cr, s.dashes.empty() ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
}

// Text centred on (x, y), filled with `fill` over an outline of `outline`.
void OutlinedText(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double x, double y,
                  Rgb fill, Rgb outline, double outlineWidth) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the ink rather than the advance width: the bearings say where the ink begins
    // relative to the pen, and taking them off puts the middle of the ink box on (x, y).
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    // Stroke first, fill second: the fill covers the inner half of the outline, so the digits keep
    // their full weight. The path is preserved because both steps need it.
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
}

// Unlike OutlinedText, this starts at x and stands on the baseline. It leaves its font and size
// set on `cr`, which DrawPoster uses to measure the title.
void Text(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double x, double baseline,
          Rgb color) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    SetColor(cr, color);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text.c_str());
}

// ---- landmark icons: small stylised buildings, chosen by the model's template name ----

enum class Building { Hall, Tower, Gate, Dome, Spire };

Building BuildingOf(const Landmark& l) {
    // The printed icon of each model (its template "Landmark_KIND"); the first match counts.
    static const std::pair<const char*, Building> kIcons[] = {
        {"Tower", Building::Tower},      {"Lighthouse", Building::Tower}, {"Prison", Building::Tower},
        {"Gate", Building::Gate},        {"Locks", Building::Gate},       {"Cemetery", Building::Gate},
        {"Bridge", Building::Gate},      {"Dome", Building::Dome},        {"Observatory", Building::Dome},
        {"Opera", Building::Dome},       {"Glasshouse", Building::Dome},  {"Fairground", Building::Dome},
        {"Spire", Building::Spire},      {"Cathedral", Building::Spire}};
    // The search is case-sensitive and follows the table's order, not the position in the name:
    // "Landmark_TowerBridge" gets the tower, because "Tower" stands before "Bridge".
    const std::string& n = l.m_Prefab.name;
    for (const auto& [word, icon] : kIcons)
        if (n.find(word) != std::string::npos) return icon;
    return Building::Hall;
}

// Uses up the current path: the fill preserves it and the stroke then clears it, so the next shape
// starts fresh.
void FillAndOutline(cairo_t* cr, Rgb fill, double lineWidth) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

// Draws the icon standing on (x, y + s/2), `s` units high.
void DrawBuilding(cairo_t* cr, Building b, double x, double y, double s) {
    const Rgb wall = Hex(0xFFF8E7);
    // For s = 110 the outline is 5.5 wide and the ground line lies 55 below y. Since y grows
    // downwards, heights are taken off `base`.
    const double w = s * 0.05, base = y + s / 2;
    cairo_save(cr);
    // cairo_save does not cover the path, so a current point left by earlier text has to be
    // dropped here.
    cairo_new_path(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (b) {
        case Building::Hall:
            cairo_rectangle(cr, x - s * 0.5, base - s * 0.55, s, s * 0.55);
            FillAndOutline(cr, wall, w);
            cairo_move_to(cr, x - s * 0.58, base - s * 0.55);
            cairo_line_to(cr, x, base - s);
            cairo_line_to(cr, x + s * 0.58, base - s * 0.55);
            cairo_close_path(cr);
            FillAndOutline(cr, kLamp, w);
            // Three doors centred at x - 0.3s, x and x + 0.3s. For s = 110 they are 33 apart and
            // 15.4 wide.
            for (int i = -1; i <= 1; ++i) {
                cairo_rectangle(cr, x + i * s * 0.3 - s * 0.07, base - s * 0.42, s * 0.14, s * 0.42);
                FillAndOutline(cr, kInk, w * 0.5);
            }
            break;
        case Building::Tower:
            cairo_rectangle(cr, x - s * 0.18, base - s * 0.8, s * 0.36, s * 0.8);
            FillAndOutline(cr, wall, w);
            cairo_move_to(cr, x - s * 0.24, base - s * 0.8);
            cairo_line_to(cr, x, base - s * 1.05);
            cairo_line_to(cr, x + s * 0.24, base - s * 0.8);
            cairo_close_path(cr);
            FillAndOutline(cr, kLamp, w);
            cairo_arc(cr, x, base - s * 0.58, s * 0.1, 0, 2 * M_PI);
            FillAndOutline(cr, kLamp, w * 0.6);
            break;
        case Building::Gate:
            cairo_rectangle(cr, x - s * 0.5, base - s * 0.75, s * 0.24, s * 0.75);
            FillAndOutline(cr, wall, w);
            cairo_rectangle(cr, x + s * 0.26, base - s * 0.75, s * 0.24, s * 0.75);
            FillAndOutline(cr, wall, w);
            cairo_rectangle(cr, x - s * 0.58, base - s * 0.95, s * 1.16, s * 0.2);
            FillAndOutline(cr, kLamp, w);
            break;
        case Building::Dome:
            cairo_rectangle(cr, x - s * 0.45, base - s * 0.45, s * 0.9, s * 0.45);
            FillAndOutline(cr, wall, w);
            // With y pointing down, the angles from pi to 2 pi run over the top, which gives the
            // upper half of the circle. Closing the path draws the flat underside.
            cairo_arc(cr, x, base - s * 0.45, s * 0.36, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            FillAndOutline(cr, kLamp, w);
            break;
        case Building::Spire:
            cairo_rectangle(cr, x - s * 0.5, base - s * 0.45, s * 0.62, s * 0.45);
            FillAndOutline(cr, wall, w);
            cairo_rectangle(cr, x + s * 0.12, base - s * 0.7, s * 0.3, s * 0.7);
            FillAndOutline(cr, wall, w);
            cairo_move_to(cr, x + s * 0.1, base - s * 0.7);
            cairo_line_to(cr, x + s * 0.27, base - s * 1.1);
            cairo_line_to(cr, x + s * 0.44, base - s * 0.7);
            cairo_close_path(cr);
            FillAndOutline(cr, kLamp, w);
            break;
    }
    cairo_restore(cr);
}

// ---- location discs: horizontal bands, one per kind that stops there ----

std::vector<Rgb> BandsOf(int32_t flag) {
    // The taxi band is there whatever the flag says. An underground stop also brings the blue
    // band, so taxi and underground without a bus still give three bands. Boats add none.
    std::vector<Rgb> bands{kTaxi};
    if (HasTransport(flag, Transportation::Bus) || HasTransport(flag, Transportation::Subway)) bands.push_back(kBus);
    if (HasTransport(flag, Transportation::Subway)) bands.push_back(kUnderground);
    return bands;
}

// A location number's size and outline in a disc of radius `r`, and half the width and height of
// what it inks, outline included, as measured at the scale `cr` draws at.
struct NumberFit {
    double size, outline, halfWidth, halfHeight;
};

NumberFit FitNumber(cairo_t* cr, cairo_font_face_t* bold, double r, const std::string& number) {
    // Three digits are wider than the disc at the size of two: they shrink until they and their
    // outline keep inside the ring where the digits' tops and bottoms meet it.
    double size = r * 0.96, outline = r * 0.16;
    cairo_set_font_face(cr, bold);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, number.c_str(), &e);
    const double room = r * kNumberRoom;
    if (e.width + outline > room) {
        // An inked width of 100 gives f = 0.8424, so the size falls to about 42.05 and the outline
        // to 7.01. Both shrink together to keep the look.
        const double f = room / (e.width + outline);
        size *= f;
        outline *= f;
        cairo_set_font_size(cr, size);
        // Measured again instead of multiplied by f, because hinted text does not scale exactly
        // with its size.
        cairo_text_extents(cr, number.c_str(), &e);
    }
    return {size, outline, (e.width + outline) / 2, (e.height + outline) / 2};
}

void DrawDisc(cairo_t* cr, cairo_font_face_t* bold, double x, double y, double r, const std::vector<Rgb>& bands,
              bool checkpoint, const std::string& number) {
    cairo_save(cr);
    // In the legend a label is drawn just before the disc and leaves a current point; cairo_arc
    // would join it to the circle with a line.
    cairo_new_path(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (checkpoint) {
        // The lamp circle is filled whole; the disc drawn over it leaves just the rim from r to
        // 1.28 r in sight.
        cairo_arc(cr, x, y, r * kCheckpointRing, 0, 2 * M_PI);
        SetColor(cr, kLamp);
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, r * kRingWidth);
        cairo_stroke(cr);
    }
    // This inner save keeps the clip to the bands. If it lasted, it would cut off the outer half
    // of the ink ring, which straddles the radius.
    cairo_save(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_clip(cr);
    // Three bands on a disc of radius 52 are about 34.7 high. They are drawn 5 percent higher so
    // that no seam shows between them; the next band covers the excess and the clip cuts off the
    // last one's.
    const double h = 2 * r / static_cast<double>(bands.size());
    for (size_t i = 0; i < bands.size(); ++i) {
        cairo_rectangle(cr, x - r, y - r + i * h, 2 * r, h * 1.05);
        SetColor(cr, bands[i]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, r * kRingWidth);
    cairo_stroke(cr);
    // The legend passes an empty text to get a disc without a number.
    if (!number.empty()) {
        const NumberFit fit = FitNumber(cr, bold, r, number);
        OutlinedText(cr, bold, fit.size, number, x, y, kWhite, kInk, fit.outline);
    }
    cairo_restore(cr);
}

// ---- fonts ----

const cairo_user_data_key_t kFaceKey{};

// Returns a reference the caller must release, or null with `error` filled in.
cairo_font_face_t* LoadFace(FT_Library lib, const std::filesystem::path& file, std::string& error) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.string().c_str(), 0, &face) != 0) {
        error = file.string() + ": the font cannot be loaded.";
        return nullptr;
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    // cairo may keep the face after we let go of it; it frees the FreeType face when it is done.
    cairo_font_face_set_user_data(cf, &kFaceKey, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return cf;
}

FT_Library FreeType() {
    // Started at the first call and not closed again, so a face that cairo still holds after a
    // BoardPicture is gone keeps its library. A failed start is remembered as null and not tried
    // again.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

BoardPicture::BoardPicture(const Map& map, std::filesystem::path fontFolder)
    : map_(map), fontFolder_(std::move(fontFolder)) {
    // A constructor cannot return a Result, so the failure is kept as text; Write and Place hand
    // it on before drawing or measuring anything.
    if (auto r = LoadFonts(); !r) fontError_ = r.error();
}

BoardPicture::~BoardPicture() {
    // Either face can be null after a failed load. Destroying drops this object's reference; cairo
    // may hold others.
    if (regular_) cairo_font_face_destroy(regular_);
    if (bold_) cairo_font_face_destroy(bold_);
}

engine::Result<> BoardPicture::LoadFonts() {
    FT_Library lib = FreeType();
    if (!lib) return engine::Failure{"FreeType cannot be started."};
    std::string error;
    regular_ = LoadFace(lib, fontFolder_ / "DejaVuSans.ttf", error);
    // Loaded even if the regular face failed. If both fail, the message names this one, since it
    // overwrites the text.
    bold_ = LoadFace(lib, fontFolder_ / "DejaVuSans-Bold.ttf", error);
    if (!regular_ || !bold_) return engine::Failure{error};
    return {};
}

// ---- board drawing, in board units ----

void BoardPicture::DrawBoard(cairo_t* cr) const {
    cairo_rectangle(cr, 0, 0, map_.m_v2MeasureMapSize.x, map_.m_v2MeasureMapSize.y);
    SetColor(cr, kPaper);
    cairo_fill(cr);
    // The clip keeps river, discs and names that reach past the edge off the rest of the poster,
    // and the restore ends it.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, map_.m_v2MeasureMapSize.x, map_.m_v2MeasureMapSize.y);
    cairo_clip(cr);
    // The order decides what covers what: links run from centre to centre and the discs hide their
    // ends, while the names come last so that nothing is drawn over them.
    DrawRiver(cr);
    DrawLinks(cr);
    DrawLandmarks(cr);
    DrawLocations(cr);
    DrawLandmarkNames(cr);
    cairo_restore(cr);
}

void BoardPicture::DrawRiver(cairo_t* cr) const {
    River river = River::ForBoard(map_.m_v2MeasureMapSize);
    auto path = [&] {
        cairo_new_path(cr);
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move to the river's start.
        for (auto& p : river.centre()) cairo_line_to(cr, p.x, p.y);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr, nullptr, 0, 0);
    path();
    SetColor(cr, kBank);
    // The water goes over a stroke 10 units wider, which leaves a bank of 5 units on either side.
    cairo_set_line_width(cr, river.width() + 10);
    cairo_stroke(cr);
    path();
    SetColor(cr, kWater);
    cairo_set_line_width(cr, river.width());
    cairo_stroke(cr);
}

void BoardPicture::DrawLinks(cairo_t* cr) const {
    std::map<int32_t, engine::Vector2> pos;
    for (const auto& w : map_.m_Waypoints) pos.emplace(w->m_iWaypointID, w->m_v2Pos);
    // One drawing per pair of locations, whichever way the connections run; the kinds of both
    // directions together.
    std::map<std::pair<int32_t, int32_t>, int32_t> pairs;
    for (const auto& c : map_.m_Connections) {
        // A connection to an unknown location has no end point to draw to, and one from a location
        // to itself has no length.
        if (!pos.count(c->m_iFrom) || !pos.count(c->m_iTo) || c->m_iFrom == c->m_iTo) continue;
        auto key = std::minmax(c->m_iFrom, c->m_iTo);
        // Ordering the two numbers merges both directions: 12 to 7 by taxi and 7 to 12 by bus both
        // land under (7, 12), with the two flags joined.
        pairs[{key.first, key.second}] |= c->m_iTransportFlag;
    }
    const Transportation lanes[3] = {Transportation::Taxi, Transportation::Bus, Transportation::Subway};
    River river = River::ForBoard(map_.m_v2MeasureMapSize);
    // Kinds drawn bottom to top: boat, taxi, bus, underground.
    for (const auto& [pair, flag] : pairs) {
        if (!HasTransport(flag, Transportation::Boat)) continue;
        engine::Vector2 a = pos[pair.first], b = pos[pair.second];
        // Indexes of the river's points closest to the two locations. The boat line joins the
        // river at the first and leaves it at the second.
        size_t ia = river.Nearest(a), ib = river.Nearest(b);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        int step = ia <= ib ? 1 : -1;
        // Tests for the end after adding the point, so a single shared point is still drawn. From
        // 40 to 37 it visits 40, 39, 38, 37; adding -1 to the unsigned index wraps round to one
        // less, and the break comes before the range is left.
        for (size_t i = ia;; i += step) {
            cairo_line_to(cr, river.centre()[i].x, river.centre()[i].y);
            if (i == ib) break;
        }
        cairo_line_to(cr, b.x, b.y);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_dash(cr, nullptr, 0, 0);
        SetColor(cr, kWhite);
        // White 4 units wider than the boat line on both sides, so that its dark dashes stand out
        // from the water. The path is kept for the second stroke.
        cairo_set_line_width(cr, StyleOf(Transportation::Boat).width + 8);
        cairo_stroke_preserve(cr);
        ApplyStyle(cr, StyleOf(Transportation::Boat));
        cairo_stroke(cr);
    }
    // Kind outside, pairs inside: all taxi lines are down before the first bus line, so the
    // layering holds across the whole board and not just within a pair.
    for (const Transportation kind : lanes) {
        for (const auto& [pair, flag] : pairs) {
            if (!HasTransport(flag, kind)) continue;
            engine::Vector2 a = pos[pair.first], b = pos[pair.second];
            // Kinds that share a pair run side by side in lanes.
            int count = 0, lane = 0;
            for (Transportation k : lanes) {
                if (!HasTransport(flag, k)) continue;
                if (k == kind) lane = count;
                ++count;
            }
            // Centres the lanes on the straight link. Three kinds get -15, 0 and 15; two get -7.5
            // and 7.5; a single kind gets 0.
            double offset = (lane - (count - 1) / 2.0) * kLaneSpacing;
            engine::Vector2 d = b - a;
            double len = d.magnitude();
            // Two locations at the same position have no direction, and the division below would
            // be by zero.
            if (len <= 0) continue;
            // The link's direction turned by a right angle and scaled to the offset. For a link
            // running right, the offset goes wholly into y, so -15 lies above the line. The kinds
            // of a pair share one direction, so their lanes cannot swap sides.
            double nx = -d.y / len * offset, ny = d.x / len * offset;
            cairo_new_path(cr);
            cairo_move_to(cr, a.x + nx, a.y + ny);
            cairo_line_to(cr, b.x + nx, b.y + ny);
            ApplyStyle(cr, StyleOf(kind));
            cairo_stroke(cr);
        }
    }
}

void BoardPicture::DrawLandmarks(cairo_t* cr) const {
    // Dotted ties from each landmark to its locations show which locations belong to it.
    const double dots[2] = {4, 12};
    cairo_set_dash(cr, dots, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kInk, 0.55);
    for (const auto& w : map_.m_Waypoints) {
        // -1 marks a location without a landmark.
        if (w->m_iNearbyLandmarkID == -1) continue;
        for (const auto& l : map_.m_Landmarks) {
            if (l->m_iLandmarkID != w->m_iNearbyLandmarkID) continue;
            cairo_move_to(cr, l->m_v2Pos.x, l->m_v2Pos.y);
            cairo_line_to(cr, w->m_v2Pos.x, w->m_v2Pos.y);
            cairo_stroke(cr);
            // The first landmark with the number counts. If none has it, the location gets no tie.
            break;
        }
    }
    // Drawn after the ties so that the icons cover their ends. The shift up by 22 units puts an
    // icon's foot 33 below the landmark's position.
    for (const auto& l : map_.m_Landmarks)
        DrawBuilding(cr, BuildingOf(*l), l->m_v2Pos.x, l->m_v2Pos.y - kLandmarkSize * 0.2, kLandmarkSize);
}

namespace {

struct Box {
    double x0, y0, x1, y1;
    double Overlap(const Box& o) const {
        double w = std::min(x1, o.x1) - std::max(x0, o.x0), h = std::min(y1, o.y1) - std::max(y0, o.y0);
        // Both sides must be positive: for boxes apart in both directions two negative lengths
        // would otherwise multiply to a positive area. Boxes that merely touch give 0.
        return w > 0 && h > 0 ? w * h : 0;
    }
    // Whether any of it lies within `radius` of (x, y).
    bool Meets(double x, double y, double radius) const {
        // Clamping gives the box's point closest to (x, y), which is (x, y) itself when it lies
        // inside. Touching the circle exactly does not count.
        const double dx = x - std::clamp(x, x0, x1), dy = y - std::clamp(y, y0, y1);
        return dx * dx + dy * dy < radius * radius;
    }
};

// The outermost ink of a location's disc: its ring, or a checkpoint's lamp ring round it.
double DiscReach(const Waypoint& w) {
    // Half of the ink ring lies outside its radius: 52 x 1.05 = 54.6 for a plain disc and 52 x
    // 1.33 = 69.16 for a checkpoint.
    return kDiscRadius * ((w.m_bCheckpoint ? kCheckpointRing : 1) + kRingWidth / 2);
}

}  // namespace

std::vector<BoardPicture::Placement::Name> BoardPicture::PlaceNames(cairo_t* cr) const {
    // Each name goes near its icon, on one line or, where one line finds no room, on two: where
    // it covers no location's disc and stays on the board if it can, then where it covers the
    // fewest icons and names placed before it, nearest the icon.
    std::vector<Box> icons;
    // A box reaches 66 units to both sides, 82.5 up and 38.5 down from the landmark. The offsets
    // for the names below use the same factors, so change them together.
    for (const auto& l : map_.m_Landmarks)
        icons.push_back({l->m_v2Pos.x - kLandmarkSize * 0.6, l->m_v2Pos.y - kLandmarkSize * 0.75,
                         l->m_v2Pos.x + kLandmarkSize * 0.6, l->m_v2Pos.y + kLandmarkSize * 0.35});
    const Box board{0, 0, map_.m_v2MeasureMapSize.x, map_.m_v2MeasureMapSize.y};
    cairo_set_font_face(cr, bold_);
    std::vector<Placement::Name> names;
    for (const auto& l : map_.m_Landmarks) {
        // The forms of the name: whole, and broken at the space nearest its middle.
        const std::string& text = l->m_sLandmarkName;
        std::vector<std::vector<std::string>> forms{{text}};
        size_t cut = std::string::npos;
        // Compares twice the index with the length, in floating point so that the difference may
        // be negative. "Old Town Hall" has 13 characters and spaces at 3 and 8, with distances 7
        // and 3, so it breaks into "Old Town" and "Hall".
        for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
            if (cut == std::string::npos || std::abs(2.0 * i - text.size()) < std::abs(2.0 * cut - text.size())) cut = i;
        if (cut != std::string::npos) forms.push_back({text.substr(0, cut), text.substr(cut + 1)});
        // Where the board is crowded, the two lines a little smaller.
        std::vector<double> sizes(forms.size(), kLandmarkNameSize);
        // A name with a space thus has three forms: one line at 46, two lines at 46 and two lines
        // at 36.8. A single word has just the first.
        if (forms.size() == 2) forms.push_back(forms[1]), sizes.push_back(kLandmarkNameSize * 0.8);

        const double x = l->m_v2Pos.x, y = l->m_v2Pos.y;
        // The cost of a candidate is finite, so the first one already beats this and a landmark
        // gets a place even on a crowded board.
        double best = INFINITY;
        Placement::Name chosen;
        for (size_t f = 0; f < forms.size(); ++f) {
            const std::vector<std::string>& lines = forms[f];
            // Extents depend on the font size set on `cr`, so it has to be set before this form is
            // measured.
            cairo_set_font_size(cr, sizes[f]);
            cairo_font_extents_t font;
            cairo_font_extents(cr, &font);
            const double pitch = sizes[f] * 1.05;  // from one line's baseline to the next
            // What the lines ink round a middle at (0, 0), their paper outline included: each line
            // centred, the baselines `pitch` apart, the capitals' middle of the block at 0.
            std::vector<double> baselines;
            // Edges relative to the block's middle, with y down: `top` normally comes out negative
            // and `bottom` positive.
            double left = 0, right = 0, top = INFINITY, bottom = -INFINITY;
            for (size_t i = 0; i < lines.size(); ++i) {
                cairo_text_extents_t e;
                cairo_text_extents(cr, lines[i].c_str(), &e);
                // Two lines at size 46 have a pitch of 48.3 and so lie 24.15 above and below the
                // middle. The added part of the ascent lowers the baselines until the capitals,
                // not the baselines, are centred.
                const double baseline = (static_cast<double>(i) - (lines.size() - 1) / 2.0) * pitch + font.ascent * 0.36;
                baselines.push_back(baseline);
                left = std::min(left, -e.width / 2), right = std::max(right, e.width / 2);
                top = std::min(top, baseline + e.y_bearing), bottom = std::max(bottom, baseline + e.y_bearing + e.height);
            }
            left -= kNameHalo / 2, right += kNameHalo / 2, top -= kNameHalo / 2, bottom += kNameHalo / 2;
            const double w = right - left, h = bottom - top;
            // Below and above the icon, in rows a third of a line apart, shifted sideways in
            // eighths of the name; and beside it, left and right.
            std::vector<std::pair<double, double>> centres;
            // Chosen so that the name's box starts exactly where the icon's box ends: its top at y
            // + 38.5, or its bottom at y - 82.5.
            const double below = kLandmarkSize * 0.35 - top, above = -kLandmarkSize * 0.75 - bottom;
            // Twelve rows by 17 shifts, below and above, give 408 places; the loop after it adds
            // 78 beside the icon, so 486 are tried per form. The largest shift is a whole name's
            // width either way.
            for (int row = 0; row < 12; ++row)
                for (int col = -8; col <= 8; ++col)
                    for (double dy : {below + row * pitch / 3, above - row * pitch / 3})
                        centres.push_back({x + col * w / 8, y + dy});
            for (int row = -6; row <= 6; ++row)
                for (int k = 0; k < 3; ++k) {
                    // With k = 0 the name's box touches the icon's box; larger k moves it away in
                    // quarters of the name's width. The rows are centred on the icon's raised
                    // middle.
                    const double side = kLandmarkSize * 0.6 + k * w / 4;
                    centres.push_back({x - side - right, y - kLandmarkSize * 0.2 + row * pitch / 3});
                    centres.push_back({x + side - left, y - kLandmarkSize * 0.2 + row * pitch / 3});
                }
            for (const auto& [cx, cy] : centres) {
                const Box b{cx + left, cy + top, cx + right, cy + bottom};
                // A name that leaves the board by more than a thousandth of its area is treated
                // like one that covers a disc. The tolerance absorbs rounding.
                bool covers = b.Overlap(board) < w * h * 0.999;
                for (const auto& wp : map_.m_Waypoints)
                    covers = covers || b.Meets(wp->m_v2Pos.x, wp->m_v2Pos.y, DiscReach(*wp));
                // The 1e9 outweighs the other terms, so a place with this fault is taken when no
                // place without it exists. A later form adds 300, as much as 150 units of
                // distance, so the two-line form has to gain at least that to win.
                double cost = (covers ? 1e9 : 0) + (w * h - b.Overlap(board)) * 10 + std::hypot(cx - x, cy - y) * 2 +
                              static_cast<double>(f) * 300;
                for (const Box& t : icons) cost += b.Overlap(t) * 2;
                // Names are placed in the landmarks' order and do not move again, so reordering
                // the landmarks can change the result.
                for (const auto& n : names) cost += b.Overlap({n.x0, n.y0, n.x1, n.y1}) * 4;
                // Strictly less, so among equal costs the earlier form and place stay.
                if (cost < best) {
                    best = cost;
                    chosen = {text, cx, cy, b.x0, b.y0, b.x1, b.y1, sizes[f], lines, baselines};
                }
            }
        }
        names.push_back(chosen);
    }
    return names;
}

std::vector<BoardPicture::Placement::Number> BoardPicture::PlaceNumbers(cairo_t* cr) const {
    std::vector<Placement::Number> numbers;
    for (const auto& w : map_.m_Waypoints) {
        const NumberFit fit = FitNumber(cr, bold_, kDiscRadius, std::to_string(w->m_iWaypointID));
        // Computed with the same FitNumber call and radius as the drawing, so the sizes agree with
        // the ink if `cr` has the same scale. The fourth value, 49.4, is the inner edge of the ink
        // ring.
        numbers.push_back({w->m_iWaypointID, w->m_v2Pos.x, w->m_v2Pos.y, kDiscRadius * (1 - kRingWidth / 2),
                           DiscReach(*w), fit.halfWidth, fit.halfHeight});
    }
    return numbers;
}

void BoardPicture::DrawLandmarkNames(cairo_t* cr) const {
    cairo_set_font_face(cr, bold_);
    // Needed because the landmarks' dotted dash pattern is still set on `cr`; the discs restore
    // what they change.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, kNameHalo);
    // PlaceNames runs once, before the first pass, and leaves its last font size on `cr`; that is
    // why each name sets its own size again.
    for (const Placement::Name& n : PlaceNames(cr)) {
        cairo_set_font_size(cr, n.size);
        cairo_new_path(cr);
        // Gathers the lines into one path before painting, so that the outline of one line cannot
        // cover letters of the other. Ink centring and baselines repeat those PlaceNames measured
        // with.
        for (size_t i = 0; i < n.lines.size(); ++i) {
            cairo_text_extents_t e;
            cairo_text_extents(cr, n.lines[i].c_str(), &e);
            cairo_move_to(cr, n.x - e.width / 2 - e.x_bearing, n.y + n.baselines[i]);
            cairo_text_path(cr, n.lines[i].c_str());
        }
        SetColor(cr, kPaper);
        cairo_stroke_preserve(cr);
        SetColor(cr, kInk);
        cairo_fill(cr);
    }
}

void BoardPicture::DrawLocations(cairo_t* cr) const {
    for (const auto& w : map_.m_Waypoints)
        DrawDisc(cr, bold_, w->m_v2Pos.x, w->m_v2Pos.y, kDiscRadius, BandsOf(w->GetTransportationFlag()),
                 w->m_bCheckpoint, std::to_string(w->m_iWaypointID));
}

// ---- the poster: A2 landscape, in millimetres ----

namespace {
// The layout the app's --board-size relies on to know the printed board's size.
constexpr double kPageW = tracking::PrintedSize::kPageWidthMm, kPageH = tracking::PrintedSize::kPageHeightMm,
                 kMargin = tracking::PrintedSize::kMarginMm, kTitleH = tracking::PrintedSize::kTitleMm,
                 kLegendW = tracking::PrintedSize::kLegendMm;
}

// Millimetres of A2 paper per board unit: the smaller of what height and width allow, so the board
// fits both ways. The three margins lie left of the board, between board and legend, and right of
// the legend.
double BoardPicture::PosterBoardScale() const {
    const double boardH = kPageH - 2 * kMargin - kTitleH;
    const double boardMaxW = kPageW - 3 * kMargin - kLegendW;
    const engine::Vector2 size = map_.m_v2MeasureMapSize;
    return std::min(boardH / size.y, boardMaxW / size.x);
}

void BoardPicture::DrawPoster(cairo_t* cr) const {
    SetColor(cr, kPaper);
    cairo_paint(cr);
    const engine::Vector2 size = map_.m_v2MeasureMapSize;
    const double scale = PosterBoardScale();
    const double bx = kMargin, by = kMargin + kTitleH;

    Text(cr, bold_, 13, "NYXOR", kMargin, kMargin + 12, kInk);
    cairo_text_extents_t title;
    // Measures with the font the Text call above left set, so it has to stay between the two Text
    // calls.
    cairo_text_extents(cr, "NYXOR", &title);
    Text(cr, regular_, 6, "The city board: " + std::to_string(map_.m_Waypoints.size()) + " locations, " +
                              std::to_string(map_.m_Landmarks.size()) + " landmarks",
         kMargin + title.x_advance + 6, kMargin + 11, kInk);

    // Inside this save the units are board units; after the restore they are millimetres again, so
    // the frame's 0.8 is millimetres.
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_scale(cr, scale, scale);
    DrawBoard(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, bx, by, size.x * scale, size.y * scale);
    SetColor(cr, kInk);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);

    // The legend takes the width the board leaves. That is at least kLegendW, and more when the
    // height limits the board's scale.
    DrawLegend(cr, bx + size.x * scale + kMargin, by, kPageW - (bx + size.x * scale + kMargin) - kMargin, scale);
}

void BoardPicture::DrawLegend(cairo_t* cr, double x, double y, double width, double boardScale) const {
    const double heading = 6, body = 4.6, row = 10;
    // The baseline of the next entry, in millimetres. Heading and the entries below move it on, so
    // their order is the layout.
    double cy = y + heading;
    auto Heading = [&](const std::string& s) {
        Text(cr, bold_, heading, s, x, cy, kInk);
        cy += row * 0.9;
    };
    Heading("Links");
    const std::pair<Transportation, const char*> kinds[4] = {{Transportation::Taxi, "Taxi: thin line"},
                                                            {Transportation::Bus, "Bus: wide line"},
                                                            {Transportation::Subway, "Underground: wide dashes"},
                                                            {Transportation::Boat, "Boat: dots along the river"}};
    for (auto& [kind, label] : kinds) {
        cairo_save(cr);
        cairo_translate(cr, x, cy - body * 0.35);
        // Draws the sample at the board's own scale, so widths and dashes match the map. The
        // length is divided by the scale to stay 14 mm, and the labels start at 17.
        cairo_scale(cr, boardScale, boardScale);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 14 / boardScale, 0);
        LinkStyle s = StyleOf(kind);
        if (kind == Transportation::Boat) {
            cairo_set_dash(cr, nullptr, 0, 0);
            SetColor(cr, kWhite);
            cairo_set_line_width(cr, s.width + 8);
            cairo_stroke_preserve(cr);
        }
        ApplyStyle(cr, s);
        cairo_stroke(cr);
        cairo_restore(cr);
        Text(cr, regular_, body, label, x + 17, cy, kInk);
        cy += row;
    }
    cy += row * 0.4;
    Heading("Locations");
    const std::pair<int32_t, const char*> discs[3] = {
        {TransportBit(Transportation::Taxi), "Taxi only"},
        {TransportBit(Transportation::Taxi) | TransportBit(Transportation::Bus), "Taxi and bus"},
        {TransportBit(Transportation::Taxi) | TransportBit(Transportation::Bus) | TransportBit(Transportation::Subway),
         "Taxi, bus and underground"}};
    // The discs are drawn in millimetres at the size they have on this poster's board.
    const double r = kDiscRadius * boardScale;
    for (auto& [flag, label] : discs) {
        DrawDisc(cr, bold_, x + r, cy - body * 0.35, r, BandsOf(flag), false, "");
        Text(cr, regular_, body, label, x + 17, cy, kInk);
        cy += row * 1.25;
    }
    DrawDisc(cr, bold_, x + r, cy - body * 0.35, r, BandsOf(TransportBit(Transportation::Taxi)), true, "");
    Text(cr, regular_, body, "Checkpoint", x + 17, cy, kInk);
    cy += row * 1.25;
    cairo_save(cr);
    cairo_translate(cr, x + r, cy - body * 0.35);
    cairo_scale(cr, boardScale, boardScale);
    DrawBuilding(cr, Building::Hall, 0, 0, kLandmarkSize);
    cairo_restore(cr);
    Text(cr, regular_, body, "Landmark, tied to", x + 17, cy - body * 0.55, kInk);
    Text(cr, regular_, body, "its locations by dots", x + 17, cy + body * 0.65, kInk);
    cy += row * 1.7;

    Heading("Scale");
    // Halves the bar until it fills at most 80 percent of the legend's width or is down to 10
    // units or less: 250, 125, 62.5 and so on.
    double unitsBar = 250;
    while (unitsBar * boardScale > width * 0.8 && unitsBar > 10) unitsBar /= 2;
    const double barW = unitsBar * boardScale;
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, x + i * barW / 2, cy - 2.5, barW / 2, 2.5);
        SetColor(cr, i == 0 ? kInk : kPaper);
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 0.4);
        cairo_stroke(cr);
    }
    cy += body * 1.4;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%g board units", unitsBar);
    Text(cr, regular_, body, buf, x, cy, kInk);
    cy += row * 0.7;
    std::snprintf(buf, sizeof buf, "Board %g x %g units", map_.m_v2MeasureMapSize.x, map_.m_v2MeasureMapSize.y);
    Text(cr, regular_, body, buf, x, cy, kInk);
    cy += row * 0.7;
    std::snprintf(buf, sizeof buf, "3D board %g x %g scene units", map_.m_v2FinalMapSize.x, map_.m_v2FinalMapSize.y);
    Text(cr, regular_, body, buf, x, cy, kInk);
    cy += row * 0.7;
    std::snprintf(buf, sizeof buf, "At A2: 1 unit = %.3g mm", boardScale);
    Text(cr, regular_, body, buf, x, cy, kInk);
    cy += row * 0.7;
    // A1 is A2 enlarged by the square root of 2 in both directions.
    std::snprintf(buf, sizeof buf, "At A1: 1 unit = %.3g mm", boardScale * std::sqrt(2.0));
    Text(cr, regular_, body, buf, x, cy, kInk);
}

// ---- writing ----

namespace {

// An image surface's pixels (cairo's RGB24 or ARGB32: four bytes a pixel).
struct Pixels {
    int width = 0, height = 0, stride = 0;
    unsigned char* data = nullptr;
    explicit Pixels(cairo_surface_t* s)
        : width(cairo_image_surface_get_width(s)), height(cairo_image_surface_get_height(s)),
          stride(cairo_image_surface_get_stride(s)), data(cairo_image_surface_get_data(s)) {}
    // Rows are `stride` bytes apart, which can be more than width x 4. The offset is computed in
    // size_t so that a large picture does not overflow int.
    unsigned char* At(int x, int y) const { return data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4; }
};

// Each pixel of `to` the average of the 2 x 2 pixels of `from` under it (edges clamped).
void HalveInto(const Pixels& from, const Pixels& to, int toX = 0, int toY = 0, int width = -1, int height = -1) {
    // The default -1 means the whole target. Otherwise just a width x height block at (toX, toY)
    // is written.
    if (width < 0) width = to.width, height = to.height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The clamp serves sources one pixel wide or high: for x = 0 both columns are then 0,
            // and that column counts twice.
            const int x0 = std::min(2 * x, from.width - 1), x1 = std::min(2 * x + 1, from.width - 1);
            const int y0 = std::min(2 * y, from.height - 1), y1 = std::min(2 * y + 1, from.height - 1);
            unsigned char* out = to.At(toX + x, toY + y);
            // Adding 2 before dividing by 4 rounds to the nearest value: 0, 0, 1, 1 gives 1 and 0,
            // 0, 0, 1 gives 0.
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<unsigned char>(
                    (from.At(x0, y0)[c] + from.At(x1, y0)[c] + from.At(x0, y1)[c] + from.At(x1, y1)[c] + 2) / 4);
        }
}

// Cairo's writer callback: appends to the std::string behind `closure`.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Writes `surface` as PNG, whole, through a temporary file of its own; the failure names `file`.
engine::Result<> WritePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    cairo_surface_flush(surface);
    std::string bytes;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS)
        return engine::Failure{file.string() + ": cannot be written (" + cairo_status_to_string(status) + ")."};
    return engine::AtomicFile::Write(file, bytes);
}

}  // namespace

std::filesystem::path BoardPicture::MipsFile(const std::filesystem::path& file) {
    // Turns board.png into board.mips.png in the same folder.
    std::filesystem::path mips = file;
    mips.replace_extension(".mips.png");
    return mips;
}

engine::Result<> BoardPicture::Write(const std::filesystem::path& file, Layout layout, int textureWidth,
                                     int posterDpi, Mips mips) const {
    // The refusals come before any surface is made, so a bad request leaves an existing file
    // untouched.
    if (!fontError_.empty()) return engine::Failure{fontError_};
    const engine::Vector2 size = map_.m_v2MeasureMapSize;
    if (size.x <= 0 || size.y <= 0)
        return engine::Failure{"the board has no measured map size (data/MapScales); nothing to draw on."};
    const std::string ext = Lower(file.extension().string());
    if (ext != ".png" && ext != ".pdf") return engine::Failure{file.string() + ": write a .png or a .pdf file."};
    if (layout == Layout::Texture && ext != ".png") return engine::Failure{"a texture is written as PNG."};
    if (layout == Layout::Texture) return WriteTexture(file, textureWidth, mips);

    // Cairo writes into memory; the file is then written whole, never through a planted link.
    std::string bytes;
    // Device units per millimetre: PDF points, 72 to an inch, or pixels at `posterDpi`. At 150
    // dots per inch this is about 5.906, so 594 mm become 3508 pixels.
    const double unitsPerMm = ext == ".pdf" ? 72.0 / 25.4 : posterDpi / 25.4;
    const double width = std::round(kPageW * paperScale_ * unitsPerMm),
                 height = std::round(kPageH * paperScale_ * unitsPerMm);
    cairo_surface_t* surface = nullptr;
    if (ext == ".pdf") surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height);
    else surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return engine::Failure{file.string() + ": cannot make a drawing surface of that size."};
    }
    cairo_t* cr = cairo_create(surface);
    // After this, one unit is a millimetre of the A2 layout whatever the output. The paper scale
    // shrinks page and content alike, so DrawPoster needs no other paper sizes.
    cairo_scale(cr, unitsPerMm * paperScale_, unitsPerMm * paperScale_);
    DrawPoster(cr);
    cairo_destroy(cr);

    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    // Has to happen before the surface is finished, as a finished surface can no longer be read.
    if (ext == ".png") status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    // A PDF's last bytes reach `bytes` during this call, so the string must not be used before it
    // and has to outlive the surface.
    cairo_surface_finish(surface);
    // Picks up errors from drawing or finishing, but does not overwrite an earlier PNG error.
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return engine::Failure{file.string() + ": cannot be written (" + cairo_status_to_string(status) + ")."};
    return engine::AtomicFile::Write(file, bytes);
}

double BoardPicture::TextureScale(int textureWidth) const {
    // Pixels per board unit on the surface drawn on, which is twice as wide as the texture up to a
    // width of 4096. For a board 4096 units wide, a texture of 2048 gives a scale of 1.
    // WriteTexture repeats the same test for its surface size; keep both in step.
    return (2 * textureWidth <= 8192 ? 2 : 1) * textureWidth / static_cast<double>(map_.m_v2MeasureMapSize.x);
}

BoardPicture::Placement BoardPicture::Place(Layout layout, int textureWidth, int posterDpi) const {
    Placement out;
    // Written as a negation so that a width that is not a number is refused too.
    if (!fontError_.empty() || !(map_.m_v2MeasureMapSize.x > 0)) {
        out.error = fontError_.empty() ? "the board has no measured map size" : fontError_;
        return out;
    }
    // A surface of the kind the picture is drawn on, with the same scale: the fonts' hinting
    // follows the device's pixels.
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    double scale = 0;
    if (layout == Layout::Texture) {
        // One pixel is enough, because the surface serves measuring and nothing is drawn on it.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        scale = TextureScale(textureWidth);
    } else if (posterDpi > 0) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        // The product of the scales that Write and DrawPoster apply one after the other. If either
        // changes, this has to follow, or the reported places drift from the picture.
        scale = posterDpi / 25.4 * paperScale_ * PosterBoardScale();
    } else {
        // A resolution of 0 or less asks for the PDF's layout. `bytes` is declared before the
        // surface because cairo writes to it until the surface is finished.
        surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, 10, 10);
        scale = 72.0 / 25.4 * paperScale_ * PosterBoardScale();
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    out.numbers = PlaceNumbers(cr);
    out.names = PlaceNames(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return out;
}

engine::Result<> BoardPicture::WriteTexture(const std::filesystem::path& file, int textureWidth, Mips mips) const {
    const engine::Vector2 size = map_.m_v2MeasureMapSize;
    const int width = textureWidth;
    // Keeps the board's proportions and at least one row: a width of 2048 for a board of 4000 x
    // 3000 gives 1536.
    const int height = std::max(1, static_cast<int>(std::round(textureWidth * size.y / size.x)));
    const int factor = 2 * width <= 8192 ? 2 : 1;  // as TextureScale draws it
    std::vector<cairo_surface_t*> surfaces;  // destroyed at the end, whatever happens
    auto make = [&surfaces](int w, int h) {
        surfaces.push_back(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
        return surfaces.back();
    };
    // Every return after a surface is made goes through here. A result passed in is worked out
    // before the surfaces are destroyed, so a write in the argument still has its pixels.
    auto finish = [&surfaces](engine::Result<> r) {
        for (cairo_surface_t* s : surfaces) cairo_surface_destroy(s);
        return r;
    };
    cairo_surface_t* drawn = make(width * factor, height * factor);
    if (cairo_surface_status(drawn) != CAIRO_STATUS_SUCCESS)
        return finish(engine::Failure{file.string() + ": cannot make a drawing surface of that size."});
    cairo_t* cr = cairo_create(drawn);
    cairo_scale(cr, TextureScale(width), TextureScale(width));
    DrawBoard(cr);
    cairo_destroy(cr);
    // Cairo has to finish pending drawing before the pixels are read directly.
    cairo_surface_flush(drawn);
    cairo_surface_t* level0 = drawn;
    // Drawing at double size and averaging smooths the picture. Above a width of 4096 the surface
    // already has the final size and is written as it is.
    if (factor == 2) {
        level0 = make(width, height);
        if (cairo_surface_status(level0) != CAIRO_STATUS_SUCCESS)
            return finish(engine::Failure{file.string() + ": cannot make a surface of that size."});
        HalveInto(Pixels(drawn), Pixels(level0));
        // The pixels were changed behind cairo's back, so it has to be told before it uses the
        // surface again.
        cairo_surface_mark_dirty(level0);
    }
    // Written before the smaller levels are made, so this file remains even if the levels then
    // fail.
    if (auto r = WritePng(level0, file); !r) return finish(r);
    if (mips == Mips::None) return finish({});

    // The levels below level 0 and where each goes in the stacked file.
    std::vector<std::array<int, 3>> levels;  // width, height, top row
    int stacked = 0;
    // Halves, rounding down but not below 1, until both sides are 1. A texture of 8 x 4 gives 4 x
    // 2 at row 0, 2 x 1 at row 2 and 1 x 1 at row 3, so the sheet is 4 rows high.
    for (int w = width, h = height; w > 1 || h > 1;) {
        w = std::max(1, w / 2), h = std::max(1, h / 2);
        levels.push_back({w, h, stacked});
        stacked += h;
    }
    // A texture of a single pixel has no smaller levels, so no second file is written.
    if (levels.empty()) return finish({});
    // The first level is the widest, so its width serves the whole sheet; the narrower ones stand
    // at the left edge.
    cairo_surface_t* sheet = make(levels.front()[0], stacked);
    if (cairo_surface_status(sheet) != CAIRO_STATUS_SUCCESS)
        return finish(engine::Failure{MipsFile(file).string() + ": cannot make a surface of that size."});
    Pixels out(sheet);
    // Gives the area beside the narrower levels a fixed value of 0.
    std::fill(out.data, out.data + static_cast<size_t>(out.stride) * out.height, 0);
    Pixels from(level0);
    for (auto [w, h, top] : levels) {
        HalveInto(from, out, 0, top, w, h);
        // Points into the sheet itself with the sheet's stride. Reading and writing the same
        // surface works because a level lies wholly below the one it is made from.
        from.width = w, from.height = h, from.stride = out.stride, from.data = out.At(0, top);  // the next level halves this one
    }
    cairo_surface_mark_dirty(sheet);
    return finish(WritePng(sheet, MipsFile(file)));
}
