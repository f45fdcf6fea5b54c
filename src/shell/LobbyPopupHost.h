#pragma once

#include <cstdint>
#include <memory>

#include "app/PopupKind.h"

class EventPopup;
class FinishPopup;
class MainLayer;
class MessagePopup;
class OptionPopup;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A popup the lobby holds: the popup while it is up, and its kind's open flag, which may outlive
// it (the buy-in message's flag stays set for the tail of its own report).
template <class P>
struct HeldPopup {
    P* popup = nullptr;
    std::int8_t open = 0;
    bool waiting = false;  // due, and waiting for the message in sight to be answered
};

// The lobby's popups: the dim layer behind everything the lobby opens, which popup of each kind
// is open, the entry messages, and what each popup's report does. MainLayer is every popup's
// delegate and hands the reports on here; a report from a popup the lobby does not hold removes
// nothing, and the report's common tail runs either way.
class LobbyPopupHost {
public:
    explicit LobbyPopupHost(MainLayer& lobby) : m_lobby(lobby) {}
    LobbyPopupHost(const LobbyPopupHost&) = delete;
    LobbyPopupHost& operator=(const LobbyPopupHost&) = delete;

    // The dim layer, hidden, over everything the lobby built before it.
    void buildBackdrop(engine::Node& lobby);
    [[nodiscard]] engine::Sprite* dimLayer() const { return m_dim; }

    // Opens the popup of a kind other than the shop board, as Popup_Visible asks (a, b: the
    // message popups' button set and message).
    void open(int type, int a, int b);
    // On entry, in a fixed order: free chips received, else the rating request and the buy-in
    // message, one at a time (the buy-in message opens when the rating request is answered).
    void showEntryMessages();
    // Whether any popup's open flag is set, or the flag of one kind.
    [[nodiscard]] bool anyOpen() const;
    [[nodiscard]] bool isOpen(PopupKind kind) const;

    void OptionPopupClose(OptionPopup* popup);
    void FinishPopupClose(FinishPopup* popup);
    void MessagePopupClose(MessagePopup* popup);
    void MessagePopupYes(MessagePopup* popup);
    void MessagePopupNo(MessagePopup* popup);
    void EventBuyMoney(EventPopup* popup);
    void EventPopupClose(EventPopup* popup);

    [[nodiscard]] FinishPopup* quitPopup() const { return m_quit.popup; }
    [[nodiscard]] OptionPopup* optionsPopup() const { return m_options.popup; }
    [[nodiscard]] MessagePopup* freeChipsPopup() const { return m_freeChips.popup; }
    [[nodiscard]] MessagePopup* buyInPopup() const { return m_buyIn.popup; }
    [[nodiscard]] MessagePopup* ratingPopup() const { return m_rating.popup; }
    [[nodiscard]] EventPopup* offerPopup() const { return m_offer.popup; }

private:
    void openQuitPopup();
    void openOptionsPopup();
    void openOffer();
    // A message popup of the given kind; its pointer and flag are the kind's own.
    void openMessagePopup(int type, int buttonSet, int message, int fontSize);
    // The common tail of a report: no popup kind recorded, and the lobby gets its menus back
    // unless something else of its own is still open.
    void restoreLobby();
    // Opens the buy-in message that waited behind the rating request; false when none waits.
    bool openWaitingBuyIn();
    // Adds the popup over the lobby and holds it as its kind's; a popup that could not be built
    // leaves nothing recorded as open.
    template <class P>
    void hold(HeldPopup<P>& held, std::unique_ptr<P> popup);
    // Takes the offer down when it is the one the lobby holds; false for any other.
    bool takeDownOffer(EventPopup* popup);
    // The free-chips or buy-in message, when it is the one reporting, comes down (the buy-in
    // message's music starts again).
    void takeDownEntryMessage(MessagePopup* popup);
    // Removes a popup the lobby holds, with its actions and timers.
    void removePopup(engine::Node* popup);

    MainLayer& m_lobby;
    engine::Sprite* m_dim = nullptr;
    HeldPopup<FinishPopup> m_quit;
    HeldPopup<OptionPopup> m_options;
    HeldPopup<MessagePopup> m_freeChips;
    HeldPopup<MessagePopup> m_buyIn;
    HeldPopup<MessagePopup> m_rating;
    HeldPopup<EventPopup> m_offer;
};
