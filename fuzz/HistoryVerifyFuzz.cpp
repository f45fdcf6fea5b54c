// The hand-history verifier (--verify-history): any text gives a count of hands, each either
// verified (cards and chips) or named on one failure line, the hands left unfinished apart, and
// the summary line counts them so.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "table/HistoryVerifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HistoryCheck check;
    verifyHistoryText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", check);
    FUZZ_CHECK(check.verified >= 0 && check.verified <= check.hands && check.unfinished >= 0);
    FUZZ_CHECK(static_cast<long long>(check.failures.size()) == check.hands - check.verified);
    const std::string summary = historySummary(check);
    FUZZ_CHECK(summary.starts_with(std::to_string(check.hands) + " hands: " + std::to_string(check.verified) +
                                   " cards and chips verified, " + std::to_string(check.failures.size()) +
                                   " failed"));
    for (const std::string& failure : check.failures) {
        FUZZ_CHECK(failure.starts_with("fuzz: "));
    }
    return 0;
}
