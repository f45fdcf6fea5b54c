/*
 * Checks how successive draw lists are compared to find what must be repainted, and how the
 * resulting regions become pixel areas. Apart from the last test, which calls redrawAreas alone, a
 * FrameDamage is fed one list per frame; update() says whether anything needs drawing, and the
 * regions or the whole flag say how much. It remembers the frame before, and the first list gives
 * a whole frame, so a test needs a first update before it can see a partial one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/FrameDamage.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

// 2 x 2 pixels of four bytes each give the 16 bytes filled here. Each call makes a new texture
// with the same contents, so two of them differ only in identity.
std::shared_ptr<Texture> picture() {
    Image image;
    image.width = 2;
    image.height = 2;
    image.pixels.assign(16, 200);
    return std::make_shared<Texture>(std::move(image), "(test)");
}

void addBox(DrawList& list, const Texture* texture, Rect r, Color4B color = {255, 255, 255, 255}) {
    const Vec2 corners[4] = {
        {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    // v runs against y: the bottom corners get 1 and the top ones 0.
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addQuad(texture, corners, uvs, color);
}

// One region has to hold all of r; two regions that cover it only together do not count.
bool covers(const std::vector<Rect>& regions, const Rect& r) {
    for (const Rect& region : regions)
        if (region.minX() <= r.minX() && region.minY() <= r.minY() && region.maxX() >= r.maxX() &&
            region.maxY() >= r.maxY())
            return true;
    return false;
}

bool touches(const std::vector<Rect>& regions, const Rect& r) {
    for (const Rect& region : regions) {
        // Sharing just an edge gives a cut of zero width or height and does not count as touching.
        const Rect cut = region.intersection(r);
        if (cut.size.width > 0 && cut.size.height > 0) return true;
    }
    return false;
}

}  // namespace

TEST(FrameDamage, FirstFrameAndInvalidatedFramesAreWholeAndASteadyFrameIsNotDrawn) {
    auto tex = picture();
    FrameDamage damage;
    DrawList list;
    addBox(list, tex.get(), {0, 0, 100, 100});
    EXPECT_TRUE(damage.update(list, {0, 0, 0, 255}));
    EXPECT_TRUE(damage.whole());
    EXPECT_FALSE(damage.update(list, {0, 0, 0, 255})) << "the same list again shows nothing new";
    DrawList rebuilt;  // built again from scratch, as every frame is
    addBox(rebuilt, tex.get(), {0, 0, 100, 100});
    EXPECT_FALSE(damage.update(rebuilt, {0, 0, 0, 255}));
    EXPECT_TRUE(damage.update(rebuilt, {9, 0, 0, 255})) << "another clear colour repaints everything";
    EXPECT_TRUE(damage.whole());
    damage.invalidate();
    // The list and colour are the same as before, so only the invalidation can make this frame
    // whole.
    EXPECT_TRUE(damage.update(rebuilt, {9, 0, 0, 255}));
    EXPECT_TRUE(damage.whole());
}

// Each case changes the middle one of three boxes (or the list around it) from one frame to the
// next; the regions must cover the box before and after, and leave the untouched boxes alone.
TEST(FrameDamage, RegionsCoverWhatChangedBeforeAndAfterAndNothingElse) {
    auto tex = picture();
    auto other = picture();
    const Rect left{0, 0, 100, 100}, middle{300, 600, 50, 50}, right{600, 1100, 100, 100};
    struct Case {
        std::string name;
        std::function<void(DrawList&)> next;  // the second frame
        std::vector<Rect> mustCover;
    };
    const std::vector<Case> cases = {
        {"moved",
         [&](DrawList& l) {
             addBox(l, tex.get(), left);
             addBox(l, tex.get(), {320, 640, 50, 50});
             addBox(l, tex.get(), right);
         },
         {middle, {320, 640, 50, 50}}},
        {"faded",
         [&](DrawList& l) {
             addBox(l, tex.get(), left);
             addBox(l, tex.get(), middle, {255, 255, 255, 100});
             addBox(l, tex.get(), right);
         },
         {middle}},
        {"another picture",
         [&](DrawList& l) {
             addBox(l, tex.get(), left);
             addBox(l, other.get(), middle);
             addBox(l, tex.get(), right);
         },
         {middle}},
        {"removed",
         [&](DrawList& l) {
             addBox(l, tex.get(), left);
             addBox(l, tex.get(), right);
         },
         {middle}},
        {"added",
         [&](DrawList& l) {
             addBox(l, tex.get(), left);
             addBox(l, tex.get(), middle);
             addBox(l, tex.get(), {400, 100, 30, 30});
             addBox(l, tex.get(), right);
         },
         {{400, 100, 30, 30}}},
        {"clipped",
         [&](DrawList& l) {
             addBox(l, tex.get(), left);
             // The clip keeps x from 300 to 325 of the middle box, so the half that vanishes, 325
             // to 350, is what must be repainted.
             l.pushClip({300, 600, 25, 50});
             addBox(l, tex.get(), middle);
             l.popClip();
             addBox(l, tex.get(), right);
         },
         {{325, 600, 25, 50}}},
    };
    for (const Case& c : cases) {
        // A fresh FrameDamage per case, so that each second frame is compared with the same three
        // boxes.
        FrameDamage damage;
        DrawList first;
        addBox(first, tex.get(), left);
        addBox(first, tex.get(), middle);
        addBox(first, tex.get(), right);
        ASSERT_TRUE(damage.update(first, {0, 0, 0, 255}));
        DrawList second;
        c.next(second);
        ASSERT_TRUE(damage.update(second, {0, 0, 0, 255})) << c.name;
        ASSERT_FALSE(damage.whole()) << c.name;
        for (const Rect& r : c.mustCover) EXPECT_TRUE(covers(damage.regions(), r)) << c.name;
        EXPECT_FALSE(touches(damage.regions(), left)) << c.name;
        EXPECT_FALSE(touches(damage.regions(), right)) << c.name;
    }
}

TEST(FrameDamage, APictureRedrawnInPlaceCountsAsAChange) {
    auto tex = picture();
    FrameDamage damage;
    DrawList list;
    addBox(list, tex.get(), {10, 10, 40, 20});
    ASSERT_TRUE(damage.update(list, {0, 0, 0, 255}));
    Image image;
    image.width = 1;
    image.height = 1;
    image.pixels = {1, 2, 3, 4};
    tex->replaceImage(std::move(image));  // a label whose text changed
    DrawList again;
    // Same texture pointer, place and colour as before: only the new pixels can tell the two
    // frames apart.
    addBox(again, tex.get(), {10, 10, 40, 20});
    EXPECT_TRUE(damage.update(again, {0, 0, 0, 255}));
    EXPECT_TRUE(covers(damage.regions(), {10, 10, 40, 20}));
}

// A card dealt into the middle of a busy scene marks the card, not every item drawn after it.
TEST(FrameDamage, AnItemAddedOrRemovedAmongManyMarksOnlyItself) {
    auto tex = picture();
    auto seats = [&](DrawList& l, bool withCard) {
        for (int i = 0; i < 20; ++i) {
            // The card goes in at index 5, which shifts the 15 seats after it by one place.
            // Comparing the lists index by index would mark all of those. The seats start at y
            // 700, well clear of the card, which ends at 360.
            if (i == 5 && withCard) addBox(l, tex.get(), {300, 300, 40, 60});
            addBox(l, tex.get(),
                   {static_cast<float>(i % 5) * 140.0f, static_cast<float>(i / 5) * 300.0f + 700, 60, 60});
        }
    };
    for (const bool dealing : {true, false}) {
        FrameDamage damage;
        DrawList first, second;
        seats(first, !dealing);
        seats(second, dealing);
        (void)damage.update(first, {0, 0, 0, 255});
        ASSERT_TRUE(damage.update(second, {0, 0, 0, 255}));
        ASSERT_EQ(damage.regions().size(), 1u) << (dealing ? "dealt" : "taken away");
        EXPECT_TRUE(covers(damage.regions(), {300, 300, 40, 60}));
    }
}

// In a 720 x 1280 target a design unit is a pixel, y turned over; every area is a pixel wider all
// round and cut to the target.
TEST(FrameDamage, RegionsBecomeFewPixelAreasOrOneWholeFrame) {
    struct Case {
        const char* name;
        std::vector<Rect> regions;
        bool pieces;
        std::vector<IntRect> areas;
    };
    // In the first case the top edge, 1180 + 50 = 1230, becomes 1280 - 1230 = 50 from the top; a
    // pixel more on each side gives x 99, y 49 and 52 x 52. The near pair leaves a gap of 2
    // pixels, which the widening closes, so the joined width is 102 + 2 = 104. In the last case
    // 1000 of the 1280 rows are dirty and the answer is false, for a whole frame.
    const Case cases[] = {
        {"one region", {{100, 1180, 50, 50}}, true, {{99, 49, 52, 52}}},
        {"cut at the corner", {{0, 1250, 30, 30}}, true, {{0, 0, 31, 31}}},
        {"overlapping ones joined", {{100, 1180, 50, 50}, {120, 1160, 50, 50}}, true, {{99, 49, 72, 72}}},
        {"near ones joined", {{100, 1180, 50, 50}, {152, 1180, 50, 50}}, true, {{99, 49, 104, 52}}},
        {"far ones apart",
         {{0, 1180, 50, 50}, {600, 0, 50, 50}},
         true,
         {{0, 49, 51, 52}, {599, 1229, 52, 51}}},
        {"most of the window", {{0, 0, 720, 1000}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<IntRect> areas;
        ASSERT_EQ(redrawAreas(c.regions, 720, 1280, areas), c.pieces);
        if (c.pieces) {
            EXPECT_EQ(areas, c.areas);
        }
    }
}
