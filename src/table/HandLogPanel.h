#pragma once

#include <cstddef>
#include <memory>

#include "engine/Node.h"
#include "table/HandLog.h"

namespace engine {
class Label;
class ListView;
class Menu;
}  // namespace engine
class HandLogPanelList;
class HandLogPanelReplay;

// Tags of the hand log panel's buttons.
inline constexpr int kLogClose = 0;
inline constexpr int kLogStepBack = 1;
inline constexpr int kLogAutoPlay = 2;
inline constexpr int kLogStepForward = 3;

// The table's hand log: a panel over the table listing the log's hands, newest first, and the
// replay of a chosen hand on a small table. It never stops the table; the hand in play goes on
// behind it, and a hand finished meanwhile joins the open list. Placed at the visible area's
// bottom-left corner; its contents are laid out in design units from the top. It holds the frame,
// the title and the buttons; the list (HandLogPanelList) and the replay (HandLogPanelReplay) are
// child parts with their own state. The table screen builds it when the log is first opened.
class HandLogPanel : public engine::Node {
public:
    explicit HandLogPanel(const HandLog& log);
    ~HandLogPanel() override;
    [[nodiscard]] static std::unique_ptr<HandLogPanel> create(const HandLog& log);

    // Opens the list; a panel that stepped aside comes back as it was instead.
    void open();
    void close();
    [[nodiscard]] bool isOpen() const { return isVisible(); }
    // The player's turn: an open panel goes out of the way, keeping its list and replay as they
    // are, and comes back so after his action. A closed panel stays closed.
    void stepAside();
    void comeBack();
    // The replay of the entry at index (newest first); false when there is none.
    bool openReplay(std::size_t index);
    void closeReplay();
    [[nodiscard]] bool isReplayOpen() const;
    // The back key: closes the replay, else the panel. False when the panel was closed.
    bool back();

    void stepForward();
    void stepBack();
    void setAutoPlay(bool on);
    [[nodiscard]] bool autoPlay() const;
    [[nodiscard]] std::size_t step() const;
    [[nodiscard]] std::size_t stepCount() const;
    [[nodiscard]] const ReplayStep* currentStep() const;
    // The replayed hand; null when no replay is open.
    [[nodiscard]] const HandLogEntry* replayedHand() const;

    [[nodiscard]] engine::ListView* list() const;
    [[nodiscard]] engine::Menu* menu() const { return m_menu; }
    [[nodiscard]] engine::Label* verifiedText() const;
    [[nodiscard]] engine::Label* captionText() const;
    [[nodiscard]] engine::Label* luckText() const;
    [[nodiscard]] engine::Label* potText() const;

private:
    void build();
    void buildMenu();
    // The step and play buttons are there only with a replay open.
    void showReplayButtons(bool shown);
    void onButton(int tag);

    const HandLog& m_log;
    engine::Label* m_title = nullptr;
    engine::Menu* m_menu = nullptr;
    HandLogPanelList* m_list = nullptr;
    HandLogPanelReplay* m_replay = nullptr;
    bool m_aside = false;  // open, but out of the way of the player's turn
};
