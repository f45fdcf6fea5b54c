#pragma once

#include <cstdint>
#include <functional>

class MisclickGuard;
struct TableContext;

// The table's own questions beside the misclick guard's, in its one question popup: leaving a
// hand in play (with the guard on) and the top-up between hands (the top-up aid). The table screen
// owns it and asks through it; the popup's answers come back here.
class TableQuestions {
public:
    // leave leaves by the pause window's choice (main menu or another table), as the book does.
    TableQuestions(TableContext& context, MisclickGuard& guard, std::function<void(int choice)> leave)
        : m_context(context), m_guard(guard), m_leave(std::move(leave)) {}
    TableQuestions(const TableQuestions&) = delete;
    TableQuestions& operator=(const TableQuestions&) = delete;

    // Main menu or another table chosen: with the guard on and the player in a hand, asks first;
    // otherwise leaves at once.
    void leaveByPause(int choice);
    // Asks whether to top up to stack; answered hears yes or no once.
    void askTopUp(std::int64_t stack, std::function<void(bool yes)> answered);
    // The back key with a question up: the top-up's says no (the next hand waits for it), any
    // other is taken away unanswered.
    void back();

private:
    // The chips the player has put into the hand in play, or -1 when he is not in one.
    [[nodiscard]] std::int64_t chipsAtStake() const;

    TableContext& m_context;
    MisclickGuard& m_guard;
    std::function<void(int)> m_leave;
    bool m_topUpAsked = false;  // the question up is the top-up's
};
