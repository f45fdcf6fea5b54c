#include "sim/MachineDue.h"

#include "table/LuckyMachine.h"

void MachineDue::settled(bool timedOut) {
    m_waiting = true;
    m_waitingLit = !timedOut;
}

void MachineDue::shuffled() {
    if (m_waiting && m_waitingLit) {
        ++m_counted;
    }
    m_waiting = false;
}

void MachineDue::tableClosed() {
    m_due += m_counted / lucky::kLamps;
    m_counted = 0;
    m_waiting = false;
}
