// The shipped board's picture, as the texture of the 3D board and as the printed poster: every
// location number, three digits included, inks inside its disc's ring, and no landmark name
// lies over any disc or past the board's edge. Measured with the shipped fonts at each scale
// the picture is drawn at.
#include <cmath>
#include <string>

#include "BoardPicture.h"
#include "EngineFixture.h"
#include "ShippedMap.h"

namespace {

struct Drawn {
    const char* what;
    BoardPicture::Layout layout;
    int textureWidth, posterDpi;
};

// The shipped texture, a small one, and the poster as PDF and as a PNG.
const Drawn kDrawn[] = {{"the texture", BoardPicture::Layout::Texture, 2048, 0},
                        {"a texture of 1024", BoardPicture::Layout::Texture, 1024, 0},
                        {"the PDF poster", BoardPicture::Layout::Poster, 0, 0},
                        {"the PNG poster", BoardPicture::Layout::Poster, 0, 150}};

class BoardPictureTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        map = LoadShippedMap();
        ASSERT_NE(map, nullptr) << "the shipped board loads";
    }
    BoardPicture::Placement Place(const Drawn& d) const {
        BoardPicture picture(*map, engine::Resources::Root() / "fonts");
        return picture.Place(d.layout, d.textureWidth, d.posterDpi);
    }
    Map* map = nullptr;
};

TEST_F(BoardPictureTest, EveryNumberInksInsideItsDiscsRing) {
    for (const Drawn& d : kDrawn) {
        const BoardPicture::Placement p = Place(d);
        ASSERT_TRUE(p.error.empty()) << p.error;
        ASSERT_EQ(p.numbers.size(), map->m_Waypoints.size());
        int threeDigits = 0;
        for (const auto& n : p.numbers) {
            threeDigits += n.id >= 100;
            // The farthest corner of what the number inks lies inside the ring.
            EXPECT_LE(std::hypot(n.halfWidth, n.halfHeight), n.inside)
                << "location " << n.id << "'s number runs over its disc's ring on " << d.what << ": "
                << 2 * n.halfWidth << " x " << 2 * n.halfHeight << " in a disc of " << n.inside;
            // And it is not shrunk past reading: its digits stand over half the disc's radius.
            EXPECT_GE(2 * n.halfHeight, 0.6 * n.inside) << "location " << n.id << " on " << d.what;
        }
        EXPECT_GE(threeDigits, 100) << d.what;
    }
}

TEST_F(BoardPictureTest, NoLandmarkNameLiesOverADiscOrPastTheBoardsEdge) {
    for (const Drawn& d : kDrawn) {
        const BoardPicture::Placement p = Place(d);
        ASSERT_TRUE(p.error.empty()) << p.error;
        ASSERT_EQ(p.names.size(), map->m_Landmarks.size());
        for (const auto& name : p.names) {
            EXPECT_GT(name.x1 - name.x0, 100) << name.text << " on " << d.what;
            EXPECT_TRUE(name.x0 >= 0 && name.y0 >= 0 && name.x1 <= map->m_v2MeasureMapSize.x &&
                        name.y1 <= map->m_v2MeasureMapSize.y)
                << name.text << " runs past the board's edge on " << d.what;
            for (const auto& n : p.numbers) {
                const double dx = n.x - std::clamp(n.x, name.x0, name.x1), dy = n.y - std::clamp(n.y, name.y0, name.y1);
                EXPECT_GE(std::hypot(dx, dy), n.reach)
                    << "\"" << name.text << "\" covers location " << n.id << "'s disc on " << d.what;
            }
            // Beside its own landmark's icon.
            for (const auto& l : map->m_Landmarks) {
                if (l->m_sLandmarkName != name.text) continue;
                EXPECT_LT(std::hypot(name.x - l->m_v2Pos.x, name.y - l->m_v2Pos.y), 400)
                    << name.text << " stands far from its icon on " << d.what;
            }
        }
    }
}

}  // namespace
