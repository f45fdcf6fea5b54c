#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

class PlayerStats;
struct PopupFrame;
namespace engine {
class Label;
}  // namespace engine

// A label of the statistics screen: the system font "Arial", anchored at anchor, placed at position.
[[nodiscard]] std::unique_ptr<engine::Label> statsTextLabel(const std::string& text, float points,
                                                            engine::Vec2 anchor, engine::Vec2 position);

// A line plot of the bankroll, drawn with plain coloured quads in its content size: a dark panel,
// four grid lines and one segment between each two points, scaled to the points' own range.
class BankrollPlot : public engine::Node {
public:
    void setPoints(std::vector<std::int64_t> points);
    [[nodiscard]] const std::vector<std::int64_t>& points() const { return m_points; }
    // The lowest and highest point (0 and 0 without points).
    [[nodiscard]] std::int64_t lowest() const { return m_lowest; }
    [[nodiscard]] std::int64_t highest() const { return m_highest; }

protected:
    void draw(engine::DrawList& list, const engine::Transform& world, std::uint8_t opacity) override;

private:
    std::vector<std::int64_t> m_points;  // oldest first
    std::int64_t m_lowest = 0;
    std::int64_t m_highest = 0;
};

// The statistics screen's figures: the bankroll plot with its highest and lowest marks, the name
// of the stakes shown and the figure lines, names on the left and values on the right. StatsLayer
// builds it into itself and says which stakes to show.
class StatsBoard {
public:
    // The figure lines, top to bottom.
    static constexpr int kLines = 13;

    // The plot and its marks under the caption; then, once the screen's menu is built, the
    // figures below the stakes selector at selectorY.
    void buildPlot(engine::Node& screen, const PopupFrame& frame);
    void buildFigures(engine::Node& screen, const PopupFrame& frame, float selectorY);
    // The figures of all stakes (row -1) or of one stakes row, and the bankroll plot.
    void show(const PlayerStats& stats, int row);

    [[nodiscard]] BankrollPlot* plot() const { return m_plot; }
    [[nodiscard]] engine::Label* selectionLabel() const { return m_selection; }
    [[nodiscard]] engine::Label* valueLabel(int line) const {
        return m_values[static_cast<std::size_t>(line)];
    }

private:
    BankrollPlot* m_plot = nullptr;
    engine::Label* m_plotHigh = nullptr;
    engine::Label* m_plotLow = nullptr;
    engine::Label* m_plotEmpty = nullptr;
    engine::Label* m_selection = nullptr;
    std::array<engine::Label*, kLines> m_values{};
};
