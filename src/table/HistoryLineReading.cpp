#include "table/HistoryLineReading.h"

#include <charconv>

#include "cards/CardCode.h"

namespace history {

bool wallTime(const int (&date)[6]) {
    constexpr int kLeast[6] = {1970, 1, 1, 0, 0, 0};
    constexpr int kMost[6] = {9999, 12, 31, 23, 59, 60};
    for (std::size_t i = 0; i < 6; ++i) {
        if (date[i] < kLeast[i] || date[i] > kMost[i]) {
            return false;
        }
    }
    return true;
}

bool readNumber(std::string_view text, std::int64_t& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= 0;
}

bool readCards(std::string_view text, std::vector<int>& codes) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    text = text.substr(1, text.size() - 2);
    codes.clear();
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const auto card = cards::parseCardText(text.substr(0, space));
        if (!card) {
            return false;
        }
        codes.push_back(*card);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return !codes.empty();
}

int playerAt(const RecordedHand& hand, std::string_view line, std::string_view tail, std::string_view& rest) {
    int found = -1;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < hand.players.size(); ++i) {
        const std::string& name = hand.players[i].name;
        if (name.size() >= longest && line.size() >= name.size() + tail.size() && line.starts_with(name) &&
            line.substr(name.size(), tail.size()) == tail) {
            found = static_cast<int>(i);
            longest = name.size();
        }
    }
    if (found >= 0) {
        rest = line.substr(longest + tail.size());
    }
    return found;
}

LineRead nextLine(std::streambuf& buffer, std::string& text) {
    text.clear();
    for (;;) {
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            return text.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') {
            return LineRead::Line;
        }
        if (text.size() >= kLongestHistoryLine) {
            return LineRead::TooLong;
        }
        text.push_back(static_cast<char>(c));
    }
}

}  // namespace history
