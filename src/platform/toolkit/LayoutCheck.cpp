#include "platform/toolkit/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace toolkit {

namespace {

// Below this alpha an item is a fade's trace, not something a player reads.
constexpr float kSeenAlpha = 0.05f;
// The part of a line that its letters fill, from the baseline, in font pixel heights: descenders
// down to a fifth, capitals and ascenders up to seven tenths.
constexpr float kBelowBaseline = 0.2f;
constexpr float kAboveBaseline = 0.7f;

std::optional<engine::Rect> Intersect(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect i = a.Intersection(b);
    if (i.width <= 0 || i.height <= 0) return std::nullopt;
    return i;
}

// Where an item can be seen: its rect inside its clip and the screen.
std::optional<engine::Rect> Seen(const engine::Rect& r, const DrawItem& item, const engine::Rect& visible) {
    auto out = Intersect(r, visible);
    if (out && item.clip) out = Intersect(*out, *item.clip);
    return out;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    const float t = LayoutCheck::kTolerance;
    return inner.x >= outer.x - t && inner.y >= outer.y - t && inner.x + inner.width <= outer.x + outer.width + t &&
           inner.y + inner.height <= outer.y + outer.height + t;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    auto i = Intersect(a, b);
    return i && i->width > LayoutCheck::kTolerance && i->height > LayoutCheck::kTolerance;
}

std::string Describe(const engine::Rect& r) {
    std::ostringstream s;
    s << std::lround(r.width) << " x " << std::lround(r.height) << " at (" << std::lround(r.x) << ", "
      << std::lround(r.y) << ")";
    return s.str();
}

struct Box {
    size_t order;  // its place in the draw list, back to front
    const DrawItem* item;
    engine::Rect rect;
    bool opaque;   // a sliced box drawn at full alpha hides what lies under it
    bool overlay;  // an opaque card or drawer large enough to lie over a screen's parts
};

struct Line {
    size_t order;
    const DrawItem* item;
    std::string text;
    engine::Rect rect;
};

// A card or drawer at least this big (virtual pixels, both sides) is an overlay: what it covers
// of the screen under it is hidden on purpose.
constexpr float kOverlaySide = 240;

}  // namespace

std::vector<std::string> LayoutCheck::Find(const DrawList& list) {
    const engine::Rect& visible = list.visible;
    // Quads as big as the screen are backdrops and dims: everything lies on them.
    auto backdrop = [&](const engine::Rect& r) { return r.width >= visible.width && r.height >= visible.height; };

    std::vector<Box> quads, boxes;
    std::vector<Line> lines;
    std::vector<std::string> offScreen;
    for (size_t order = 0; order < list.items.size(); ++order) {
        const DrawItem& item = list.items[order];
        if (item.color.a <= kSeenAlpha) continue;
        if (item.kind == DrawItem::Kind::Quad) {
            if (backdrop(item.rect)) continue;
            auto seen = Seen(item.rect, item, visible);
            if (!seen) continue;
            const bool sliced = !item.borders.empty();
            const bool opaque = sliced && item.color.a >= 0.99f;
            const Box box{order, &item, *seen, opaque,
                          opaque && item.rect.width >= kOverlaySide && item.rect.height >= kOverlaySide};
            quads.push_back(box);
            if (sliced) boxes.push_back(box);
            continue;
        }
        for (const TextLine& line : item.lines) {
            if (line.text.find_first_not_of(" \t") == std::string::npos || line.width <= 0) continue;
            const engine::Rect r{line.origin.x, line.origin.y - kBelowBaseline * item.pixelSize, line.width,
                                 (kBelowBaseline + kAboveBaseline) * item.pixelSize};
            auto seen = Seen(r, item, visible);
            if (!seen) continue;
            lines.push_back({order, &item, line.text, *seen});
            // A line the screen's edge cuts (not its own scroll area's) is half out of sight.
            std::optional<engine::Rect> shown = item.clip ? Intersect(r, *item.clip) : r;
            if (shown && !Inside(*shown, visible))
                offScreen.push_back("the text \"" + line.text + "\" of " + item.objectPath + " (" + Describe(r) +
                                    ") runs off the screen (" + Describe(visible) + ")");
        }
    }

    // The overlap of something drawn at `lower` is out of sight under an overlay drawn after it.
    auto underOverlay = [&](size_t lower, const engine::Rect& overlap) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const Box& b) { return b.overlay && b.order > lower && Inside(overlap, b.rect); });
    };
    // A text over a quad's edge reads well when a box of its own, drawn over that quad, holds it.
    auto onItsOwnBox = [&](size_t quad, const Line& line) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
            return b.opaque && b.order > quad && b.order < line.order && Inside(line.rect, b.rect);
        });
    };

    std::vector<std::string> out;
    std::set<std::pair<std::string, std::string>> told;
    auto tell = [&](const std::string& a, const std::string& b, std::string sentence) {
        if (told.insert({a, b}).second) out.push_back(std::move(sentence));
    };
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];  // a is drawn first
            if (a.item->objectPath == b.item->objectPath) continue;
            if (!Overlap(a.rect, b.rect) || Inside(a.rect, b.rect) || Inside(b.rect, a.rect)) continue;
            const engine::Rect overlap = *Intersect(a.rect, b.rect);
            if (b.opaque || underOverlay(a.order, overlap)) continue;
            tell(a.item->objectPath, b.item->objectPath,
                 "the box " + a.item->objectPath + " (" + Describe(a.rect) + ") and the box " + b.item->objectPath +
                     " (" + Describe(b.rect) + ") overlap by " + Describe(overlap));
        }
    for (const Line& line : lines)
        for (const Box& quad : quads) {
            if (!Overlap(line.rect, quad.rect) || Inside(line.rect, quad.rect)) continue;
            const engine::Rect overlap = *Intersect(line.rect, quad.rect);
            if (underOverlay(std::min(line.order, quad.order), overlap)) continue;
            if (quad.order < line.order && onItsOwnBox(quad.order, line)) continue;
            tell(line.item->objectPath, quad.item->objectPath,
                 "the text \"" + line.text + "\" of " + line.item->objectPath + " (" + Describe(line.rect) +
                     ") is cut by " + quad.item->objectPath + " (" + Describe(quad.rect) + ") over " +
                     Describe(overlap));
        }
    out.insert(out.end(), offScreen.begin(), offScreen.end());
    return out;
}

std::vector<std::string> LayoutCheck::Find(const std::vector<DrawList>& lists) {
    std::vector<std::string> out;
    for (const DrawList& list : lists) {
        auto found = Find(list);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

}  // namespace toolkit
