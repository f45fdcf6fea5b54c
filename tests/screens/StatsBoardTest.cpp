// The bankroll plot, read off the quads it adds to a frame's draw list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/DrawList.h"
#include "screens/StatsBoard.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr float kHeight = 270.0f;
constexpr float kPadding = 14.0f;  // the plot keeps its line this far inside its panel

struct Plotted {
    std::size_t quads = 0;
    std::vector<engine::Vec2> lineCentres;  // the middle of each quad after the panel and the grid
};

Plotted plot(std::vector<std::int64_t> points) {
    BankrollPlot node;
    node.setContentSize({kWidth, kHeight});
    node.setAnchorPoint({0, 0});
    node.setPoints(std::move(points));
    engine::DrawList list;
    node.visit(list, engine::Transform{}, 255);
    Plotted out;
    out.quads = list.items().size();
    for (std::size_t i = 6; i < list.items().size(); ++i) {  // the panel and five grid lines first
        const engine::DrawItem& item = list.items()[i];
        engine::Vec2 sum{0, 0};
        for (int v = 0; v < item.vertexCount; ++v) {
            const engine::Vec2 p = list.vertices()[static_cast<std::size_t>(item.firstVertex + v)].position;
            sum = {sum.x + p.x, sum.y + p.y};
        }
        out.lineCentres.push_back({sum.x / 4, sum.y / 4});
    }
    return out;
}

TEST(BankrollPlot, OneSegmentBetweenEachTwoPointsScaledToTheirRange) {
    const Plotted rising = plot({100, 200, 300});
    ASSERT_EQ(rising.quads, 6u + 2u);
    // Segments centre halfway between their points: a quarter and three quarters up the range.
    const float inner = kHeight - 2 * kPadding;
    EXPECT_NEAR(rising.lineCentres[0].y, kPadding + inner * 0.25f, 0.01f);
    EXPECT_NEAR(rising.lineCentres[1].y, kPadding + inner * 0.75f, 0.01f);
    EXPECT_NEAR(rising.lineCentres[0].x, kPadding + (kWidth - 2 * kPadding) * 0.25f, 0.01f);

    // A flat bankroll is a line across the middle, not a division by nothing.
    const Plotted flat = plot({500, 500, 500, 500});
    ASSERT_EQ(flat.quads, 6u + 3u);
    for (const engine::Vec2& c : flat.lineCentres) {
        EXPECT_NEAR(c.y, kHeight / 2, 0.01f);
    }
    // One point is a dot in the middle; none leaves the panel and its grid.
    const Plotted one = plot({42});
    ASSERT_EQ(one.quads, 7u);
    EXPECT_NEAR(one.lineCentres[0].x, kWidth / 2, 0.01f);
    EXPECT_EQ(plot({}).quads, 6u);
}

TEST(BankrollPlot, TheWholeChipRangeStaysInsideThePanel) {
    const std::int64_t low = std::numeric_limits<std::int64_t>::min();
    const std::int64_t high = std::numeric_limits<std::int64_t>::max();
    BankrollPlot node;
    node.setContentSize({kWidth, kHeight});
    node.setPoints({low, 0, high, low});
    EXPECT_EQ(node.lowest(), low);
    EXPECT_EQ(node.highest(), high);
    const Plotted extreme = plot({low, 0, high, low});
    ASSERT_EQ(extreme.lineCentres.size(), 3u);
    for (const engine::Vec2& c : extreme.lineCentres) {
        EXPECT_GE(c.y, kPadding - 0.01f);
        EXPECT_LE(c.y, kHeight - kPadding + 0.01f);
    }
    EXPECT_NEAR(extreme.lineCentres[1].y, kHeight / 2 + (kHeight - 2 * kPadding) / 4, 0.5f);
}

}  // namespace
