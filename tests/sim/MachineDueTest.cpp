// The prizes a run is due, from the table's events: a hand lights a lamp only at the shuffle after
// it, so a table left between a settlement and its shuffle (as the pause window's choices and a
// stray tap on them can do) owes nothing for that hand.

#include <gtest/gtest.h>

#include <string>

#include "sim/MachineDue.h"

namespace {

// One letter an event: h a hand settled, t one the player's clock ran out in, s the table's
// shuffle for the next hand, L the table left (or the run ended).
long long dueAfter(const std::string& events) {
    MachineDue due;
    for (char event : events) {
        switch (event) {
            case 'h':
                due.settled(false);
                break;
            case 't':
                due.settled(true);
                break;
            case 's':
                due.shuffled();
                break;
            default:
                due.tableClosed();
                break;
        }
    }
    return due.due();
}

}  // namespace

TEST(MachineDue, EverySeventhHandThatReachesItsShuffleAtOneTableIsDue) {
    struct Case {
        const char* name;
        const char* events;
        long long due;
    };
    const Case cases[] = {
        {"seven hands, the seventh shuffled past (or a bust sent away there)", "hshshshshshshsL", 1},
        {"left after the seventh settled, before its shuffle", "hshshshshshshL", 0},
        {"the run ends on the seventh hand", "hshshshshshsh", 0},
        {"a timed-out hand lights no lamp", "hshshshtshshshsL", 0},
        {"... and the hand after it is the seventh", "hshshshtshshshshsL", 1},
        {"left in the eighth hand, after its shuffle", "hshshshshshshshsL", 1},
        {"a wait for players shuffles again with no hand", "hshshshshshsshsL", 1},
        {"the count starts again at each table", "hshshshsLhshshshsL", 0},
        {"fourteen hands, the last one left unshuffled", "hshshshshshshshshshshshshshL", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dueAfter(c.events), c.due);
    }
}
