// The hand-history reader behind --export-history (readHandHistory, hand by hand) and the export
// of what it read. A hand it takes adds up: the chips put in are its total pot, and it pays out no
// more; a hand it refuses names its line and why, and the reading goes on.
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "table/HistoryExport.h"
#include "table/HistoryExportNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    history::HandSinks sinks;
    sinks.hand = [](history::RecordedHand&& hand) {
        std::int64_t putIn = 0;
        for (const std::int64_t chips : history::chipsPutIn(hand)) {
            FUZZ_CHECK(chips >= 0);
            FUZZ_CHECK(!__builtin_add_overflow(putIn, chips, &putIn));
        }
        FUZZ_CHECK(putIn == hand.totalPot);
        history::ExportNames names;  // as for a hand of a pipe: its own seats decide
        names.see(hand);
        names.rename(hand);
        const std::string text = history::exportPokerStars(hand);
        FUZZ_CHECK(text.ends_with("\n"));
    };
    sinks.refused = [](const history::RefusedHand& hand) { FUZZ_CHECK(hand.line > 0 && !hand.why.empty()); };
    std::string error;
    if (!history::readHandHistory(in, sinks, error)) {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
