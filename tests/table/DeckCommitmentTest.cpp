#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>

#include "TableBuilder.h"
#include "TempDir.h"
#include "TestTables.h"
#include "cards/CardCode.h"
#include "cards/HandEvaluator.h"
#include "table/DeckCommitment.h"
#include "table/HandHistory.h"
#include "table/HistoryLineReading.h"
#include "table/HistoryVerifier.h"
#include "table/TableConfig.h"
#include "table/TableSetup.h"
#include "table/TableState.h"

namespace {

using deck_commitment::Salt;

std::string text(char code) { return std::string(cards::cardText(code).value()); }

// A salt source that hands out 0, 1, 2 ... and then 1, 2, 3 ...: every hand's salt differs.
deck_commitment::SaltSource countingSalts() {
    auto next = std::make_shared<int>(0);
    return [next](Salt& salt) {
        for (std::size_t i = 0; i < salt.size(); ++i) {
            salt[i] = static_cast<std::uint8_t>(*next + static_cast<int>(i));
        }
        ++*next;
        return true;
    };
}

TEST(DeckCommitment, IsSha256OverTheCardTextsThenTheSalt) {
    // The FIPS 180-2 example: SHA-256 of "abc".
    EXPECT_EQ(deck_commitment::sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    std::array<char, 52> deck{};
    std::iota(deck.begin(), deck.end(), 0);
    std::shuffle(deck.begin(), deck.end(), std::mt19937(7));
    Salt salt{};
    ASSERT_TRUE(countingSalts()(salt));
    std::string bytes;
    for (const char code : deck) {
        bytes += text(code);
    }
    for (const std::uint8_t byte : salt) {
        bytes += static_cast<char>(byte);
    }
    ASSERT_EQ(bytes.size(), 136u);
    EXPECT_EQ(deck_commitment::committedBytes(deck.data(), salt), bytes);
    EXPECT_EQ(deck_commitment::commitment(deck.data(), salt), deck_commitment::sha256Hex(bytes));
    Salt other = salt;
    other[31] ^= 1;
    EXPECT_NE(deck_commitment::commitment(deck.data(), other),
              deck_commitment::commitment(deck.data(), salt));
    deck[0] = 52;  // not a card
    EXPECT_EQ(deck_commitment::commitment(deck.data(), salt), "");
}

TEST(DeckCommitment, SaltTextRoundTrips) {
    Salt salt{};
    ASSERT_TRUE(countingSalts()(salt));
    salt[3] = 0xAB;
    const std::string hex = deck_commitment::hex(salt);
    ASSERT_EQ(hex.size(), 64u);
    EXPECT_EQ(deck_commitment::parseSalt(hex), salt);
    EXPECT_FALSE(deck_commitment::parseSalt(hex.substr(1)));
    EXPECT_FALSE(deck_commitment::parseSalt("zz" + hex.substr(2)));
}

TEST(DeckCommitment, TheSystemSourceDrawsAFreshSaltEachTime) {
    const auto source = deck_commitment::systemSaltSource();
    Salt first{};
    Salt second{};
    ASSERT_TRUE(source(first));
    ASSERT_TRUE(source(second));
    EXPECT_NE(first, second);
}

// A hand dealt as the table deals it (Set_Player_Card), written through HandHistory and played as
// the table plays it: heads-up, Mia on the button posts the big blind, the player calls from the
// small blind and she checks. To the river the best hand takes the pot of 4 (no fee on so little,
// a tie splits it); otherwise she folds instead of checking and he takes it. Each hand is a table
// of its own (numbered as the hand), so no hand continues another's stacks.
struct DealtHand {
    std::string text;
    std::array<char, 52> deck{};
    int seats = 0;
};

DealtHand dealHand(const TableConfig& config, std::int64_t number, unsigned shuffleSeed, HandHistory& history,
                   bool toTheRiver = true) {
    TableState table(config);
    std::iota(table.m_cDeck.begin(), table.m_cDeck.end(), 0);
    std::shuffle(table.m_cDeck.begin(), table.m_cDeck.end(), std::mt19937(shuffleSeed));
    Set_Player_Card(table);
    const int seats = config.seatCount;
    const int you = config.humanSeat;
    const int other = 0;
    history.beginHand(number, 1, 2, {2026, 5, 6, 7, 8, 9}, seats, other,
                      {{other, "Mia", 100}, {you, "You", 100}}, number, table.m_cDeck.data());
    history.postSmallBlind(you, 1);
    history.postBigBlind(other, 2);
    const auto& mine = table.m_cPlayerCard[static_cast<std::size_t>(you)];
    const auto& hers = table.m_cPlayerCard[static_cast<std::size_t>(other)];
    history.dealtToPlayer(you, mine[0], mine[1]);
    history.action(you, false, 1, 2, 1, false);
    history.action(other, !toTheRiver, 0, 2, 2, false);
    if (toTheRiver) {
        history.flop(mine[2], mine[3], mine[4]);
        history.turn(mine[5]);
        history.river(mine[6]);
        history.shows(you, mine[0], mine[1], "High Card");
        history.shows(other, hers[0], hers[1], "High Card");
        _stPokerHand my{};
        _stPokerHand her{};
        my.cHand = Get_PokerHands(mine.data(), 7, my.cCard);
        her.cHand = Get_PokerHands(hers.data(), 7, her.cCard);
        const char compared = Compare_PokerHand(her, my);
        if (compared != cards::kSecondBetter) {
            history.collected(other, compared == cards::kTie ? 2 : 4, HandHistory::Source::Pot);
        }
        if (compared != cards::kFirstBetter) {
            history.collected(you, compared == cards::kTie ? 2 : 4, HandHistory::Source::Pot);
        }
    } else {
        history.collected(you, 4, HandHistory::Source::Pot);
    }
    DealtHand hand;
    hand.text = history.finishHand(4, 0);
    hand.deck = table.m_cDeck;
    hand.seats = seats;
    return hand;
}

HistoryCheck check(const std::string& text) {
    HistoryCheck result;
    verifyHistoryText(text, "hands.txt", result);
    return result;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class Verifier : public ::testing::TestWithParam<const TableConfig*> {};

TEST_P(Verifier, AHandDealtByTheTableVerifies) {
    HandHistory history;
    history.setSaltSource(countingSalts());
    const DealtHand hand = dealHand(*GetParam(), 5, 1, history);
    EXPECT_NE(
        hand.text.find("' " + std::to_string(hand.seats) + "-max Seat #1 is the button\nDeck commitment: "),
        std::string::npos);
    EXPECT_NE(hand.text.find("\nDeck: " + text(hand.deck[0]) + " " + text(hand.deck[1]) + " "),
              std::string::npos);
    const HistoryCheck result = check(hand.text + dealHand(*GetParam(), 6, 2, history, false).text);
    EXPECT_EQ(result.hands, 2);
    EXPECT_EQ(result.verified, 2);
    EXPECT_TRUE(result.failures.empty()) << result.failures.front();
}

TEST_P(Verifier, ATamperedHandFailsWithItsReason) {
    HandHistory history;
    history.setSaltSource(countingSalts());
    const DealtHand good = dealHand(*GetParam(), 41, 3, history);
    const DealtHand hand = dealHand(*GetParam(), 42, 4, history);
    const int n = hand.seats;
    const int you = GetParam()->humanSeat;
    const std::string mine = "[" + text(hand.deck[static_cast<std::size_t>(you)]) + " " +
                             text(hand.deck[static_cast<std::size_t>(n + you)]) + "]";
    const std::string swapped = "[" + text(hand.deck[static_cast<std::size_t>(n + you)]) + " " +
                                text(hand.deck[static_cast<std::size_t>(you)]) + "]";
    const auto at = [&hand](int position) { return text(hand.deck[static_cast<std::size_t>(position)]); };
    const std::string flop = "[" + at(2 * n) + " " + at(2 * n + 1) + " " + at(2 * n + 2) + "]";
    const std::string saltLine = hand.text.substr(hand.text.find("Salt: "), 70);
    std::string otherSalt = saltLine;
    otherSalt.back() = otherSalt.back() == '0' ? '1' : '0';
    const std::string deckLine = hand.text.substr(hand.text.find("\nDeck: ") + 1, 6 + 52 * 3 - 1);
    std::string reordered = deckLine;
    std::swap(reordered[6], reordered[6 + 3]);  // the first two cards' ranks trade places
    std::swap(reordered[7], reordered[7 + 3]);
    const std::size_t commitmentAt = hand.text.find("Deck commitment: ");
    const std::string seatCount = std::string("' ") + std::to_string(n) + "-max";

    struct Tamper {
        const char* name;
        std::string text;
        std::string reason;
    };
    const Tamper cases[] = {
        {"hole cards swapped", replaced(hand.text, "Dealt to You " + mine, "Dealt to You " + swapped),
         "You's first card is " + at(n + you) + ", the deck holds " + at(you) + " there"},
        {"shown card changed",
         replaced(hand.text, "You: shows " + mine, "You: shows [" + at(you) + " " + at(51) + "]"),
         "You's second card is " + at(51) + ", the deck holds " + at(n + you) + " there"},
        {"board card changed",
         replaced(hand.text, "*** FLOP *** " + flop,
                  "*** FLOP *** [" + at(2 * n) + " " + at(50) + " " + at(2 * n + 2) + "]"),
         "board card 2 is " + at(50) + ", the deck holds " + at(2 * n + 1) + " there"},
        {"summary board changed", replaced(hand.text, "Board [" + at(2 * n), "Board [" + at(49)),
         "board card 1 is " + at(49)},
        {"salt changed", replaced(hand.text, saltLine, otherSalt),
         "the commitment does not match the revealed deck and salt"},
        {"revealed deck reordered", replaced(hand.text, deckLine, reordered),
         "the commitment does not match the revealed deck and salt"},
        {"salt cut short", replaced(hand.text, saltLine, saltLine.substr(0, 40)),
         "the salt is not 64 hex digits"},
        {"commitment missing", hand.text.substr(0, commitmentAt) + hand.text.substr(commitmentAt + 82),
         "no deck commitment"},
        {"deck and salt missing", hand.text.substr(0, hand.text.find("\nDeck: ") + 1) + "\n",
         "the deck or the salt is not revealed"},
        {"file truncated mid-hand", hand.text.substr(0, hand.text.find("*** TURN")), "the hand is cut short"},
        // The deal's places come from the seat count: one past the deck must not be looked up.
        {"a table larger than one deck deals", replaced(hand.text, seatCount, "' 30-max"),
         "a table of 30 seats, more than one deck deals"},
        {"a seat count past any integer", replaced(hand.text, seatCount, "' 5444444444-max"),
         "cards of You, who has no seat at the table"},
    };
    for (const Tamper& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, hand.text);
        // The good hand before it still verifies: a fault is the failing hand's alone.
        const HistoryCheck result = check(good.text + c.text);
        EXPECT_EQ(result.hands, 2);
        EXPECT_EQ(result.verified, 1);
        ASSERT_EQ(result.failures.size(), 1u);
        EXPECT_EQ(result.failures[0].rfind("hands.txt: hand #42: " + c.reason, 0), 0u) << result.failures[0];
    }
}

ZENTAVO_ON_EVERY_TABLE(Verifier);

// What --verify-history prints and returns.
struct VerifyRun {
    int status = 0;
    std::string out;
    std::string err;
};

std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[512];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    std::fclose(file);
    return text;
}

VerifyRun verifyFiles(const std::vector<std::string>& files) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    VerifyRun run;
    run.status = verifyHistoryFiles(files, out, err);
    run.out = readAll(out);
    run.err = readAll(err);
    return run;
}

TEST(VerifyHistoryFiles, SaysHowManyHandsVerifiedAndExitsByTheWorstFile) {
    testsupport::TempDir dir;
    HandHistory history;
    history.setSaltSource(countingSalts());
    const std::string good = dir.file("good.txt");
    const std::string bad = dir.file("bad.txt");
    ASSERT_TRUE(HandHistory::appendToFile(
        good, dealHand(kNineSeatTable, 1, 1, history).text + dealHand(kNineSeatTable, 2, 2, history).text));
    const std::string tampered = dealHand(kFiveSeatTable, 3, 3, history).text;
    ASSERT_TRUE(HandHistory::appendToFile(bad, tampered.substr(0, tampered.size() / 2)));
    // A line longer than any the game writes stops the file's reading; the hand it is in fails.
    const std::string longLine = dir.file("long.txt");
    const std::string first = dealHand(kNineSeatTable, 4, 4, history).text;
    const auto lineCount = std::count(first.begin(), first.end(), '\n');
    ASSERT_TRUE(HandHistory::appendToFile(
        longLine, first + "Zentavo Hand #5: \n" + std::string(history::kLongestHistoryLine + 1, 'x') + "\n"));

    struct Case {
        const char* name;
        std::vector<std::string> files;
        int status;
        std::string out;
        bool errors;
    };
    const Case cases[] = {
        {"all verify", {good}, 0, "2 hands: 2 cards and chips verified, 0 failed\n", false},
        {"one fails",
         {good, bad},
         1,
         bad + ": hand #3: the hand is cut short\n3 hands: 2 cards and chips verified, 1 failed\n",
         false},
        {"a missing file",
         {good, dir.file("none.txt")},
         2,
         "2 hands: 2 cards and chips verified, 0 failed\n",
         true},
        {"a folder", {dir.path()}, 2, "0 hands: 0 cards and chips verified, 0 failed\n", true},
        {"no file", {}, 2, "0 hands: 0 cards and chips verified, 0 failed\n", true},
        {"a line past 64 KiB",
         {longLine},
         2,
         longLine + ": hand #5: line " + std::to_string(lineCount + 2) +
             " is longer than 64 KiB\n2 hands: 1 cards and chips verified, 1 failed\n",
         true},
        // Endless text with no line in it ends with the same message, never out of memory.
        {"endless zeros", {"/dev/zero"}, 2, "0 hands: 0 cards and chips verified, 0 failed\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VerifyRun run = verifyFiles(c.files);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err.empty(), !c.errors) << run.err;
    }
}

TEST(HandHistoryCommitment, TheCommitmentIsOnDiskBeforeTheDealAndTheFileEndsWhole) {
    testsupport::TempDir dir;
    const std::string path = dir.file("hands.txt");
    HandHistory oneGo;
    oneGo.setSaltSource(countingSalts());
    HandHistory inParts;
    inParts.setSaltSource(countingSalts());
    const std::string whole = dealHand(kNineSeatTable, 8, 5, oneGo).text;

    std::array<char, 52> deck{};
    std::iota(deck.begin(), deck.end(), 0);
    inParts.beginHand(9, 1, 2, {2026, 5, 6, 7, 8, 9}, 9, 0, {{4, "You", 100}}, 3, deck.data());
    inParts.writeOpenPart(path);
    std::ifstream head(path);
    std::string first;
    std::string second;
    std::string third;
    std::getline(head, first);
    std::getline(head, second);
    std::getline(head, third);
    EXPECT_EQ(first.rfind("Zentavo Hand #9: ", 0), 0u);
    EXPECT_EQ(second.rfind("Table 'Zentavo 9 #3' 9-max", 0), 0u);
    EXPECT_EQ(third.rfind("Deck commitment: ", 0), 0u);
    EXPECT_EQ(third.size(), 17u + 64u);

    // Left before it was played out, the hand still ends in the file, deck revealed, and verifies.
    inParts.postSmallBlind(4, 1);
    inParts.appendTo(path, inParts.abandonHand());
    std::ifstream in(path);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("You: posts small blind 1\n*** HAND LEFT UNFINISHED ***\nDeck: "),
              std::string::npos);
    const HistoryCheck result = check(written + whole);
    EXPECT_EQ(result.hands, 1);
    EXPECT_EQ(result.verified, 1);
    EXPECT_EQ(result.unfinished, 1);
    EXPECT_TRUE(result.failures.empty());

    // A hand left before its commitment was written leaves nothing.
    inParts.beginHand(10, 1, 2, {2026, 5, 6, 7, 8, 9}, 9, 0, {{4, "You", 100}}, 3, deck.data());
    EXPECT_EQ(inParts.abandonHand(), "");
}

TEST(HandHistoryCommitment, TheDaysFileIsNamedByTheHandsDate) {
    EXPECT_EQ(HandHistory::dailyFile("/d/history", {2026, 1, 2, 23, 59, 59}),
              "/d/history/zentavo-2026-01-02.txt");
    EXPECT_EQ(HandHistory::dailyFile("/d/history/", {2027, 12, 31, 0, 0, 0}),
              "/d/history/zentavo-2027-12-31.txt");
}

}  // namespace

namespace {

TEST(HandHistoryCommitment, WithoutASaltTheHandHasNoCommitmentAndFails) {
    HandHistory history;
    history.setSaltSource([](Salt&) { return false; });
    const DealtHand hand = dealHand(kFiveSeatTable, 12, 9, history);
    EXPECT_EQ(hand.text.find("Deck commitment: "), std::string::npos);
    EXPECT_EQ(hand.text.find("Salt: "), std::string::npos);
    const HistoryCheck result = check(hand.text);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0], "hands.txt: hand #12: no deck commitment");
}

}  // namespace
