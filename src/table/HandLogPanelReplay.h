#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "table/HandLog.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The hand log panel's replay of one hand on a small table: the seats around it, the board, the
// pot and a caption for each step, stepped by hand or played on its own. It owns the steps and
// where the replay stands; HandLogPanel opens and closes it and passes its buttons on.
class HandLogPanelReplay : public engine::Node {
public:
    // autoPlayShown is told whenever auto-play starts or stops, so the panel lights its button.
    // log must outlive the replay.
    HandLogPanelReplay(const HandLog& log, std::function<void(bool running)> autoPlayShown);
    [[nodiscard]] static std::unique_ptr<HandLogPanelReplay> create(const HandLog& log,
                                                                    std::function<void(bool)> autoPlayShown);

    // Shows the entry from its first step; false, and nothing shown, when it has no steps.
    bool open(const HandLogEntry& entry);
    void close();
    [[nodiscard]] bool isOpen() const { return !m_steps.empty(); }

    void stepForward();
    void stepBack();
    void setAutoPlay(bool on);
    // The play button: auto-play on or off, from the start again when the replay stands at its end.
    void toggleAutoPlay();
    [[nodiscard]] bool autoPlay() const { return m_autoPlay; }
    [[nodiscard]] std::size_t step() const { return m_step; }
    [[nodiscard]] std::size_t stepCount() const { return m_steps.size(); }
    [[nodiscard]] const ReplayStep* currentStep() const {
        return m_steps.empty() ? nullptr : &m_steps[m_step];
    }
    // The replayed hand; null when no replay is open.
    [[nodiscard]] const HandLogEntry* replayedHand() const;

    [[nodiscard]] engine::Label* verifiedText() const { return m_texts.verified; }
    [[nodiscard]] engine::Label* captionText() const { return m_texts.caption; }
    [[nodiscard]] engine::Label* luckText() const { return m_texts.luck; }
    [[nodiscard]] engine::Label* potText() const { return m_texts.pot; }

private:
    // The lines under the small table.
    struct Texts {
        engine::Label* pot = nullptr;
        engine::Label* caption = nullptr;
        engine::Label* counter = nullptr;
        engine::Label* luck = nullptr;
        engine::Label* commitment = nullptr;
        engine::Label* verified = nullptr;
    };
    // One seat's marks around the small table.
    struct SeatMarks {
        engine::Node* plate = nullptr;
        engine::Label* name = nullptr;
        engine::Label* stack = nullptr;
        engine::Label* bet = nullptr;
        engine::Sprite* button = nullptr;
        engine::Node* cards = nullptr;  // the seat's known cards, put in at each step
        engine::Vec2 cardsAt;
    };

    void build();
    void buildSeats(int maxSeats);
    void showStep();
    void showSeats(const ReplayStep& step);
    void showTexts(const ReplayStep& step);

    const HandLog& m_log;
    std::function<void(bool)> m_autoPlayShown;
    std::int64_t m_replayNumber = -1;
    std::vector<ReplayStep> m_steps;
    std::size_t m_step = 0;
    bool m_autoPlay = false;
    std::vector<SeatMarks> m_seatMarks;
    engine::Node* m_seatLayer = nullptr;
    engine::Node* m_boardLayer = nullptr;
    Texts m_texts;
};
