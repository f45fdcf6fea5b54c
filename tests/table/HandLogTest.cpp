#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "HandTexts.h"
#include "TempDir.h"
#include "cards/CardCode.h"
#include "table/HandLog.h"
#include "table/HandLogTexts.h"

namespace {

using Kind = ReplayStep::Kind;
using testsupport::HandTexts;

// The stack of the seat named name at a step.
std::int64_t stackOf(const ReplayStep& step, const std::string& name) {
    for (const ReplaySeat& seat : step.seats) {
        if (seat.name == name) {
            return seat.stack;
        }
    }
    ADD_FAILURE() << "no seat named " << name;
    return -1;
}

TEST(HandLog, KeepsTheLastFiftyHandsNewestFirst) {
    HandTexts texts(1);
    HandLog log;
    for (std::int64_t number = 1; number <= 60; ++number) {
        ASSERT_TRUE(log.add(texts.foldWin(number)));
    }
    ASSERT_EQ(log.entries().size(), HandLog::kKept);
    EXPECT_EQ(log.entries().front().number, 60);
    EXPECT_EQ(log.entries().back().number, 11);
    EXPECT_TRUE(
        std::is_sorted(log.entries().begin(), log.entries().end(),
                       [](const HandLogEntry& a, const HandLogEntry& b) { return a.number > b.number; }));
    EXPECT_EQ(log.find(10), nullptr) << "the oldest hands are let go";

    // Luck arrives after the hand: it is set on the hand kept, and a hand let go is not revived.
    const std::uint64_t before = log.revision();
    log.setLuck(10, 50, 2.5);
    EXPECT_EQ(log.revision(), before);
    log.setLuck(42, -300, -15.0);
    ASSERT_NE(log.find(42), nullptr);
    EXPECT_TRUE(log.find(42)->hasLuck);
    EXPECT_EQ(log.find(42)->luckChips, -300);
    EXPECT_DOUBLE_EQ(log.find(42)->luckBigBlinds, -15.0);
    EXPECT_FALSE(log.find(41)->hasLuck);
    EXPECT_NE(log.revision(), before);
}

TEST(HandLog, ResultAndPotOfAFoldWinAShowdownAndASplit) {
    HandTexts texts(2);
    struct Case {
        const char* what;
        std::string text;
        std::int64_t result;
        std::int64_t pot;
        std::size_t board;
        std::vector<int> cards;  // the player's, as dealt
    };
    // Braced lists run in order: each hand's cards are read right after its text is written.
    const auto mine = [&] { return std::vector<int>{texts.hole(texts.you, 0), texts.hole(texts.you, 1)}; };
    const Case cases[] = {
        {"fold win: the pot of 8 against 6 put in", texts.foldWin(7), 2, 8, 0, mine()},
        {"showdown: 390 collected against 200 put in", texts.showdown(8), 190, 410, 5, mine()},
        {"split: 3 of the 6 against 2 put in", texts.split(9), 1, 6, 5, mine()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandLog log;
        ASSERT_TRUE(log.add(c.text));
        const HandLogEntry& entry = log.entries().front();
        EXPECT_EQ(entry.result, c.result);
        EXPECT_EQ(entry.pot, c.pot);
        EXPECT_EQ(entry.hand.board.size(), c.board);
        EXPECT_EQ(entry.playerCards, c.cards);
        EXPECT_EQ(entry.text, c.text);
        EXPECT_EQ(entry.commitment.size(), 64u);
        EXPECT_TRUE(entry.verified);
    }
}

TEST(HandLog, AHandLeftUnfinishedOrDamagedIsNotKept) {
    HandTexts texts(3);
    HandLog log;
    std::string text = texts.foldWin(5);
    // Cut before its summary, as a hand the table left reads.
    const std::string cut = text.substr(0, text.find("*** SUMMARY ***")) + "*** HAND LEFT UNFINISHED ***\n\n";
    EXPECT_FALSE(log.add(cut));
    EXPECT_FALSE(log.add(""));
    EXPECT_TRUE(log.entries().empty());
}

TEST(HandLog, VerifiedIsTheHistoryChecksVerdictOnTheHandsText) {
    HandTexts texts(4);
    const std::string good = texts.showdown(12);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string mine = std::string(*cards::cardText(texts.hole(texts.you, 0))) + " " +
                             std::string(*cards::cardText(texts.hole(texts.you, 1)));
    const std::string swapped = std::string(*cards::cardText(texts.hole(texts.you, 1))) + " " +
                                std::string(*cards::cardText(texts.hole(texts.you, 0)));
    const std::size_t salt = good.find("Salt: ") + 6;
    std::string otherSalt = good;
    otherSalt[salt] = otherSalt[salt] == '0' ? '1' : '0';
    struct Case {
        const char* what;
        std::string text;
        bool verified;
    };
    const Case cases[] = {
        {"as written", good, true},
        {"the player's cards swapped",
         replaced("Dealt to You [" + mine + "]", "Dealt to You [" + swapped + "]"), false},
        {"another salt", otherSalt, false},
        {"no commitment", replaced("Deck commitment: ", "Deck promise: "), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandLog log;
        ASSERT_TRUE(log.add(c.text)) << "a tampered hand is still listed";
        EXPECT_EQ(log.entries().front().verified, c.verified);
    }
}

TEST(HandLog, TheLoggedTextIsTheFilesTextWithTheHeadWrittenBeforeTheDeal) {
    testsupport::TempDir dir;
    const std::string path = dir.file("hands.txt");
    HandHistory history;
    std::array<char, 52> deck{};
    std::iota(deck.begin(), deck.end(), char{0});
    for (const std::int64_t number : {3, 4}) {
        // Heads-up the button, Mia, posts the big blind.
        history.beginHand(number, 1, 2, {2026, 5, 6, 7, 8, 9}, 5, 3, {{2, "You", 100}, {3, "Mia", 100}}, 1,
                          deck.data());
        // The head with the commitment goes to the file before the deal, as the table does it.
        history.writeOpenPart(path);
        history.postSmallBlind(2, 1);
        history.postBigBlind(3, 2);
        history.dealtToPlayer(2, deck[2], deck[7]);
        history.action(2, true, 0, 2, 1, false);
        history.collected(3, 3, HandHistory::Source::Pot);
        history.appendTo(path, history.finishHand(3, 0));
    }
    std::ifstream in(path);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t second = file.find("Zentavo Hand #4");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(history.lastFinishedHand(), file.substr(second));

    HandLog log;
    ASSERT_TRUE(log.add(history.lastFinishedHand()));
    EXPECT_TRUE(log.entries().front().verified);
    EXPECT_EQ(log.entries().front().result, -1);
    EXPECT_EQ(log.entries().front().commitment.size(), 64u);
}

TEST(HandReplay, StepsThroughTheDealEachActionEachStreetTheShowdownAndTheAwards) {
    HandTexts texts(5);
    HandLog log;
    ASSERT_TRUE(log.add(texts.showdown(20)));
    const std::vector<ReplayStep> steps = replaySteps(log.entries().front().hand);
    // deal; 3 actions; flop and 3; turn and 2; river and 2; showdown; awards
    const std::vector<Kind> kinds = {Kind::Deal,   Kind::Action, Kind::Action,   Kind::Action,
                                     Kind::Street, Kind::Action, Kind::Action,   Kind::Action,
                                     Kind::Street, Kind::Action, Kind::Action,   Kind::Street,
                                     Kind::Action, Kind::Action, Kind::Showdown, Kind::Awards};
    ASSERT_EQ(steps.size(), kinds.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, kinds[i]) << "step " << i;
    }

    const ReplayStep& deal = steps[0];
    EXPECT_EQ(stackOf(deal, "Mia"), 195) << "the blinds are in front of their seats";
    EXPECT_EQ(stackOf(deal, "Leo"), 190);
    EXPECT_EQ(deal.pot, 0);
    EXPECT_TRUE(deal.board.empty());

    const ReplayStep& raise = steps[1];
    ASSERT_GE(raise.actor, 0);
    EXPECT_EQ(raise.seats[static_cast<std::size_t>(raise.actor)].name, "You");
    EXPECT_EQ(raise.action.kind, history::RecordedAction::Kind::Raise);
    EXPECT_EQ(raise.seats[static_cast<std::size_t>(raise.actor)].bet, 30);
    EXPECT_TRUE(steps[3].seats[static_cast<std::size_t>(steps[3].actor)].folded);

    const ReplayStep& flop = steps[4];
    EXPECT_EQ(flop.board, (std::vector<int>{texts.board(0), texts.board(1), texts.board(2)}));
    EXPECT_EQ(flop.pot, 70) << "the three streets' bets gathered: 30 + 30 + 10";
    for (const ReplaySeat& seat : flop.seats) {
        EXPECT_EQ(seat.bet, 0) << seat.name;
    }
    EXPECT_EQ(steps[8].board.size(), 4u);
    EXPECT_EQ(steps[11].board.size(), 5u);

    const ReplayStep& showdown = steps[14];
    EXPECT_EQ(showdown.pot, 410);
    for (const ReplaySeat& seat : showdown.seats) {
        EXPECT_EQ(seat.cards.size(), seat.name == "Leo" ? 0u : 2u) << seat.name << " shows";
    }

    const ReplayStep& awards = steps.back();
    EXPECT_EQ(stackOf(awards, "You"), 390);
    EXPECT_EQ(stackOf(awards, "Mia"), 0);
    EXPECT_EQ(stackOf(awards, "Leo"), 190);
    EXPECT_EQ(awards.pot, 0);
}

TEST(HandReplay, AFoldWinHasNoStreetsAndABoardRunOutComesStreetByStreet) {
    HandTexts texts(6);
    HandLog log;
    ASSERT_TRUE(log.add(texts.foldWin(30)));
    const std::vector<ReplayStep> foldWin = replaySteps(log.entries().front().hand);
    ASSERT_EQ(foldWin.size(), 4u);  // deal, raise, fold, awards
    EXPECT_EQ(foldWin.back().kind, Kind::Awards);
    EXPECT_EQ(stackOf(foldWin.back(), "You"), 102);
    EXPECT_EQ(stackOf(foldWin.back(), "Mia"), 98);

    // Checked down with no bets after the flop: the streets still come one by one.
    ASSERT_TRUE(log.add(texts.split(31)));
    const std::vector<ReplayStep> split = replaySteps(log.entries().front().hand);
    ASSERT_EQ(split.size(), 1u + 3u + 3u + 2u);
    EXPECT_EQ(split[4].board.size(), 3u);
    EXPECT_EQ(split[5].board.size(), 4u);
    EXPECT_EQ(split[6].board.size(), 5u);
    EXPECT_EQ(stackOf(split.back(), "You"), 101);
    EXPECT_EQ(stackOf(split.back(), "Mia"), 98);
    EXPECT_EQ(stackOf(split.back(), "Leo"), 101);

    // All in before the flop: the streets after the last action, then the showdown.
    ASSERT_TRUE(log.add(texts.allIn(32)));
    const std::vector<ReplayStep> allIn = replaySteps(log.entries().front().hand);
    ASSERT_EQ(allIn.size(), 1u + 3u + 3u + 2u);
    EXPECT_EQ(allIn[3].kind, Kind::Action);
    EXPECT_EQ(allIn[4].kind, Kind::Street);
    EXPECT_EQ(allIn[4].pot, 410);
    EXPECT_EQ(allIn[6].board.size(), 5u);
    EXPECT_EQ(allIn[7].kind, Kind::Showdown);
    EXPECT_EQ(stackOf(allIn.back(), "You"), 390);
    EXPECT_EQ(stackOf(allIn.back(), "Mia"), 0);
    EXPECT_EQ(stackOf(allIn.back(), "Leo"), 190);
    EXPECT_EQ(log.entries().front().result, 190);
}

TEST(HandLogTexts, EveryLanguageHasEveryText) {
    for (int language = 0; language < 16; ++language) {
        for (int text = 0; text < kHandLogTextCount; ++text) {
            const char* word = handLogText(static_cast<HandLogText>(text), language);
            ASSERT_NE(word, nullptr);
            EXPECT_NE(std::string(word), "") << "language " << language << ", text " << text;
        }
    }
    EXPECT_STREQ(handLogText(HandLogText::Title, 1), "Hand log");
    EXPECT_STREQ(handLogText(HandLogText::Title, 99), "Hand log") << "English for a language outside";
    EXPECT_STRNE(handLogText(HandLogText::Verified, 0), handLogText(HandLogText::Verified, 1));
}

}  // namespace

TEST(HandLog, ARowNamesTheWinnerAndAtAShowdownHisHand) {
    const auto code = [](const char* text) { return static_cast<int>(*cards::parseCardText(text)); };
    history::RecordedHand hand;
    hand.players = {
        {1, "Emma", 500, 0, {}}, {2, "Noah", 500, 0, {code("8h"), code("3d")}}, {3, "You", 500, 0, {}}};
    hand.board = {code("8c"), code("3s"), code("Kd"), code("2h"), code("9c")};
    hand.showdown = true;
    // The bet the player got back uncalled is more chips than Noah's pot, yet no win.
    hand.collects = {
        {0, 120, "side pot-1"}, {1, 40, "side pot-2"}, {1, 300, "main pot"}, {2, 400, history::kUncalledBet}};
    EXPECT_EQ(winnerLine(hand, 1), "Noah: Two Pair, Eights and Threes");
    EXPECT_NE(winnerLine(hand, 0), winnerLine(hand, 1)) << "the hand is named in the player's language";
    EXPECT_EQ(winnerLine(hand, 0).rfind("Noah: ", 0), 0u);

    hand.showdown = false;  // everyone else folded: no cards were shown
    EXPECT_EQ(winnerLine(hand, 1), "Noah");
    hand.collects = {{2, 400, history::kUncalledBet}};
    EXPECT_EQ(winnerLine(hand, 1), "") << "nothing won, nothing named";
}
