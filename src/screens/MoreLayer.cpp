#include "screens/MoreLayer.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "host/HostCalls.h"

namespace {

// The icon grid of each layout, in fractions of the screen.
struct Grid {
    int columns;
    int rows;
    float baseX, baseY;
    float stepX, stepY;
    float marginX, marginY;  // of the maker-page and start buttons
};
constexpr std::array<Grid, 2> kGrids = {{
    {6, 2, 0.03f, 0.25f, 0.159f, 0.285f, 0.03f, 0.027f},
    {3, 4, 0.047f, 0.164f, 0.328f, 0.179f, 0.047f, 0.02f},
}};

constexpr engine::Color3B kIconPressedTint{125, 147, 185};
constexpr std::uint8_t kInstalledOpacity = 75;

// A picture that did not load has no size; it must not divide the screen by zero.
float fit(float screen, float picture) { return picture > 0.0f ? screen / picture : 1.0f; }

}  // namespace

MoreLayer::MoreLayer(MoreManager& manager, MoreRoutes routes) : m_routes(std::move(routes)) { (void)manager; }

std::unique_ptr<engine::Scene> MoreLayer::createScene(MoreManager& manager, MoreRoutes routes) {
    if (!manager.isReady()) {
        return nullptr;
    }
    auto layer = std::make_unique<MoreLayer>(manager, std::move(routes));
    if (!layer->build(manager)) {
        return nullptr;
    }
    return engine::Scene::createWith(std::move(layer));
}

bool MoreLayer::build(MoreManager& manager) {
    doAdOff();
    _IconInfo games[kMoreIconCount];
    _MoreEtcImgInfo images;
    manager.getIconlist(games, images);
    std::copy(std::begin(games), std::end(games), m_icons.begin());
    const Grid& grid = kGrids[manager.layout() != 0 ? 1 : 0];

    const engine::Director* director = engine::Director::current();
    const engine::Size size = director != nullptr ? director->visibleSize() : engine::kDesignSize;
    const float w = size.width;
    const float h = size.height;

    // Every picture was decoded off the main thread when it was put in place: the screen reads no
    // file, so opening it never waits on a decode.
    auto background = engine::Sprite::createWithTexture(images.pictures[kMoreSlotBackground]);
    if (!background->hasPicture()) {
        return false;
    }
    const float scaleX = fit(w, background->contentSize().width);
    const float scaleY = fit(h, background->contentSize().height);
    background->setPosition(w / 2, h / 2);
    background->setScaleX(scaleX);
    background->setScaleY(scaleY);
    m_scale = std::min(scaleX, scaleY);
    m_background = addChild(std::move(background));
    const float s = m_scale;

    for (int c = 0; c < grid.columns; ++c) {
        for (int r = 0; r < grid.rows; ++r) {
            const int entry = r + c * grid.rows;
            const _IconInfo& game = m_icons[static_cast<std::size_t>(entry)];
            auto back = engine::Sprite::createWithTexture(images.pictures[kMoreSlotIconBack]);
            const engine::Size backSize = back->contentSize();
            back->setScale(s);
            back->setPosition(
                w * grid.baseX + w * grid.stepX * static_cast<float>(c) + s * backSize.width / 2,
                h * grid.baseY + h * grid.stepY * static_cast<float>(r) + s * backSize.height / 2);

            // Without its picture (none decoded) the icon is shown missing, and can still be tapped.
            auto icon = engine::MenuItemImage::createWithTextures(game.picture, game.picture);
            if (engine::Sprite* pressed = icon->pressedSprite()) {
                pressed->setColor(kIconPressedTint);
            }
            icon->setAnchorPoint({0.5f, 1.0f});
            icon->setPosition(backSize.width / 2, backSize.height);
            icon->setTag(entry);
            // The entry lives in this screen, as long as the button can be tapped.
            icon->setUserData(&m_icons[static_cast<std::size_t>(entry)]);
            if (game.state == 1) {
                // The icon is dimmed, its badge is not.
                for (engine::Sprite* picture : {icon->normalSprite(), icon->pressedSprite()}) {
                    if (picture != nullptr) {
                        picture->setOpacity(kInstalledOpacity);
                    }
                }
                auto badge = engine::Sprite::createWithTexture(images.pictures[kMoreSlotInstalledBadge]);
                badge->setAnchorPoint({0.5f, 0.0f});
                badge->setPosition(icon->contentSize().width / 2, 0);
                icon->addChild(std::move(badge), 1);
            }
            auto menu = engine::Menu::create();
            menu->setPosition(0, 0);
            m_iconButtons[static_cast<std::size_t>(entry)] = menu->addItem(std::move(icon), 0, entry);
            menu->setCallback([this](engine::MenuItemImage* item) { Callback_MoreListClick(item); });
            back->addChild(std::move(menu));
            addChild(std::move(back), 1);
        }
    }

    auto buttons = engine::Menu::create();
    buttons->setPosition(0, 0);
    auto close = engine::MenuItemImage::createWithTextures(images.pictures[kMoreSlotClose]);
    close->setScale(s);
    close->setAnchorPoint({1.0f, 1.0f});
    close->setPosition(w, h);
    buttons->addItem(std::move(close), 0, kTagClose);
    auto maker = engine::MenuItemImage::createWithTextures(images.pictures[kMoreSlotMakerPage]);
    maker->setScale(s);
    maker->setAnchorPoint({0.0f, 0.0f});
    maker->setPosition(w * grid.marginX, h * grid.marginY);
    buttons->addItem(std::move(maker), 0, kTagMakerPage);
    auto start = engine::MenuItemImage::createWithTextures(images.pictures[kMoreSlotStart]);
    start->setScale(s);
    start->setAnchorPoint({1.0f, 0.0f});
    start->setPosition(w - w * grid.marginX, h * grid.marginY);
    start->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.35, 1.03f * s), engine::DelayTime::create(0.01),
                                 engine::ScaleTo::create(0.35, s))));
    buttons->addItem(std::move(start), 0, kTagStart);
    buttons->setCallback([this](engine::MenuItemImage* item) { Callback_MoreBtnClick(item); });
    m_menu = addChild(std::move(buttons), 2);

    // Nothing under this screen may take a touch.
    auto touches = std::make_unique<engine::TouchListener>();
    touches->setSwallowTouches(true);
    touches->onBegan = [](const engine::Touch&) { return true; };
    touches->onMoved = [](const engine::Touch&) {};
    touches->onEnded = [](const engine::Touch&) {};
    addTouchListener(std::move(touches));
    auto keys = std::make_unique<engine::KeyListener>();
    keys->onReleased = [this](engine::KeyCode key) { onMoreKeyReleased(key); };
    addKeyListener(std::move(keys));
    return true;
}

void MoreLayer::Callback_MoreListClick(engine::MenuItemImage* icon) {
    if (m_left || icon == nullptr) {
        return;
    }
    const auto* game = static_cast<const _IconInfo*>(icon->userData());
    if (game != nullptr && !game->package.empty()) {
        doGameCall(game->package.c_str());
    }
}

void MoreLayer::Callback_MoreBtnClick(engine::MenuItemImage* button) {
    if (m_left || button == nullptr) {
        return;
    }
    switch (button->tag()) {
        case kTagClose:
        case kTagStart:
            backToLobby();
            break;
        case kTagMakerPage:
            doHomepageCall();
            break;
        default:
            break;
    }
}

void MoreLayer::onMoreKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) {
        backToLobby();
    }
}

void MoreLayer::backToLobby() {
    if (m_left || !m_routes.openLobby) {
        return;
    }
    m_left = true;
    if (engine::Director* director = engine::Director::current()) {
        director->replaceScene(m_routes.openLobby);
    }
}
