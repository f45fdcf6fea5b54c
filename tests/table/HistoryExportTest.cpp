#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "StarsLayoutReader.h"
#include "cards/CardCode.h"
#include "table/HistoryExport.h"
#include "table/HistoryExportClock.h"

namespace {

std::vector<history::RecordedHand> read(const std::string& text, std::string* error = nullptr) {
    std::istringstream in(text);
    std::vector<history::RecordedHand> hands;
    std::string why;
    const bool ok = history::readHandHistory(in, hands, why);
    if (error != nullptr) {
        *error = ok ? std::string() : why;
    }
    return ok ? hands : std::vector<history::RecordedHand>();
}

std::string exportAll(const std::vector<history::RecordedHand>& hands) {
    std::string out;
    for (const auto& hand : hands) {
        out += history::exportPokerStars(hand);
    }
    return out;
}

const char* const kHeader =
    "Zentavo Hand #42: Hold'em No Limit (10/20) - 2026/01/02 09:05:07\n"
    "Table 'Zentavo 5 #3' 5-max Seat #1 is the button\n";

using LocalZone = history::ZoneSwitch;  // the local zone of one test, put back after it

struct ExportCase {
    const char* name;
    std::string ours;                       // the hand after the header
    std::map<std::string, long long> nets;  // what each player really won or lost
    long long rake;                         // the export's rake
    std::vector<std::string> lines;         // lines the export must hold
};

const ExportCase kCases[] = {
    {"fold win: the big blind takes the blinds, nobody shows",
     "Seat 1: Aiden (1000 in chips)\nSeat 2: Emma (1000 in chips)\nSeat 3: You (1000 in chips)\n"
     "Emma: posts small blind 10\nYou: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [Ah Kd]\n"
     "Aiden: folds\nEmma: folds\nYou collected 19 from pot\nYou collected 9 from uncalled bet\n"
     "*** SUMMARY ***\nTotal pot 30 | Rake 2\n",
     {{"Aiden", 0}, {"Emma", -10}, {"You", 8}},
     2,
     {"Uncalled bet (9) returned to You", "You collected 19 from pot", "You: doesn't show hand",
      "Total pot 21 | Rake 2", "Seat 1: Aiden (button) folded before Flop (didn't bet)",
      "Seat 2: Emma (small blind) folded before Flop", "Seat 3: You (big blind) collected (19)",
      "Dealt to You [Ah Kd]"}},
    {"everybody folds, even the big blind: each has his own chips back, nothing is raked",
     "Seat 1: Aiden (1000 in chips)\nSeat 2: Emma (1000 in chips)\nSeat 3: You (1000 in chips)\n"
     "Emma: posts small blind 10\nYou: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [Ah Kd]\n"
     "Aiden: folds\nEmma: folds\nYou: folds\nEmma collected 10 from uncalled bet\n"
     "You collected 20 from uncalled bet\n*** SUMMARY ***\nTotal pot 30 | Rake 0\n",
     {{"Aiden", 0}, {"Emma", 0}, {"You", 0}},
     0,
     {"Uncalled bet (10) returned to Emma", "Uncalled bet (20) returned to You", "Total pot 0 | Rake 0",
      "Seat 3: You (big blind) folded before Flop"}},
    {"uncalled bet: the raise comes back less its fee, the fee stays as rake",
     "Seat 1: Aiden (1000 in chips)\nSeat 2: Emma (1000 in chips)\nSeat 3: You (1000 in chips)\n"
     "Emma: posts small blind 10\nYou: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [2c 7d]\n"
     "Aiden: raises 80 to 100\nEmma: calls 90\nYou: folds\n*** FLOP *** [2s 9h Kd]\nEmma: bets 200\n"
     "Aiden: folds\nEmma collected 209 from pot\nEmma collected 190 from uncalled bet\n"
     "*** SUMMARY ***\nTotal pot 420 | Rake 21\nBoard [2s 9h Kd]\n",
     {{"Aiden", -100}, {"Emma", 99}, {"You", -20}},
     21,
     {"Emma: bets 200", "Uncalled bet (190) returned to Emma", "Emma collected 209 from pot",
      "Emma: doesn't show hand", "Total pot 230 | Rake 21", "Seat 1: Aiden (button) folded on the Flop",
      "Seat 2: Emma (small blind) collected (209)", "Seat 3: You (big blind) folded before Flop"}},
    {"side pots: a short all-in wins the main pot, the side pot goes to the best of the rest",
     "Seat 1: Aiden (100 in chips)\nSeat 2: Emma (300 in chips)\nSeat 3: You (300 in chips)\n"
     "Emma: posts small blind 10\nYou: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [Kc Kd]\n"
     "Aiden: raises 80 to 100 and is all-in\nEmma: raises 200 to 300 and is all-in\n"
     "You: calls 280 and is all-in\n*** FLOP *** [2c 7h 9s]\n*** TURN *** [2c 7h 9s] [Jd]\n"
     "*** RIVER *** [2c 7h 9s Jd] [3c]\n*** SHOW DOWN ***\nAiden: shows [Ah As] (One Pair)\n"
     "Emma: shows [Qh Qs] (One Pair)\nYou: shows [Kc Kd] (One Pair)\nAiden collected 285 from main pot\n"
     "You collected 380 from side pot-1\n*** SUMMARY ***\nTotal pot 700 | Rake 35\nBoard [2c 7h 9s Jd 3c]\n",
     {{"Aiden", 185}, {"Emma", -300}, {"You", 80}},
     35,
     {"*** SHOW DOWN ***", "Aiden: shows [Ah As] (a pair of Aces)", "Aiden collected 285 from main pot",
      "You collected 380 from side pot-1", "Total pot 700 | Rake 35",
      "Seat 1: Aiden (button) showed [Ah As] and won (285) with a pair of Aces",
      "Seat 2: Emma (small blind) showed [Qh Qs] and lost with a pair of Queens",
      "Seat 3: You (big blind) showed [Kc Kd] and won (380) with a pair of Kings"}},
    {"split pot: the odd chip nobody gets goes to the rake",
     "Seat 1: Aiden (1000 in chips)\nSeat 2: Emma (1000 in chips)\nSeat 3: You (1000 in chips)\n"
     "Emma: posts small blind 10\nYou: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [Ac 4d]\n"
     "Aiden: calls 20\nEmma: calls 10\nYou: raises 1 to 21\nAiden: calls 1\nEmma: folds\n"
     "*** FLOP *** [Ts Js Qd]\nYou: checks\nAiden: checks\n*** TURN *** [Ts Js Qd] [Kh]\nYou: checks\n"
     "Aiden: checks\n*** RIVER *** [Ts Js Qd Kh] [2c]\n*** SHOW DOWN ***\n"
     "You: shows [Ac 4d] (Straight)\nAiden: shows [Ad 3h] (Straight)\nYou collected 29 from pot\n"
     "Aiden collected 29 from pot\n*** SUMMARY ***\nTotal pot 62 | Rake 3\nBoard [Ts Js Qd Kh 2c]\n",
     {{"Aiden", 8}, {"Emma", -20}, {"You", 8}},
     4,
     {"You: shows [Ac 4d] (a straight, Ten to Ace)", "Total pot 62 | Rake 4",
      "Seat 1: Aiden (button) showed [Ad 3h] and won (29) with a straight, Ten to Ace"}},
    {"lucky machine: the prize is in the starting stack and in no net",
     "Seat 1: Aiden (1000 in chips)\nSeat 2: You (40 in chips)\nYou: posts small blind 10\n"
     "Aiden: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [9c 9d]\n"
     "You: receives 15 from the lucky machine\nYou: raises 35 to 55 and is all-in\nAiden: calls 35\n"
     "*** FLOP *** [2c 3d 4h]\n*** TURN *** [2c 3d 4h] [Jc]\n*** RIVER *** [2c 3d 4h Jc] [Qd]\n"
     "*** SHOW DOWN ***\nYou: shows [9c 9d] (One Pair)\nAiden: shows [8c 8d] (One Pair)\n"
     "You collected 105 from pot\n*** SUMMARY ***\nTotal pot 110 | Rake 5\nBoard [2c 3d 4h Jc Qd]\n",
     {{"Aiden", -55}, {"You", 50}},
     5,
     {"Seat 2: You (55 in chips)", "You: raises 35 to 55 and is all-in",
      "Seat 2: You (small blind) showed [9c 9d] and won (105) with a pair of Nines"}},
    {"mucked: a beaten hand the file does not show is mucked; lines added later are skipped",
     "Deck commitment: 00ff\nSeat 1: Aiden (1000 in chips)\nSeat 2: Emma (1000 in chips)\n"
     "Seat 3: You (1000 in chips)\nEmma: posts small blind 10\nYou: posts big blind 20\n*** HOLE CARDS ***\n"
     "Dealt to You [Ah Kh]\nYou: looks at a line added later\nAiden: folds\nEmma: calls 10\nYou: checks\n*** "
     "FLOP *** [Ac 5h 9h]\n"
     "Emma: checks\nYou: checks\n*** TURN *** [Ac 5h 9h] [2h]\nEmma: checks\nYou: checks\n"
     "*** RIVER *** [Ac 5h 9h 2h] [Kd]\nEmma: checks\nYou: checks\n*** SHOW DOWN ***\n"
     "You: shows [Ah Kh] (Flush)\nYou collected 38 from pot\n*** SUMMARY ***\nTotal pot 40 | Rake 2\n"
     "Board [Ac 5h 9h 2h Kd]\nDeck: Ah Kh\nSalt: 00ff\n",
     {{"Aiden", 0}, {"Emma", -20}, {"You", 18}},
     2,
     {"Emma: mucks hand", "You: shows [Ah Kh] (a flush, Ace high)", "Seat 2: Emma (small blind) mucked",
      "Seat 3: You (big blind) showed [Ah Kh] and won (38) with a flush, Ace high"}},
};

TEST(HistoryExport, FocusedHandsKeepEveryNetAndTheLayoutsLines) {
    const LocalZone berlin("Europe/Berlin");
    for (const ExportCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto hands = read(std::string(kHeader) + c.ours + "\n", &error);
        ASSERT_EQ(error, "");
        ASSERT_EQ(hands.size(), 1U);
        const std::string text = exportAll(hands);
        const auto parsed = stars::readHands(text);
        ASSERT_EQ(parsed.size(), 1U);
        const stars::Hand& hand = parsed[0];
        EXPECT_TRUE(hand.problems.empty()) << hand.problems.front();
        EXPECT_EQ(hand.net, c.nets) << text;
        EXPECT_EQ(hand.rake, c.rake);
        long long collected = 0;
        long long returned = 0;
        long long putIn = 0;
        for (const auto& [name, chips] : hand.putIn) {
            putIn += chips;
            collected += hand.collected.at(name);
            returned += hand.returned.at(name);
        }
        // The layout's own sums: the pot is what was put in and not returned, paid out or raked.
        EXPECT_EQ(hand.totalPot, putIn - returned);
        EXPECT_EQ(hand.totalPot, collected + hand.rake);
        EXPECT_EQ(hand.summarySeats.size(), hand.stacks.size());
        EXPECT_EQ(hand.number, 42);
        EXPECT_EQ(hand.table, "Zentavo 5 #3");
        for (const std::string& line : c.lines) {
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
        }
        EXPECT_EQ(text.rfind("PokerStars Hand #42: Hold'em No Limit (10/20) - 2026/01/02 9:05:07 CET "
                             "[2026/01/02 3:05:07 ET]\n",
                             0),
                  0U);
    }
}

TEST(HistoryExport, TheSummarysBoardHoldsOnlyTheStreetsTheExportShows) {
    // When everyone folds, even the big blind, the game still deals the board and writes its
    // streets; the export has no street without an action, so it shows no board either.
    const std::string seats =
        "Seat 1: Aiden (1000 in chips)\nSeat 2: Emma (1000 in chips)\nSeat 3: You (1000 in chips)\n"
        "Emma: posts small blind 10\nYou: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [Ah Kd]\n";
    const std::string streets =
        "*** FLOP *** [2s 9h Kd]\n*** TURN *** [2s 9h Kd] [5c]\n*** RIVER *** [2s 9h Kd 5c] [7h]\n";
    const struct {
        const char* name;
        std::string play;
        const char* board;  // the export's board line, or none
    } kBoards[] = {
        {"everyone folds before the flop",
         "Aiden: folds\nEmma: folds\nYou: folds\n" + streets +
             "Emma collected 10 from uncalled bet\nYou collected 20 from uncalled bet\n*** SUMMARY ***\n"
             "Total pot 30 | Rake 0\nBoard [2s 9h Kd 5c 7h]\n",
         nullptr},
        {"the last two fold on the flop",
         "Aiden: calls 20\nEmma: folds\nYou: checks\n*** FLOP *** [2s 9h Kd]\nYou: bets 20\nAiden: folds\n"
         "*** TURN *** [2s 9h Kd] [5c]\n*** RIVER *** [2s 9h Kd 5c] [7h]\nYou collected 48 from pot\n"
         "You collected 19 from uncalled bet\n*** SUMMARY ***\nTotal pot 70 | Rake 3\nBoard [2s 9h Kd 5c "
         "7h]\n",
         "Board [2s 9h Kd]"},
    };
    for (const auto& c : kBoards) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto hands = read(std::string(kHeader) + seats + c.play + "\n", &error);
        ASSERT_EQ(error, "");
        ASSERT_EQ(hands.size(), 1U);
        const std::string text = exportAll(hands);
        if (c.board == nullptr) {
            EXPECT_EQ(text.find("\nBoard "), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(std::string("\n") + c.board + "\n"), std::string::npos) << text;
        }
        EXPECT_TRUE(stars::readHands(text).at(0).problems.empty());
    }
}

TEST(HistoryExport, TheHeaderGivesTheLocalTimeWithItsZoneAndTheRoomsEasternTime) {
    // The file's time is the wall time of the machine that played; the room adds New York's.
    const struct {
        const char* zone;
        const char* when;
        const char* header;
    } kTimes[] = {
        {"Europe/Berlin", "2026/01/02 15:05:07", "2026/01/02 15:05:07 CET [2026/01/02 9:05:07 ET]"},
        {"Europe/Berlin", "2026/07/02 15:05:07", "2026/07/02 15:05:07 CEST [2026/07/02 9:05:07 ET]"},
        {"America/New_York", "2026/01/02 09:05:07", "2026/01/02 9:05:07 ET [2026/01/02 9:05:07 ET]"},
        {"UTC", "2026/01/02 02:00:00", "2026/01/02 2:00:00 UTC [2026/01/01 21:00:00 ET]"},
        // New York's clocks go forward at two in the morning of 2026/03/08 (seven o'clock UTC).
        {"UTC", "2026/03/08 06:59:59", "2026/03/08 6:59:59 UTC [2026/03/08 1:59:59 ET]"},
        {"UTC", "2026/03/08 07:00:00", "2026/03/08 7:00:00 UTC [2026/03/08 3:00:00 ET]"},
        // Berlin's go forward at two of 2026/03/29, when New York is already on summer time.
        {"Europe/Berlin", "2026/03/29 01:59:59", "2026/03/29 1:59:59 CET [2026/03/28 20:59:59 ET]"},
        {"Europe/Berlin", "2026/03/29 03:00:00", "2026/03/29 3:00:00 CEST [2026/03/28 21:00:00 ET]"},
    };
    for (const auto& c : kTimes) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.when);
        const LocalZone zone(c.zone);
        EXPECT_EQ(history::roomHeaderTimes(c.when), c.header);
        // The command's own zone is left as it was.
        EXPECT_STREQ(std::getenv("TZ"), c.zone);
    }
}

std::vector<int> cardsOf(const std::string& text) {
    std::vector<int> codes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3) {
        codes.push_back(cards::parseCardText(text.substr(i, 2)).value_or(-1));
    }
    return codes;
}

TEST(HistoryExport, NamesHandsInTheLayoutsWords) {
    const struct {
        const char* cards;
        const char* name;
    } kNames[] = {
        {"Ah Kd 2c 5s 9h 7d Jc", "high card Ace"},
        {"Kh Kd 2c 5s 9h 7d Jc", "a pair of Kings"},
        {"Ah Ad Tc Ts 9h 7d 2c", "two pair, Aces and Tens"},
        {"6h 6d 6c 2s 3h", "three of a kind, Sixes"},
        {"9h Td Jc Qs Kh 2d 2c", "a straight, Nine to King"},
        {"Ah 2d 3c 4s 5h Kd Kc", "a straight, Ace to Five"},
        {"Ah 2h 9h Jh 5h Kd Kc", "a flush, Ace high"},
        {"Kh Kd Kc Th Ts 2d 2c", "a full house, Kings full of Tens"},
        {"9h 9d 9c 9s Ah Kd Kc", "four of a kind, Nines"},
        {"5d 6d 7d 8d 9d Ah Kc", "a straight flush, Five to Nine"},
        {"Ts Js Qs Ks As 2d 2c", "a Royal Flush"},
        {"2h 2d 3c 4s 6h", "a pair of Deuces"},
        {"Ah Kd 2c", ""},
    };
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.cards);
        EXPECT_EQ(history::pokerStarsHandName(cardsOf(c.cards)), c.name);
    }
}

const char* const kGoodHand =
    "Seat 1: Aiden (1000 in chips)\nSeat 2: You (1000 in chips)\nYou: posts small blind 10\n"
    "Aiden: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [Ah Kd]\nYou: folds\n"
    "Aiden collected 10 from pot\nAiden collected 20 from uncalled bet\n*** SUMMARY ***\n"
    "Total pot 30 | Rake 0\n";

TEST(HistoryExport, ADamagedFileNamesTheLineThatStopsIt) {
    const std::string good = std::string(kHeader) + kGoodHand + "\n";
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } kDamaged[] = {
        {"cut off mid-hand", good + kHeader + "Seat 1: Aiden (1000 in chips)\n",
         "the last hand stops before its summary"},
        {"a header that cannot be read", "Zentavo Hand #x: Hold'em\n",
         "line 1: a hand header that cannot be read"},
        {"a header whose time no clock shows",
         "Zentavo Hand #1: Hold'em No Limit (1/2) - 2026/13/02 09:05:07\n",
         "line 1: a hand header that cannot be read"},
        {"no table line",
         "Zentavo Hand #1: Hold'em No Limit (1/2) - 2026/01/02 09:05:07\nSeat 1: A (5 in chips)\n",
         "line 2: a hand without its table line"},
        {"an amount that is not a number",
         std::string(kHeader) + "Seat 1: Aiden (1000 in chips)\nAiden: calls x\n",
         "line 4: an amount that cannot be read"},
        {"a collector no seat has",
         std::string(kHeader) + "Seat 1: Aiden (1000 in chips)\nBob collected 10 from pot\n",
         "line 4: a line names no player of the hand"},
        {"chips that do not add up to the pot",
         std::string(kHeader) +
             "Seat 1: Aiden (1000 in chips)\nAiden: posts small blind 10\n*** SUMMARY ***\n"
             "Total pot 30 | Rake 0\n",
         "line 6: the chips put in (10) are not the total pot (30)"},
        {"a hand before the last one closed",
         std::string(kHeader) + "Seat 1: Aiden (1000 in chips)\n" + kHeader,
         "line 4: a hand begins before the one above has its summary"},
        {"a street with too few cards",
         std::string(kHeader) + "Seat 1: Aiden (1000 in chips)\n*** FLOP *** [2c 3c]\n",
         "line 4: a street with the wrong number of cards"},
        // Sums that would wrap around the 64-bit range, and so pass the checks by wrapping.
        {"collected lines that wrap around the pot",
         std::string(kHeader) +
             "Seat 1: Aiden (1000 in chips)\nSeat 2: You (1000 in chips)\nAiden: posts small blind 10\n"
             "You: posts big blind 20\nAiden: raises 50 to 70\nYou: calls 50\n"
             "Aiden collected 9223372036854775807 from pot\nYou collected 9223372036854775807 from pot\n"
             "*** SUMMARY ***\nTotal pot 140 | Rake 142\n",
         "line 10: chips collected beyond what a number can hold"},
        {"chips put in that wrap around",
         std::string(kHeader) +
             "Seat 1: Aiden (1000 in chips)\nSeat 2: You (1000 in chips)\nAiden: posts small blind 10\n"
             "You: posts big blind 9223372036854775807\n",
         "line 6: chips put in beyond what a number can hold"},
        {"a raise over the street bet that wraps around",
         std::string(kHeader) + "Seat 1: Aiden (1000 in chips)\nSeat 2: You (1000 in chips)\n"
                                "Aiden: raises 9223372036854775807 to 9223372036854775807\nAiden: calls 1\n",
         "line 6: chips put in beyond what a number can hold"},
        {"a raise below the seat's own bet",
         std::string(kHeader) + "Seat 1: Aiden (1000 in chips)\nAiden: bets 50\nAiden: raises 10 to 20\n",
         "line 5: a raise to less than the seat's bet"},
        {"a lucky prize that wraps the stack around",
         std::string(kHeader) + "Seat 1: Aiden (1000 in chips)\n"
                                "Aiden: receives 9223372036854775000 from the lucky machine\n",
         "line 4: a prize beyond what a number can hold"},
    };
    for (const auto& c : kDamaged) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(read(c.text, &error).empty());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(read(good + good, &error).size(), 2U);
    EXPECT_EQ(error, "");
    // A table left mid-hand ends that hand with a line of its own, then reveals its deck: no chips
    // were settled, so the hand is left out and the reading goes on.
    const std::string left =
        std::string(kHeader) +
        "Seat 1: Aiden (1000 in chips)\nSeat 2: You (1000 in chips)\n"
        "Aiden: posts small blind 10\n*** HAND LEFT UNFINISHED ***\nDeck: 2c 3c\nSalt: 00\n\n";
    EXPECT_EQ(read(good + left + good, &error).size(), 2U);
    EXPECT_EQ(error, "");
}

TEST(HistoryExport, TheCommandSkipsTheHandsItCannotReadAndSaysSoInItsStatus) {
    const std::string dir = ::testing::TempDir();
    auto file = [&dir](const std::string& name, const std::string& text) {
        const std::string path = dir + "zentavo-export-" + name + ".txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    const std::string hand = std::string(kHeader) + kGoodHand + "\n";
    const std::string good = file("good", hand);
    // A kill cut the first hand short: the next hand of the day begins, and the file ends in the third.
    const std::string cut = file("cut", std::string(kHeader) + "Seat 1: Aiden (1000 in chips)\n" + hand +
                                            kHeader + "Seat 1: Aiden (1000 in chips)\n");
    const std::string endless = file("endless", std::string(kHeader) + std::string(100000, 'x'));
    const struct {
        const char* name;
        std::string format;
        std::vector<std::string> files;
        int status;
        std::size_t hands;              // hands written
        std::vector<std::string> told;  // what errors must hold, line by line
    } kRuns[] = {
        {"two good files", "pokerstars", {good, good}, 0, 2, {}},
        {"hands cut short are skipped, the hand between them goes out",
         "pokerstars",
         {cut, good},
         1,
         2,
         {"zentavo: " + cut +
              ": line 4: hand #42 skipped: a hand begins before the one above has its summary",
          "zentavo: " + cut + ": line 20: hand #42 skipped: the last hand stops before its summary"}},
        {"an endless line stops its file, not the hands before it",
         "pokerstars",
         {good, endless},
         2,
         1,
         {"zentavo: " + endless + ": line 3: longer than 65536 characters"}},
        {"/dev/zero is one endless line", "pokerstars", {"/dev/zero"}, 2, 0, {"longer than 65536"}},
        {"a file that cannot be read writes nothing",
         "pokerstars",
         {good, dir + "zentavo-export-missing.txt"},
         2,
         0,
         {"cannot read"}},
        {"a folder cannot be read", "pokerstars", {good, dir}, 2, 0, {"cannot read"}},
        {"an unknown format", "tracker", {good}, 2, 0, {"not 'tracker'"}},
        {"no file", "pokerstars", {}, 2, 0, {"one or more history files"}},
    };
    for (const auto& c : kRuns) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(history::exportHistoryFiles(c.format, c.files, out, errors), c.status);
        EXPECT_EQ(stars::readHands(out.str()).size(), c.hands);
        EXPECT_EQ(errors.str().empty(), c.status == 0);
        for (const std::string& line : c.told) {
            EXPECT_NE(errors.str().find(line), std::string::npos) << line << "\n" << errors.str();
        }
    }
}

// Two seats of 'Zentavo 9 #17' share a name; our file writes the second one seen "Adalyn #8". She
// wins the first hand without a showdown; in the second the first Adalyn sits alone with the name.
const char* const kNamesakes =
    "Zentavo Hand #1: Hold'em No Limit (10/20) - 2026/01/02 09:05:07\n"
    "Table 'Zentavo 9 #17' 9-max Seat #1 is the button\n"
    "Seat 1: Adalyn (1000 in chips)\nSeat 3: You (1000 in chips)\nSeat 8: Adalyn #8 (1000 in chips)\n"
    "You: posts small blind 10\nAdalyn #8: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [Ah Kd]\n"
    "Adalyn: folds\nYou: folds\nAdalyn #8 collected 10 from pot\nAdalyn #8 collected 20 from uncalled bet\n"
    "*** SUMMARY ***\nTotal pot 30 | Rake 0\n\n"
    "Zentavo Hand #2: Hold'em No Limit (10/20) - 2026/01/02 09:06:07\n"
    "Table 'Zentavo 9 #17' 9-max Seat #3 is the button\n"
    "Seat 1: Adalyn (1000 in chips)\nSeat 3: You (1000 in chips)\n"
    "Adalyn: posts small blind 10\nYou: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [Ah Kd]\n"
    "Adalyn: folds\nYou collected 10 from pot\nYou collected 20 from uncalled bet\n"
    "*** SUMMARY ***\nTotal pot 30 | Rake 0\n\n"
    "Zentavo Hand #3: Hold'em No Limit (10/20) - 2026/01/02 09:07:07\n"
    "Table 'Zentavo 5 #18' 5-max Seat #2 is the button\n"
    "Seat 2: Adalyn (1000 in chips)\nSeat 3: You (1000 in chips)\n"
    "Adalyn: posts small blind 10\nYou: posts big blind 20\n*** HOLE CARDS ***\nDealt to You [Ah Kd]\n"
    "Adalyn: folds\nYou collected 10 from pot\nYou collected 20 from uncalled bet\n"
    "*** SUMMARY ***\nTotal pot 30 | Rake 0\n\n";

// The names of the export's hands, by hand, as a reader that takes a name up to its first space on
// the collected lines sees them: a collector that is no seat's name is a problem.
std::vector<std::vector<std::string>> seatNames(const std::string& text, std::vector<std::string>& problems) {
    std::vector<std::vector<std::string>> hands;
    std::istringstream in(text);
    std::string line;
    bool summary = false;
    while (std::getline(in, line)) {
        if (line.starts_with("PokerStars Hand #")) {
            hands.emplace_back();
            summary = false;
        } else if (line == "*** SUMMARY ***") {
            summary = true;
        } else if (!summary && line.starts_with("Seat ") && line.ends_with(" in chips)")) {
            const std::size_t from = line.find(": ") + 2;
            hands.back().push_back(line.substr(from, line.rfind(" (") - from));
        } else if (line.find(" collected ") != std::string::npos && line.ends_with(" from pot")) {
            const std::string first = line.substr(0, line.find(' '));
            const auto& names = hands.back();
            if (std::find(names.begin(), names.end(), first) == names.end()) {
                problems.push_back(line);
            }
        }
    }
    return hands;
}

TEST(HistoryExport, NamesakesAtATableGetASuffixWithoutASpaceKeptForTheWholeTable) {
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "zentavo-export-namesakes.txt";
    std::ofstream(path, std::ios::binary) << kNamesakes;
    // The whole text waits in a pipe (it is far below a pipe's buffer), read through its /dev/fd name.
    int pipeEnds[2] = {};
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::string text = kNamesakes;
    ASSERT_EQ(::write(pipeEnds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(pipeEnds[1]);
    const std::string pipe = "/dev/fd/" + std::to_string(pipeEnds[0]);
    const struct {
        const char* name;
        std::string file;
        std::vector<std::vector<std::string>> names;
    } kRuns[] = {
        // A file read twice decides over the whole table: the first Adalyn keeps her suffix alone.
        {"a file", path, {{"Adalyn_1", "You", "Adalyn_8"}, {"Adalyn_1", "You"}, {"Adalyn", "You"}}},
        // A pipe is read once: each hand decides for itself.
        {"a pipe", pipe, {{"Adalyn_1", "You", "Adalyn_8"}, {"Adalyn", "You"}, {"Adalyn", "You"}}},
    };
    for (const auto& c : kRuns) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(history::exportHistoryFiles("pokerstars", {c.file}, out, errors), 0) << errors.str();
        std::vector<std::string> problems;
        EXPECT_EQ(seatNames(out.str(), problems), c.names) << out.str();
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_NE(out.str().find("\nAdalyn_8 collected 10 from pot\n"), std::string::npos);
        EXPECT_NE(out.str().find("\nSeat 8: Adalyn_8 (big blind) collected (10)\n"), std::string::npos);
    }
    ::close(pipeEnds[0]);
}

TEST(HistoryExport, EachHandGoesOutAsItsSummaryIsReadHoldingNoOther) {
    const std::string hand = std::string(kHeader) + kGoodHand + "\n";
    std::istringstream in(hand + hand + hand);
    std::vector<std::streamoff> readUpTo;
    history::HandSinks sinks;
    sinks.hand = [&](history::RecordedHand&&) {
        readUpTo.push_back(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
    };
    std::string error;
    ASSERT_TRUE(history::readHandHistory(in, sinks, error)) << error;
    // Each hand is handed on at its total pot line, before a line of the next one is read.
    ASSERT_EQ(readUpTo.size(), 3U);
    const auto length = static_cast<std::streamoff>(hand.size());
    for (std::size_t i = 0; i < readUpTo.size(); ++i) {
        EXPECT_EQ(readUpTo[i], static_cast<std::streamoff>(i + 1) * length - 1);
    }
}

}  // namespace
