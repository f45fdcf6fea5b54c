#pragma once

// The lucky machine's prizes a run has earned, counted from the table's own events and not from
// the machine: a hand reaches the lamps when its table shuffles for the next one, unless the
// player's clock ran out in it, and every seventh such hand at one table is due a prize. A hand
// settled just before the table is left (or the run ends) has no shuffle and lights no lamp.
// TableSimulation feeds it; the report holds due() against the prizes paid.
class MachineDue {
public:
    // A hand settled at the table open; timedOut: the player's clock ran out in it.
    void settled(bool timedOut);
    // The table shuffled for its next hand (or sent a bust player away there).
    void shuffled();
    // The table is gone, or the run has ended: its count starts again at the next table.
    void tableClosed();

    [[nodiscard]] long long due() const { return m_due; }

private:
    long long m_due = 0;
    int m_counted = 0;          // hands at the table now open that lit a lamp
    bool m_waiting = false;     // a settled hand waits for its shuffle ...
    bool m_waitingLit = false;  // ... and will light a lamp when it comes
};
