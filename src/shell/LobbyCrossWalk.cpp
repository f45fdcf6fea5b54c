#include "shell/LobbyCrossWalk.h"

#include <json/json.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/CacheFile.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "host/CrossCalls.h"
#include "host/HostCalls.h"
#include "promo/CrossManager.h"
#include "shell/MainLayer.h"

namespace {

constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;
constexpr int kMarketKind = 4;

std::string showRecord(const std::string& package) {
    Json::Value entry(Json::objectValue);
    entry["key"] = "cross_show";
    entry["value"] = 1;
    entry["package"] = package;
    Json::Value record(Json::objectValue);
    record["params"] = Json::Value(Json::arrayValue);
    record["params"].append(entry);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "   ";
    return Json::writeString(writer, record);
}

}  // namespace

engine::Menu* LobbyCrossWalk::picture() const {
    return dynamic_cast<engine::Menu*>(m_lobby.childByTag(kLobbyCrossTag));
}

bool LobbyCrossWalk::CheckPopupProcess() {
    CrossManager* cross = m_cross;
    for (;;) {
        if (m_lobby.childByTag(kLobbyCrossTag) != nullptr) {
            m_lobby.removeChildByTag(kLobbyCrossTag, true);
        }
        if (m_closeMenu != nullptr) {
            m_closeMenu->setVisible(false);
            m_closeMenu->setEnabled(false);
        }
        m_bCrossOpen = 0;

        if (cross == nullptr || !cross->getCrossOn()) {
            // The lobby gets its menus back unless something else of its own is open.
            m_lobby.Popup_Disable();
            doMiddleAdOff();
            if (cross != nullptr) {
                cross->setCrossCDNEnable(false);
            }
            return false;
        }
        const int count = cross->getCrossCnt();
        const int index = cross->getCrossIndex();
        // The store is filled outside the game: an index outside the list, or a list that is
        // empty or implausibly long, ends the walk instead of running it past its end.
        if (count <= 0 || count > kMaxCrossCount || index < 0 || index >= count) {
            engine::logLine("lobby: the promotion list (" + std::to_string(index) + " of " +
                            std::to_string(count) + ") is damaged; promotions off");
            cross->setCrossCDNEnable(false);
            continue;
        }
        doAdOff();
        const std::string address = cross->getCrossUrl(index);
        const std::string package = cross->getCrossPackage(index);
        // A name that is not a plain file name of the writable directory counts as no file.
        const std::string file = engine::cacheFileFor(engine::writablePath(), address);
        const int next = index + 1;
        const bool shown = !file.empty() && engine::isRegularFile(file) && showCrossPicture(file);
        cross->setCrossIndex(next);
        if (next >= count) {
            cross->setCrossOn(false);
        }
        if (shown) {
            cross_sendAnalytics("show_noti_cross", showRecord(package));
            return true;
        }
        // Not on disk yet (or no picture): the next one.
    }
}

bool LobbyCrossWalk::showCrossPicture(const std::string& file) {
    // A poster fills the screen, so one claiming more than twice the screen is refused from its
    // header: the decode here is never larger than that.
    engine::DecodedImage decoded = engine::loadImageFileWithin(file, engine::kFeedScreenBudget);
    if (!decoded.image) {
        // A damaged picture would be skipped at every start: the promotions delete it when they
        // fetched it, so that they fetch it again; any other file of that name stays.
        engine::logLine("lobby: promotion picture " + engine::lastPathComponent(file) + " " +
                        decoded.problem);
        if (m_cross != nullptr) {
            (void)m_cross->removeBrokenPicture(file);
        }
        return false;
    }
    auto picture = engine::MenuItemImage::createWithTextures(std::make_shared<engine::Texture>(
        std::move(*decoded.image), file,
        [file] { return engine::loadImageFile(file, engine::kFeedScreenBudget); }));
    const engine::Size size = picture->contentSize();
    const float scale = std::min(kDesignHeight / size.height, kDesignWidth / size.width);
    picture->setScale(scale);
    picture->setPosition(360.0f, 640.0f);
    auto menu = engine::Menu::create();
    menu->addItem(std::move(picture));
    menu->setCallback([this](engine::MenuItemImage* item) { Callback_MenuClickCross(item); });
    m_lobby.addChild(std::move(menu), kZCrossPicture, kLobbyCrossTag);

    const float scaledWidth = size.width * scale;
    const float scaledHeight = size.height * scale;
    if (m_closeMenu == nullptr) {
        auto closeMenu = engine::Menu::create();
        auto close = engine::MenuItemImage::create("common/Cross_Close.webp");
        const engine::Size button = close->contentSize();
        close->setPosition((kDesignWidth + scaledWidth - button.width) / 2,
                           (kDesignHeight + scaledHeight - button.height) / 2);
        closeMenu->addItem(std::move(close));
        closeMenu->setCallback([this](engine::MenuItemImage* item) { Callback_MenuCloseCross(item); });
        m_closeMenu = m_lobby.addChild(std::move(closeMenu), kZCrossClose);
    }
    m_closeMenu->setVisible(true);
    m_closeMenu->setEnabled(true);
    m_lobby.popups().dimLayer()->setVisible(true);
    m_bCrossOpen = 1;
    m_lobby.bars().setEnabled(false);
    return true;
}

void LobbyCrossWalk::Callback_MenuClickCross(engine::MenuItemImage* button) {
    (void)button;
    if (!m_lobby.hasLeft() && m_bCrossOpen != 0) {
        Cross_OK();
    }
}

void LobbyCrossWalk::Callback_MenuCloseCross(engine::MenuItemImage* button) {
    (void)button;
    if (!m_lobby.hasLeft() && m_bCrossOpen != 0) {
        (void)CheckPopupProcess();
    }
}

void LobbyCrossWalk::Cross_OK() {
    CrossManager* cross = m_cross;
    if (cross == nullptr) {
        return;
    }
    const std::string package = cross->getCrossPackage(cross->getCrossIndex() - 1);
    (void)CheckPopupProcess();
    cross_goMarketApp(kMarketKind, package);
}

void LobbyCrossWalk::Cross_Close() {}
