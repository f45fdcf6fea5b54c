#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// A reader of the online room's hand text written from the layout's public description alone
// (header, seats, posts, actions, uncalled bets, collected lines, summary), the way a tracking
// tool reads it. It shares no code with the export, so it checks what the export writes.
namespace stars {

struct Hand {
    long long number = 0;
    long long smallBlind = 0;
    long long bigBlind = 0;
    std::string table;
    int button = 0;
    std::map<std::string, long long> stacks;  // by name, from the seat lines
    std::map<std::string, long long> net;     // collected + returned - put in
    std::map<std::string, long long> putIn;
    std::map<std::string, long long> collected;  // from the pots
    std::map<std::string, long long> returned;   // uncalled bets
    std::vector<std::string> summarySeats;       // the summary's seat lines
    long long totalPot = -1;
    long long rake = -1;
    std::vector<std::string> problems;  // lines the reader could not place
};

inline bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

inline long long toNumber(const std::string& s, bool& ok) {
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    ok = !s.empty() && end != nullptr && *end == '\0';
    return v;
}

inline std::vector<Hand> readHands(const std::string& text) {
    std::vector<Hand> hands;
    std::istringstream in(text);
    std::string line;
    Hand* hand = nullptr;
    std::map<std::string, long long> street;
    bool summary = false;
    auto nameBefore = [&](const std::string& l, const std::string& marker, std::string& rest) -> std::string {
        // the longest seated name followed by the marker
        std::string best;
        for (const auto& [name, stack] : hand->stacks) {
            if (name.size() >= best.size() && startsWith(l, name + marker)) {
                best = name;
            }
        }
        if (!best.empty()) {
            rest = l.substr(best.size() + marker.size());
        }
        return best;
    };
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        if (startsWith(line, "PokerStars Hand #")) {
            hands.emplace_back();
            hand = &hands.back();
            street.clear();
            summary = false;
            // The local time with its zone, then the room's own in brackets: "9:05:07 CET [... 3:05:07 ET]".
            char date[32] = {};
            char zone[16] = {};
            char eastern[32] = {};
            int hour = 0;
            int minute = 0;
            int second = 0;
            int easternHour = 0;
            char end = 0;
            if (std::sscanf(
                    line.c_str(),
                    "PokerStars Hand #%lld: Hold'em No Limit (%lld/%lld) - %31s %d:%2d:%2d %15s [%31s "
                    "%d:%2d:%2d ET%c",
                    &hand->number, &hand->smallBlind, &hand->bigBlind, date, &hour, &minute, &second, zone,
                    eastern, &easternHour, &minute, &second, &end) != 13 ||
                end != ']' || hour > 23 || easternHour > 23) {
                hand->problems.push_back(line);
            }
            continue;
        }
        if (hand == nullptr) {
            continue;
        }
        bool ok = true;
        std::string rest;
        if (startsWith(line, "Table '")) {
            const auto close = line.find("' ");
            hand->table = line.substr(7, close - 7);
            if (std::sscanf(line.c_str() + close + 2, "%*d-max Seat #%d is the button", &hand->button) != 1) {
                hand->problems.push_back(line);
            }
        } else if (summary && startsWith(line, "Seat ")) {
            hand->summarySeats.push_back(line);
        } else if (startsWith(line, "Seat ")) {
            const auto colon = line.find(": ");
            const auto open = line.rfind(" (");
            const std::string name = line.substr(colon + 2, open - colon - 2);
            hand->stacks[name] = toNumber(line.substr(open + 2, line.find(' ', open + 2) - open - 2), ok);
            hand->putIn[name] = 0;
        } else if (startsWith(line, "*** SUMMARY ***")) {
            summary = true;
        } else if (startsWith(line, "*** FLOP") || startsWith(line, "*** TURN") ||
                   startsWith(line, "*** RIVER")) {
            street.clear();
        } else if (startsWith(line, "***") || startsWith(line, "Dealt to ") || startsWith(line, "Board [")) {
        } else if (startsWith(line, "Total pot ")) {
            if (std::sscanf(line.c_str(), "Total pot %lld | Rake %lld", &hand->totalPot, &hand->rake) != 2) {
                hand->problems.push_back(line);
            }
        } else if (startsWith(line, "Uncalled bet (")) {
            const auto close = line.find(") returned to ");
            const std::string name = line.substr(close + 14);
            hand->returned[name] += toNumber(line.substr(14, close - 14), ok);
            ok = ok && hand->stacks.count(name) == 1;
        } else if (const std::string who = nameBefore(line, " collected ", rest); !who.empty()) {
            hand->collected[who] += toNumber(rest.substr(0, rest.find(' ')), ok);
        } else if (const std::string name = nameBefore(line, ": ", rest); !name.empty()) {
            if (rest.size() > 14 && rest.compare(rest.size() - 14, 14, " and is all-in") == 0) {
                rest.resize(rest.size() - 14);
            }
            long long chips = 0;
            if (startsWith(rest, "posts small blind ") || startsWith(rest, "posts big blind ")) {
                chips = toNumber(rest.substr(rest.rfind(' ') + 1), ok);
            } else if (startsWith(rest, "calls ") || startsWith(rest, "bets ")) {
                chips = toNumber(rest.substr(rest.find(' ') + 1), ok);
            } else if (startsWith(rest, "raises ")) {
                chips = toNumber(rest.substr(rest.rfind(' ') + 1), ok) - street[name];
            } else if (rest != "folds" && rest != "checks" && rest != "mucks hand" &&
                       rest != "doesn't show hand" && !startsWith(rest, "shows [")) {
                ok = false;
            }
            street[name] += chips;
            hand->putIn[name] += chips;
        } else {
            ok = false;
        }
        if (!ok) {
            hand->problems.push_back(line);
        }
    }
    for (Hand& h : hands) {
        for (const auto& [name, chips] : h.putIn) {
            h.net[name] = h.collected[name] + h.returned[name] - chips;
        }
    }
    return hands;
}

}  // namespace stars
