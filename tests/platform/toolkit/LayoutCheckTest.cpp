// The layout check on hand-made draw lists: which overlaps a player sees as faults and which are
// the screen's own layering (a drawer over the screen, a badge on a button, a text on its card).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/LayoutCheck.h"

namespace {

using toolkit::DrawItem;
using toolkit::DrawList;

// A draw list on a 1280 x 720 screen whose items are added back to front.
struct ListBuilder {
    DrawList list;
    ListBuilder() { list.visible = {-640, -360, 1280, 720}; }
    // A sliced box (a card, bar or badge); `alpha` below 1 is a translucent one.
    ListBuilder& Box(const std::string& path, engine::Rect r, float alpha = 1) {
        DrawItem item;
        item.objectPath = path;
        item.rect = r;
        item.color = {1, 1, 1, alpha};
        item.borders = {8, 8, 8, 8};
        list.items.push_back(item);
        return *this;
    }
    // A plain sprite (an icon or a button's picture).
    ListBuilder& Sprite(const std::string& path, engine::Rect r) {
        Box(path, r);
        list.items.back().borders = {};
        return *this;
    }
    // One line of 20-pixel text whose baseline starts at (x, y).
    ListBuilder& Text(const std::string& path, float x, float y, float width) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.objectPath = path;
        item.color = {1, 1, 1, 1};
        item.pixelSize = 20;
        item.lines.push_back({"words", {x, y}, width, {}});
        list.items.push_back(item);
        return *this;
    }
};

TEST(LayoutCheck, TellsOverlapsThatAPlayerSeesAndLetsTheScreensLayersBe) {
    struct Case {
        const char* what;
        ListBuilder list;
        size_t faults;
    };
    const Case cases[] = {
        {"boxes side by side", ListBuilder().Box("a", {0, 0, 100, 100}).Box("b", {100, 0, 100, 100}), 0},
        {"a box inside another", ListBuilder().Box("bar", {0, 0, 400, 100}).Box("key", {10, 10, 64, 64}), 0},
        {"a translucent panel over a bar's top", ListBuilder().Box("bar", {0, -300, 400, 148}).Box("panel", {100, -180, 400, 300}, 0.85f), 1},
        {"an opaque badge on a box's corner", ListBuilder().Box("bar", {0, 0, 400, 100}, 0.85f).Box("badge", {390, 90, 30, 30}), 0},
        {"a drawer over the screen's cards", ListBuilder().Box("card", {-600, 0, 480, 128}, 0.85f).Box("drawer", {-640, -344, 320, 688}), 0},
        {"a text on its card", ListBuilder().Box("card", {0, 0, 300, 64}).Text("label", 10, 20, 200), 0},
        {"a text across a card's edge", ListBuilder().Box("card", {0, 0, 300, 64}, 0.85f).Text("label", 200, 20, 200), 1},
        {"a text under a badge", ListBuilder().Box("badge", {50, 10, 36, 32}).Text("reason", 0, 20, 200), 1},
        {"a badge's number over its button's edge", ListBuilder().Sprite("button", {0, 0, 96, 80}).Box("badge", {80, -10, 36, 32}).Text("count", 92, -2, 12), 0},
        {"a text under a drawer", ListBuilder().Text("title", -500, 100, 200).Box("drawer", {-640, -344, 320, 688}), 0},
        {"a faded box is not seen", ListBuilder().Box("a", {0, 0, 100, 100}).Box("b", {50, 50, 100, 100}, 0.01f), 0},
        {"off the screen", ListBuilder().Box("a", {700, 0, 100, 100}).Box("b", {750, 50, 100, 100}, 0.5f), 0},
        {"a text half below the screen's edge", ListBuilder().Text("reason", -500, -362, 300), 1},
        {"a text wholly off the screen", ListBuilder().Text("reason", -500, -420, 300), 0},
    };
    for (const Case& c : cases) {
        const auto faults = toolkit::LayoutCheck::Find(c.list.list);
        EXPECT_EQ(faults.size(), c.faults) << c.what << (faults.empty() ? "" : ": " + faults.front());
    }
}

TEST(LayoutCheck, AFaultNamesBothObjectsAndTheOverlap) {
    const auto faults = toolkit::LayoutCheck::Find(
        ListBuilder().Box("UI/Bar", {0, -300, 400, 148}).Box("UI/Panel", {100, -180, 400, 300}, 0.85f).list);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("UI/Bar"), std::string::npos);
    EXPECT_NE(faults[0].find("UI/Panel"), std::string::npos);
    EXPECT_NE(faults[0].find("overlap by 300 x 28"), std::string::npos) << faults[0];
}

}  // namespace
