#include "screens/StatsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "app/Localisation.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "app/PlayerStats.h"
#include "app/Sound.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TouchListener.h"
#include "screens/MessagePopup.h"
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

std::unique_ptr<engine::Label> textLabel(const std::string& text, float points, engine::Vec2 anchor,
                                         engine::Vec2 position) {
    auto label = engine::Label::createWithSystemFont(text, "Arial", points);
    label->setAnchorPoint(anchor);
    label->setPosition(position.x, position.y);
    return label;
}

}  // namespace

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

// ---- the screen ----

StatsLayer::StatsLayer(StatsServices services) : m_services(std::move(services)) { build(); }

StatsLayer::~StatsLayer() {
    if (ex_cPopupType == kPopupResetStats) {
        ex_cPopupType = kPopupNone;
    }
}

std::unique_ptr<engine::Scene> StatsLayer::createScene(StatsServices services) {
    return engine::Scene::createWith(std::make_unique<StatsLayer>(std::move(services)));
}

PlayerStats& StatsLayer::stats() const {
    return m_services.stats != nullptr ? *m_services.stats : playerStats();
}

void StatsLayer::build() {
    const PopupFrame frame = currentPopupFrame();
    const float top = frame.top();
    const float centreX = frame.centreX();

    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(centreX, frame.centreY());
    addChild(std::move(background), 0);

    auto title = textLabel(statsText(StatsText::Title), 44.0f, {0.5f, 0.5f}, {centreX, top - 58});
    title->enableOutline({60, 30, 0, 255}, 2.0f);
    addChild(std::move(title), 2);
    addChild(textLabel(statsText(StatsText::BankrollPlot), 24.0f, {0.0f, 0.5f}, {frame.ox + 40, top - 122}),
             2);

    auto plot = std::make_unique<BankrollPlot>();
    plot->setContentSize({kPlotWidth, kPlotHeight});
    plot->setAnchorPoint({0.0f, 0.0f});
    plot->setPosition(frame.ox + 40, top - 142 - kPlotHeight);
    m_plot = addChild(std::move(plot), 1);
    m_plotHigh = addChild(textLabel("", 20.0f, {1.0f, 1.0f}, {frame.ox + 40 + kPlotWidth - 8, top - 146}), 2);
    m_plotLow = addChild(
        textLabel("", 20.0f, {1.0f, 0.0f}, {frame.ox + 40 + kPlotWidth - 8, top - 138 - kPlotHeight}), 2);
    m_plotEmpty = addChild(
        textLabel(statsText(StatsText::NoHands), 28.0f, {0.5f, 0.5f}, {centreX, top - 142 - kPlotHeight / 2}),
        2);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto back = engine::MenuItemImage::create("title/TopBack00.webp", "title/TopBack01.webp");
    back->setPosition(frame.ox + 58, top - 58);
    (void)menu->addItem(std::move(back), 0, kTagBack);
    const float selectorY = top - 470;
    for (const auto& [tag, x, arrow] :
         {std::tuple{kTagPrevious, frame.ox + 82, "<"}, std::tuple{kTagNext, frame.ox + frame.w - 82, ">"}}) {
        auto button = createPopupButton("stats/Step.webp", tag, {x, selectorY});
        const engine::Size size = button->contentSize();
        auto label = textLabel(arrow, 44.0f, {0.5f, 0.5f}, {size.width / 2, size.height / 2});
        button->addChild(std::move(label), 1);
        (void)menu->addItem(std::move(button), 0, tag);
    }
    auto reset = createPopupButton("stats/Button.webp", kTagReset, {centreX, frame.oy + 70});
    const engine::Size resetSize = reset->contentSize();
    auto resetText = textLabel(statsText(StatsText::Reset), 30.0f, {0.5f, 0.5f},
                               {resetSize.width / 2, resetSize.height / 2});
    resetText->enableOutline({90, 0, 0, 255}, 2.0f);
    // Some languages' word is longer than the button: it is made to fit, not cut.
    const float roomForText = resetSize.width - 36.0f;
    if (const float textWidth = resetText->contentSize().width; textWidth > roomForText) {
        resetText->setScale(roomForText / textWidth);
    }
    reset->addChild(std::move(resetText), 1);
    (void)menu->addItem(std::move(reset), 0, kTagReset);
    menu->setCallback([this](engine::MenuItemImage* button) { Callback_StatsMenu_Touched(button); });
    m_menu = addChild(std::move(menu), 1);

    auto selection = textLabel("", 32.0f, {0.5f, 0.5f}, {centreX, selectorY});
    selection->setTextColor(kGold);
    m_selection = addChild(std::move(selection), 2);

    // The figures on a dark panel, names on the left, values on the right.
    const float firstLine = top - 540;
    auto panel = engine::ColorLayer::create(kPanel);
    panel->setContentSize({kPlotWidth, kLineHeight * kLines + 16});
    panel->setPosition(frame.ox + 40, firstLine - kLineHeight * (kLines - 1) - kLineHeight / 2 - 8);
    addChild(std::move(panel), 1);
    const StatsText names[kLines] = {
        StatsText::HandsPlayed, StatsText::HandsWon,   StatsText::NetChips,       StatsText::Vpip,
        StatsText::Pfr,         StatsText::Aggression, StatsText::WentToShowdown, StatsText::WonAtShowdown,
        StatsText::BiggestPot,  StatsText::LongestRun, StatsText::AllinLuck,      StatsText::MiniGamePrizes,
        StatsText::DailyBonuses};
    for (int line = 0; line < kLines; ++line) {
        const float y = firstLine - kLineHeight * static_cast<float>(line);
        addChild(textLabel(statsText(names[line]), kNamePoints, {0.0f, 0.5f}, {frame.ox + 60, y}), 2);
        auto value = textLabel("", kNamePoints, {1.0f, 0.5f}, {frame.ox + 40 + kPlotWidth - 20, y});
        value->setTextColor(kGold);
        m_values[static_cast<std::size_t>(line)] = addChild(std::move(value), 2);
    }

    m_backdrop = addChild(createPopupBackdrop(), kZPopupBackdrop);
    showFigures();
}

void StatsLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_keyListener != nullptr || m_left) {
        return;
    }
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    m_keyListener = addKeyListener(std::move(keys));
}

void StatsLayer::showFigures() {
    const PlayerStats& all = stats();
    const bool total = m_shownRow < 0;
    const StatsFigures& f = total ? all.total() : all.row(m_shownRow);
    if (total) {
        m_selection->setString(statsText(StatsText::AllStakes));
    } else {
        const auto row = static_cast<std::size_t>(m_shownRow);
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

void StatsLayer::step(int direction) {
    // All stakes first, then every row played, lowest stakes first; the arrows go round.
    std::vector<int> choices{-1};
    const std::vector<int> rows = stats().playedRows();
    choices.insert(choices.end(), rows.begin(), rows.end());
    const auto at = std::find(choices.begin(), choices.end(), m_shownRow);
    const int index = at == choices.end() ? 0 : static_cast<int>(at - choices.begin());
    const int count = static_cast<int>(choices.size());
    m_shownRow = choices[static_cast<std::size_t>(((index + direction) % count + count) % count)];
    showFigures();
}

void StatsLayer::Callback_StatsMenu_Touched(engine::MenuItemImage* button) {
    if (m_left || m_pResetPopup != nullptr) {
        return;
    }
    playEffect("sound/button.ogg");
    switch (button->tag()) {
        case kTagBack:
            leave();
            break;
        case kTagPrevious:
            step(-1);
            break;
        case kTagNext:
            step(1);
            break;
        case kTagReset:
            openResetQuestion();
            break;
        default:
            break;
    }
}

void StatsLayer::openResetQuestion() {
    std::unique_ptr<MessagePopup> popup = MessagePopup::createWithText(
        this, MessagePopup::kButtonsYesNo, statsText(StatsText::ResetQuestion), 32);
    if (popup == nullptr) {
        return;
    }
    m_menu->setEnabled(false);
    m_backdrop->setVisible(true);
    ex_cPopupType = kPopupResetStats;
    m_pResetPopup = addChild(std::move(popup), kZPopup);
}

void StatsLayer::closeResetQuestion() {
    if (m_pResetPopup == nullptr) {
        return;
    }
    removeChild(m_pResetPopup);
    m_pResetPopup = nullptr;
    m_backdrop->setVisible(false);
    m_menu->setEnabled(true);
    ex_cPopupType = kPopupNone;
}

void StatsLayer::MessagePopupYes(MessagePopup* popup) {
    if (popup != m_pResetPopup || popup == nullptr) {
        return;
    }
    closeResetQuestion();
    stats().reset();
    m_shownRow = -1;
    showFigures();
}

void StatsLayer::MessagePopupNo(MessagePopup* popup) {
    if (popup == m_pResetPopup) {
        closeResetQuestion();
    }
}

void StatsLayer::MessagePopupClose(MessagePopup* popup) { MessagePopupNo(popup); }

void StatsLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || m_left) {
        return;
    }
    if (m_pResetPopup != nullptr) {
        closeResetQuestion();
        return;
    }
    leave();
}

void StatsLayer::leave() {
    if (!m_services.nextScreen) {
        return;
    }
    m_left = true;
    if (m_keyListener != nullptr) {
        removeListener(m_keyListener);
        m_keyListener = nullptr;
    }
    m_menu->setEnabled(false);
    if (engine::Director* director = engine::Director::current(); director != nullptr) {
        director->replaceScene(m_services.nextScreen);
    }
}
