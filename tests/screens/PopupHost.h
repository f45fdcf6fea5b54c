#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/PlayerState.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "screens/EventPopup.h"
#include "screens/FinishPopup.h"
#include "screens/MessagePopup.h"
#include "screens/OptionPopup.h"
#include "screens/ShopPopup.h"
#include "ui/Popup.h"

namespace testsupport {

// A host screen that keeps the popup protocol as the lobby does: opening sets the popup kind,
// switches its own button off and shows the backdrop; a report from the popup it holds removes
// it and restores everything. It writes down every report, and every press of its own button.
class PopupHost : public engine::Layer,
                  public MessagePopupDelegate,
                  public FinishPopupDelegate,
                  public OptionPopupDelegate,
                  public ShopPopupDelegate,
                  public EventPopupDelegate {
public:
    // Where the host's own button sits: on screen beside the popup's panel, clear of its buttons.
    static constexpr engine::Vec2 kOwnButtonAt{360.0f, 1150.0f};
    static constexpr int kKind = 4;

    PopupHost() {
        backdrop = addChild(createPopupBackdrop(), kZPopupBackdrop);
        auto menu = engine::Menu::create();
        auto button = engine::MenuItemImage::create("common/Ok.webp");
        button->setPosition(kOwnButtonAt);
        (void)menu->addItem(std::move(button), 0, 0);
        menu->setCallback([this](engine::MenuItemImage*) { ++ownPresses; });
        ownMenu = addChild(std::move(menu), 1);
    }

    template <class Popup>
    Popup* open(std::unique_ptr<Popup> popup) {
        ex_cPopupType = kKind;
        ownMenu->setEnabled(false);
        backdrop->setVisible(true);
        Popup* shown = addChild(std::move(popup), kZPopup);
        held = shown;
        return shown;
    }

    void MessagePopupClose(MessagePopup* popup) override { report("MessagePopupClose", popup); }
    void MessagePopupYes(MessagePopup* popup) override { report("MessagePopupYes", popup); }
    void MessagePopupNo(MessagePopup* popup) override { report("MessagePopupNo", popup); }
    void FinishPopupClose(FinishPopup* popup) override { report("FinishPopupClose", popup); }
    void OptionPopupClose(OptionPopup* popup) override { report("OptionPopupClose", popup); }
    void ShopBuyMoney(ShopPopup* popup) override { report("ShopBuyMoney", popup); }
    void ShopPopupClose(ShopPopup* popup) override { report("ShopPopupClose", popup); }
    void EventBuyMoney(EventPopup* popup) override { report("EventBuyMoney", popup); }
    void EventPopupClose(EventPopup* popup) override { report("EventPopupClose", popup); }

    std::vector<std::string> reports;
    // Called at each report, before the popup is taken down: what the world looked like then.
    std::function<void()> onReport;
    int ownPresses = 0;
    engine::Node* held = nullptr;
    engine::Sprite* backdrop = nullptr;
    engine::Menu* ownMenu = nullptr;

private:
    void report(const std::string& what, engine::Node* popup) {
        reports.push_back(what);
        if (onReport) {
            onReport();
        }
        if (popup != held) {
            return;
        }
        removeChild(popup);
        held = nullptr;
        ex_cPopupType = 0;
        ownMenu->setEnabled(true);
        backdrop->setVisible(false);
    }
};

// A PopupHost running on the fixture's director.
class PopupHostFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        auto layer = std::make_unique<PopupHost>();
        host = layer.get();
        director.runScene(engine::Scene::createWith(std::move(layer)));
        frames(1);
    }
    PopupHost* host = nullptr;
};

}  // namespace testsupport
