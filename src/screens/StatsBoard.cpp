#include "screens/StatsBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Localisation.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "ui/Popup.h"

namespace {

constexpr float kPlotWidth = 640.0f;
constexpr float kPlotHeight = 270.0f;
constexpr float kPlotPadding = 14.0f;
constexpr float kLineHeight = 44.0f;
constexpr float kNamePoints = 26.0f;
constexpr engine::Color4B kPanel{0, 0, 0, 200};
constexpr engine::Color4B kGrid{255, 255, 255, 45};
constexpr engine::Color4B kBankrollLine{255, 204, 64, 255};
constexpr engine::Color4B kGold{255, 214, 90, 255};

std::uint8_t faded(std::uint8_t alpha, std::uint8_t opacity) {
    return static_cast<std::uint8_t>(alpha * opacity / 255);
}

void addRect(engine::DrawList& list, const engine::Transform& world, engine::Rect rect,
             engine::Color4B color) {
    const engine::Vec2 corners[4] = {
        world.apply({rect.minX(), rect.minY()}), world.apply({rect.maxX(), rect.minY()}),
        world.apply({rect.maxX(), rect.maxY()}), world.apply({rect.minX(), rect.maxY()})};
    const engine::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addQuad(engine::Texture::white().get(), corners, uvs, color);
}

// A line from a to b as a quad of the given width.
void addSegment(engine::DrawList& list, const engine::Transform& world, engine::Vec2 a, engine::Vec2 b,
                float width, engine::Color4B color) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0f) {
        return;
    }
    const engine::Vec2 n{-dy / length * width * 0.5f, dx / length * width * 0.5f};
    const engine::Vec2 corners[4] = {world.apply({a.x - n.x, a.y - n.y}), world.apply({b.x - n.x, b.y - n.y}),
                                     world.apply({b.x + n.x, b.y + n.y}),
                                     world.apply({a.x + n.x, a.y + n.y})};
    const engine::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addQuad(engine::Texture::white().get(), corners, uvs, color);
}

std::string chips(std::int64_t amount) {
    char text[24] = {};
    // The bottom of the range has no positive twin; nobody reaches it, but it must not overflow.
    const std::int64_t magnitude = amount == INT64_MIN ? INT64_MAX : (amount < 0 ? -amount : amount);
    (void)Get_CommaNumber(static_cast<long long>(magnitude), text);
    std::string out(amount < 0 ? 1 : 0, '-');
    out.append(text);
    return out;
}

std::string signedChips(std::int64_t amount) {
    std::string out(amount > 0 ? 1 : 0, '+');
    out.append(chips(amount));
    return out;
}

// "400M": blinds as the lobby's board writes them, so that the top rows fit between the arrows.
std::string units(std::int64_t amount) {
    char text[24] = {};
    (void)Get_UnitNumber(static_cast<long long>(amount), text);
    return text;
}

std::string percent(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", value);
    return text;
}

}  // namespace

std::unique_ptr<engine::Label> statsTextLabel(const std::string& text, float points, engine::Vec2 anchor,
                                              engine::Vec2 position) {
    auto label = engine::Label::createWithSystemFont(text, "Arial", points);
    label->setAnchorPoint(anchor);
    label->setPosition(position.x, position.y);
    return label;
}

// ---- the plot ----

void BankrollPlot::setPoints(std::vector<std::int64_t> points) {
    m_points = std::move(points);
    m_lowest = m_points.empty() ? 0 : *std::min_element(m_points.begin(), m_points.end());
    m_highest = m_points.empty() ? 0 : *std::max_element(m_points.begin(), m_points.end());
}

void BankrollPlot::draw(engine::DrawList& list, const engine::Transform& world, std::uint8_t opacity) {
    const engine::Size size = contentSize();
    addRect(list, world, {0, 0, size.width, size.height},
            {kPanel.r, kPanel.g, kPanel.b, faded(kPanel.a, opacity)});
    const float left = kPlotPadding;
    const float bottom = kPlotPadding;
    const float width = size.width - 2 * kPlotPadding;
    const float height = size.height - 2 * kPlotPadding;
    const engine::Color4B grid{kGrid.r, kGrid.g, kGrid.b, faded(kGrid.a, opacity)};
    for (int i = 0; i <= 4; ++i) {
        const float y = bottom + height * static_cast<float>(i) / 4.0f;
        addRect(list, world, {left, y - 1.0f, width, 2.0f}, grid);
    }
    if (m_points.empty()) {
        return;
    }
    // Chips can be far beyond a float's exact range; the plot only needs where each lies between
    // the lowest and the highest.
    const double range = static_cast<double>(m_highest) - static_cast<double>(m_lowest);
    auto place = [&](std::size_t i) {
        const float x = m_points.size() == 1
                            ? left + width / 2
                            : left + width * static_cast<float>(i) / static_cast<float>(m_points.size() - 1);
        const double share =
            range > 0 ? (static_cast<double>(m_points[i]) - static_cast<double>(m_lowest)) / range : 0.5;
        return engine::Vec2{x, bottom + height * static_cast<float>(share)};
    };
    const engine::Color4B line{kBankrollLine.r, kBankrollLine.g, kBankrollLine.b,
                               faded(kBankrollLine.a, opacity)};
    if (m_points.size() == 1) {
        const engine::Vec2 p = place(0);
        addRect(list, world, {p.x - 3, p.y - 3, 6, 6}, line);
        return;
    }
    engine::Vec2 previous = place(0);
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        const engine::Vec2 next = place(i);
        addSegment(list, world, previous, next, 3.0f, line);
        previous = next;
    }
}

// ---- the board ----

void StatsBoard::buildPlot(engine::Node& screen, const PopupFrame& frame) {
    const float top = frame.top();
    const float centreX = frame.centreX();
    auto plot = std::make_unique<BankrollPlot>();
    plot->setContentSize({kPlotWidth, kPlotHeight});
    plot->setAnchorPoint({0.0f, 0.0f});
    plot->setPosition(frame.ox + 40, top - 142 - kPlotHeight);
    m_plot = screen.addChild(std::move(plot), 1);
    m_plotHigh = screen.addChild(
        statsTextLabel("", 20.0f, {1.0f, 1.0f}, {frame.ox + 40 + kPlotWidth - 8, top - 146}), 2);
    m_plotLow = screen.addChild(
        statsTextLabel("", 20.0f, {1.0f, 0.0f}, {frame.ox + 40 + kPlotWidth - 8, top - 138 - kPlotHeight}),
        2);
    m_plotEmpty = screen.addChild(statsTextLabel(statsText(StatsText::NoHands), 28.0f, {0.5f, 0.5f},
                                                 {centreX, top - 142 - kPlotHeight / 2}),
                                  2);
}

void StatsBoard::buildFigures(engine::Node& screen, const PopupFrame& frame, float selectorY) {
    const float top = frame.top();
    const float centreX = frame.centreX();
    auto selection = statsTextLabel("", 32.0f, {0.5f, 0.5f}, {centreX, selectorY});
    selection->setTextColor(kGold);
    m_selection = screen.addChild(std::move(selection), 2);

    // The figures on a dark panel, names on the left, values on the right.
    const float firstLine = top - 540;
    auto panel = engine::ColorLayer::create(kPanel);
    panel->setContentSize({kPlotWidth, kLineHeight * kLines + 16});
    panel->setPosition(frame.ox + 40, firstLine - kLineHeight * (kLines - 1) - kLineHeight / 2 - 8);
    screen.addChild(std::move(panel), 1);
    const StatsText names[kLines] = {
        StatsText::HandsPlayed, StatsText::HandsWon,   StatsText::NetChips,       StatsText::Vpip,
        StatsText::Pfr,         StatsText::Aggression, StatsText::WentToShowdown, StatsText::WonAtShowdown,
        StatsText::BiggestPot,  StatsText::LongestRun, StatsText::AllinLuck,      StatsText::MiniGamePrizes,
        StatsText::DailyBonuses};
    for (int line = 0; line < kLines; ++line) {
        const float y = firstLine - kLineHeight * static_cast<float>(line);
        screen.addChild(statsTextLabel(statsText(names[line]), kNamePoints, {0.0f, 0.5f}, {frame.ox + 60, y}),
                        2);
        auto value = statsTextLabel("", kNamePoints, {1.0f, 0.5f}, {frame.ox + 40 + kPlotWidth - 20, y});
        value->setTextColor(kGold);
        m_values[static_cast<std::size_t>(line)] = screen.addChild(std::move(value), 2);
    }
}

void StatsBoard::show(const PlayerStats& all, int shownRow) {
    const bool total = shownRow < 0;
    const StatsFigures& f = total ? all.total() : all.row(shownRow);
    if (total) {
        m_selection->setString(statsText(StatsText::AllStakes));
    } else {
        const auto row = static_cast<std::size_t>(shownRow);
        m_selection->setString(std::string(statsText(StatsText::Blinds)) + " " + units(ex_lBetInfo[row][0]) +
                               "/" + units(ex_lBetInfo[row][1]));
    }
    const double wonShare =
        f.hands > 0 ? 100.0 * static_cast<double>(f.handsWon) / static_cast<double>(f.hands) : 0;
    char aggression[16];
    std::snprintf(aggression, sizeof aggression, "%.2f", f.aggressionFactor());
    const std::string values[kLines] = {
        chips(f.hands),
        chips(f.handsWon) + "  (" + percent(wonShare) + ")",
        signedChips(f.net),
        percent(f.vpipPercent()),
        percent(f.pfrPercent()),
        aggression,
        percent(f.wtsdPercent()),
        percent(f.wonAtShowdownPercent()),
        chips(f.biggestPot),
        chips(f.longestRun),
        f.allinHands > 0 ? signedChips(f.allinLuck) : std::string("-"),
        chips(f.miniGamePrizes) + "  (" + chips(f.miniGames) + ")",
        // The bonus game is played in the lobby, at no stakes: only all stakes together count it.
        total ? chips(all.dailyBonusChips()) + "  (" + chips(all.dailyBonuses()) + ")" : std::string("-"),
    };
    for (int line = 0; line < kLines; ++line) {
        m_values[static_cast<std::size_t>(line)]->setString(values[line]);
    }

    const auto& history = all.bankrollHistory();
    m_plot->setPoints(std::vector<std::int64_t>(history.begin(), history.end()));
    const bool empty = history.empty();
    m_plotEmpty->setVisible(empty);
    m_plotHigh->setString(empty ? "" : chips(m_plot->highest()));
    // A flat line needs its level said once.
    m_plotLow->setString(empty || m_plot->lowest() == m_plot->highest() ? "" : chips(m_plot->lowest()));
}
