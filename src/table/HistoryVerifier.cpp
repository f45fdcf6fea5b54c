#include "table/HistoryVerifier.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "table/HandCardsCheck.h"
#include "table/HandChipsCheck.h"
#include "table/HistoryLineReading.h"
#include "table/TableStacksChain.h"

namespace {

// The most text one hand may hold: a hand of nine seats is a few kilobytes, so this is no hand
// the game writes, and the verifier's memory stays bounded whatever the file.
constexpr std::size_t kLongestHand = 1024 * 1024;

constexpr std::string_view kHandStart = "Zentavo Hand #";
constexpr std::string_view kUnfinished = "*** HAND LEFT UNFINISHED ***";
constexpr std::string_view kTableStart = "Table '";
constexpr std::string_view kLuckyStart = ": receives ";
constexpr std::string_view kLuckyEnd = " from the lucky machine";

// The words after "NAME: " that make an action line, as the history reader takes them.
constexpr std::string_view kActionWords[] = {
    "posts small blind ", "posts big blind ", "folds", "checks", "calls ", "bets ", "raises "};

bool isActionLine(std::string_view line) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view rest = line.substr(colon + 2);
    for (const std::string_view word : kActionWords) {
        if (rest.starts_with(word)) {
            return true;
        }
    }
    return false;
}

// A prize's line before its player is known: the name and the action lines above it.
struct PrizeLine {
    std::string name;
    std::size_t afterActions = 0;
    std::int64_t chips = 0;
};

// The verifier's walk through one file: it gathers a hand's lines, checks the hand when its
// empty line closes it, and keeps only what the next hand of its table needs.
class HistoryScan {
public:
    HistoryScan(const std::string& name, HistoryCheck& check) : m_name(name), m_check(check) {}

    void line(std::string_view line) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with(kHandStart)) {
            if (m_hand) {
                close(false);  // a new hand before the empty line that ends the last one
            }
            const std::size_t colon = line.find(':');
            const std::size_t numberEnd = colon == std::string_view::npos ? colon : colon - kHandStart.size();
            m_hand.emplace(std::string(line.substr(kHandStart.size(), numberEnd)));
            m_block.clear();
            m_prizes.clear();
            m_actions = 0;
            m_table.clear();
            m_unfinished = false;
            m_tooLong = false;
        } else if (line.empty()) {
            if (m_hand) {
                close(true);
            }
            return;
        } else if (!m_hand) {
            return;
        } else {
            m_hand->read(line);
            note(line);
        }
        if (m_block.size() + line.size() + 1 > kLongestHand) {
            m_tooLong = true;
        } else if (!m_tooLong) {
            m_block.append(line).push_back('\n');
        }
    }

    // The file ended, or its reading stopped with why.
    void end(const std::string& why = {}) {
        if (m_hand) {
            why.empty() ? close(false) : fail(why);
        }
    }

private:
    void note(std::string_view line) {
        if (line == kUnfinished) {
            m_unfinished = true;
        } else if (line.starts_with(kTableStart) && m_table.empty()) {
            const std::size_t close = line.rfind("' ");
            m_table = close == std::string_view::npos || close < kTableStart.size()
                          ? std::string()
                          : std::string(line.substr(kTableStart.size(), close - kTableStart.size()));
        } else if (isActionLine(line)) {
            ++m_actions;
        } else if (const std::size_t at = line.find(kLuckyStart);
                   at != std::string_view::npos && line.ends_with(kLuckyEnd)) {
            const std::string_view amount = line.substr(
                at + kLuckyStart.size(), line.size() - at - kLuckyStart.size() - kLuckyEnd.size());
            std::int64_t chips = 0;
            for (const char c : amount) {
                chips = c >= '0' && c <= '9' && chips < (INT64_MAX - 9) / 10 ? chips * 10 + (c - '0') : chips;
            }
            m_prizes.push_back({std::string(line.substr(0, at)), m_actions, chips});
        }
    }

    void fail(const std::string& why) {
        ++m_check.hands;
        m_check.failures.push_back(m_name + ": hand #" + m_hand->number() + ": " + why);
        m_hand.reset();
    }

    void close(bool complete) {
        std::string why = m_hand->verdict(complete);
        if (why.empty() && m_tooLong) {
            why = "the hand holds more than " + std::to_string(kLongestHand / 1024) + " KiB of text";
        }
        if (why.empty() && !m_unfinished) {
            why = chips();
        }
        if (m_unfinished) {
            m_chain.forget(m_table);
        }
        if (!why.empty()) {
            fail(why);
            return;
        }
        // A hand left unfinished settled no chips: its cards verified, it is counted apart.
        ++(m_unfinished ? m_check.unfinished : m_check.verified);
        m_check.hands += m_unfinished ? 0 : 1;
        m_hand.reset();
    }

    // The chips of the hand: its own flow, then its stacks against the last hand of its table.
    std::string chips() {
        std::istringstream in(m_block);
        std::vector<history::RecordedHand> hands;
        std::string error;
        if (!history::readHandHistory(in, hands, error)) {
            // The reader counts lines from the hand's header; the file's line numbers are no help.
            const std::size_t colon = error.find(": ");
            return error.starts_with("line ") && colon != std::string::npos ? error.substr(colon + 2) : error;
        }
        if (hands.size() != 1) {
            return "the hand has no summary";
        }
        const history::RecordedHand& hand = hands.front();
        std::vector<LuckyLanding> prizes;
        for (const PrizeLine& prize : m_prizes) {
            for (std::size_t i = 0; i < hand.players.size(); ++i) {
                if (hand.players[i].name == prize.name) {
                    prizes.push_back({static_cast<int>(i), prize.afterActions, prize.chips});
                }
            }
        }
        const HandChips result = checkHandChips(hand, prizes);
        if (!result.fault.empty()) {
            m_chain.forget(hand.table);
            return result.fault;
        }
        std::string fault = m_chain.check(hand);
        m_chain.keep(hand, result.stacksAfter);
        return fault;
    }

    const std::string& m_name;
    HistoryCheck& m_check;
    std::optional<HandCardsCheck> m_hand;
    std::string m_block;  // the open hand's lines, for the history reader
    bool m_tooLong = false;
    bool m_unfinished = false;
    std::string m_table;
    std::size_t m_actions = 0;
    std::vector<PrizeLine> m_prizes;
    TableStacksChain m_chain;
};

}  // namespace

void verifyHistoryText(std::string_view text, const std::string& name, HistoryCheck& check) {
    HistoryScan scan(name, check);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const bool lastLine = end == std::string_view::npos;
        scan.line(text.substr(at, lastLine ? std::string_view::npos : end - at));
        at = lastLine ? text.size() : end + 1;
    }
    scan.end();
}

bool verifyHistoryStream(std::istream& in, const std::string& name, HistoryCheck& check, std::string& why) {
    HistoryScan scan(name, check);
    // One line at a time, cut at the longest a history line can be: no file can make the
    // verifier's memory grow.
    std::string line;
    long long number = 0;
    for (;;) {
        const history::LineRead read = history::nextLine(*in.rdbuf(), line);
        if (read == history::LineRead::End) {
            break;
        }
        ++number;
        if (read == history::LineRead::TooLong) {
            why = "line " + std::to_string(number) + " is longer than " +
                  std::to_string(history::kLongestHistoryLine / 1024) + " KiB";
            break;
        }
        scan.line(line);
    }
    scan.end(why);
    return why.empty();
}

std::string historySummary(const HistoryCheck& check) {
    const long long failed = static_cast<long long>(check.failures.size());
    std::string text = std::to_string(check.hands) + " hands: " + std::to_string(check.verified) +
                       " cards and chips verified, " + std::to_string(failed) + " failed";
    if (check.unfinished > 0) {
        text += '\n';
        text += std::to_string(check.unfinished);
        text += " hands left unfinished: their cards verified";
    }
    return text;
}

int verifyHistoryFiles(const std::vector<std::string>& files, std::FILE* out, std::FILE* err) {
    HistoryCheck check;
    bool unreadable = files.empty();
    if (files.empty()) {
        std::fputs("zentavo: --verify-history needs at least one file\n", err);
    }
    for (const std::string& file : files) {
        std::error_code error;
        std::ifstream in(file, std::ios::binary);
        // A folder opens as a stream on Linux but reads nothing.
        if (!in || std::filesystem::is_directory(file, error)) {
            std::fprintf(err, "zentavo: cannot read %s\n", file.c_str());
            unreadable = true;
            continue;
        }
        std::string why;
        if (!verifyHistoryStream(in, file, check, why)) {
            std::fprintf(err, "zentavo: %s: %s\n", file.c_str(), why.c_str());
            unreadable = true;
        }
    }
    for (const std::string& failure : check.failures) {
        std::fprintf(out, "%s\n", failure.c_str());
    }
    std::fprintf(out, "%s\n", historySummary(check).c_str());
    if (unreadable) {
        return 2;
    }
    return check.failures.empty() ? 0 : 1;
}
