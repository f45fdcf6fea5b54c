#pragma once

#include <functional>
#include <memory>

#include "engine/Scene.h"
#include "screens/OptionsPage.h"
#include "screens/PopupDelegates.h"

class AidsPanel;
namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The way from the options to the privacy review, for a player who has agreed.
struct PrivacyLink {
    // The player has agreed to the privacy terms: the Privacy button is offered.
    bool shown = false;
    // The host's switch to the consent review (it clears the popup kind and leaves; the popup goes
    // with the old screen). Without it the button does nothing.
    std::function<void()> open;
};

// The options: sound on and off (heard and saved at once), the store's review page, the maker's
// video channel or social page in turn, the rules page of the player's language, the player's id
// (handed to the host), the version, for a player who agreed the privacy review, and "more
// settings", a second page with the player's aids (AidsPanel) that turns in place. Opened by
// the lobby as its popup kind 3; reports only OptionPopupClose. The host adds it at kZPopup.
// The first page's pictures and buttons are its OptionsPage; it answers their presses.
class OptionPopup : public engine::Layer {
public:
    static constexpr int kTagClose = 3;
    static constexpr int kTagSoundOn = 5;   // shown while the sound is on: turns it off
    static constexpr int kTagSoundOff = 6;  // shown while the sound is off: turns it on
    static constexpr int kTagReview = 9;
    static constexpr int kTagSocial = 10;  // the video channel or the social page, one shown
    static constexpr int kTagRules = 11;
    static constexpr int kTagUserId = 12;
    static constexpr int kTagPrivacy = 19;
    static constexpr int kTagAids = 20;

    // Null when it cannot be built.
    [[nodiscard]] static std::unique_ptr<OptionPopup> create(OptionPopupDelegate* delegate,
                                                             PrivacyLink privacy = {});

    // Once on the running screen the sound buttons show the setting as it is then.
    void onEnter() override;

    // Reports to the delegate as Close would.
    void OptionPopupClose();
    // The host's back key: the aids page goes back to the options, the options close.
    void back();
    // The aids page, turned to and back. closeAidsPanel is false when the page was not open.
    void openAidsPanel();
    bool closeAidsPanel();

    void Callback_OptionMenu_Touched(engine::MenuItemImage* button);

    // ---- what tests and the screenshots look at ----
    [[nodiscard]] engine::Menu* menu() const { return m_page.menu(); }
    [[nodiscard]] const OptionsPage& page() const { return m_page; }
    [[nodiscard]] AidsPanel* aidsPanel() const { return m_aidsPanel; }

private:
    bool init(OptionPopupDelegate* delegate, PrivacyLink privacy);
    void setSound(bool on);

    OptionPopupDelegate* m_delegate = nullptr;  // the host; outlives its child popup
    PrivacyLink m_privacyLink;
    OptionsPage m_page;
    AidsPanel* m_aidsPanel = nullptr;  // the second page while it is open
};
