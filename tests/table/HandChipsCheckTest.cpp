// The chip check of --verify-history on hands the game itself wrote: each tamper that leaves the
// cards alone must fail on what no longer adds up.
#include <gtest/gtest.h>

#include <string>

#include "table/HistoryVerifier.h"

namespace {

// The first two hands of a nine-seat simulation (seed 1), as its history file holds them: seven
// players all-in before the flop and six pots, then the next hand at the same table.
const std::string kTwoHands = R"(Zentavo Hand #1: Hold'em No Limit (1/2) - 2026/01/01 12:00:09
Table 'Zentavo 9 #1' 9-max Seat #6 is the button
Deck commitment: 006e3e4b9a4c6aa2cf7469651c174309d2c949216c7f86e91aff06928a42b1fe
Seat 1: Dylan (576 in chips)
Seat 2: Wyatt (256 in chips)
Seat 3: Aiden (29 in chips)
Seat 4: Harper (416 in chips)
Seat 5: You (400 in chips)
Seat 6: Aiden #6 (408 in chips)
Seat 7: Caden (11 in chips)
Seat 8: Kylie (38 in chips)
Seat 9: Caleb (49 in chips)
Caden: posts small blind 1
Kylie: posts big blind 2
*** HOLE CARDS ***
Dealt to You [Jc 7c]
Caleb: raises 47 to 49 and is all-in
Dylan: calls 49
Wyatt: raises 103 to 152
Aiden: calls 29 and is all-in
Harper: raises 264 to 416 and is all-in
You: folds
Aiden #6: calls 408 and is all-in
Caden: folds
Kylie: calls 36 and is all-in
Dylan: calls 367
Wyatt: calls 104 and is all-in
*** FLOP *** [Qc Kd 3c]
*** TURN *** [Qc Kd 3c] [6s]
*** RIVER *** [Qc Kd 3c 6s] [9s]
*** SHOW DOWN ***
Dylan: shows [Ah 9d] (One Pair)
Wyatt: shows [2c Jh] (High Card)
Aiden: shows [Ts Tc] (One Pair)
Harper: shows [4d 9h] (One Pair)
Aiden #6: shows [2d Ac] (High Card)
Kylie: shows [8c 8d] (One Pair)
Caleb: shows [Js 6d] (One Pair)
Aiden collected 194 from main pot
Dylan collected 52 from side pot-1
Dylan collected 53 from side pot-2
Dylan collected 787 from side pot-3
Dylan collected 434 from side pot-4
Dylan collected 16 from side pot-5
*** SUMMARY ***
Total pot 1613 | Rake 77
Board [Qc Kd 3c 6s 9s]
Deck: Ah 2c Ts 4d Jc 2d 4s 8c Js 9d Jh Tc 9h 7c Ac 7s 8d 6d Qc Kd 3c 6s 9s 6c 7d Kc 4c Td 8s 5d 8h 2h 9c 7h 2s Qs 3h 3d Th 3s 5c Ks 5h 5s 4h Qh Kh Jd As Ad Qd 6h
Salt: 8dc02b14170664d63dc96919e7c9d80b0959d57de9fdf06efd21db39851a0a34

Zentavo Hand #2: Hold'em No Limit (1/2) - 2026/01/01 12:00:37
Table 'Zentavo 9 #1' 9-max Seat #7 is the button
Deck commitment: 34760c44656f91580d811d4fe091a006cca076dc1fae5a0447e6538ef07b01f4
Seat 1: Dylan (1502 in chips)
Seat 2: Emma (44 in chips)
Seat 3: Aiden (194 in chips)
Seat 4: James (536 in chips)
Seat 5: You (400 in chips)
Seat 6: Caden (596 in chips)
Seat 7: Evan (49 in chips)
Seat 8: Liam (55 in chips)
Seat 9: Daniel (16 in chips)
Liam: posts small blind 1
Daniel: posts big blind 2
*** HOLE CARDS ***
Dealt to You [4d 8c]
Dylan: raises 594 to 596
Emma: calls 44 and is all-in
Aiden: calls 194 and is all-in
James: calls 536 and is all-in
You: folds
Caden: calls 596 and is all-in
Evan: calls 49 and is all-in
Liam: calls 54 and is all-in
Daniel: calls 14 and is all-in
*** FLOP *** [2s Qc Qh]
*** TURN *** [2s Qc Qh] [3h]
*** RIVER *** [2s Qc Qh 3h] [6s]
*** SHOW DOWN ***
Dylan: shows [5s As] (One Pair)
Emma: shows [3s Kc] (Two Pair)
Aiden: shows [8s Ad] (One Pair)
James: shows [Ah 5h] (One Pair)
Caden: shows [Tc 2c] (Two Pair)
Evan: shows [5d 3c] (Two Pair)
Liam: shows [7c 8d] (One Pair)
Daniel: shows [3d 4h] (Two Pair)
Emma collected 122 from main pot
Emma collected 187 from side pot-1
Evan collected 29 from side pot-2
Caden collected 29 from side pot-3
Caden collected 529 from side pot-4
Caden collected 975 from side pot-5
Caden collected 114 from side pot-6
*** SUMMARY ***
Total pot 2086 | Rake 101
Board [2s Qc Qh 3h 6s]
Deck: 5s 3s 8s Ah 4d Tc 5d 7c 3d As Kc Ad 5h 8c 2c 3c 8d 4h 2s Qc Qh 3h 6s 6d 9h 4s Kh 7h Th Js 2h 6h Ac Jh 7s 9s Qs Ts 9d Ks Td Kd 2d 4c 8h 9c Jc 5c Jd Qd 6c 7d
Salt: 6c40cab8af7323514abd0b6deba592333f9de0394f363240fd6419d093fc73c0

)";

// text with the first from at or after the start of after replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to,
                     const std::string& after = {}) {
    const std::size_t at = text.find(from, after.empty() ? 0 : text.find(after));
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

HistoryCheck check(const std::string& text) {
    HistoryCheck result;
    verifyHistoryText(text, "hands.txt", result);
    return result;
}

TEST(HandChipsCheck, TheGamesOwnHandsVerify) {
    const HistoryCheck result = check(kTwoHands);
    EXPECT_EQ(result.hands, 2);
    EXPECT_EQ(result.verified, 2);
    EXPECT_TRUE(result.failures.empty()) << result.failures.front();
}

TEST(HandChipsCheck, ATamperedChipFailsItsHandWithWhatDoesNotAddUp) {
    struct Tamper {
        const char* name;
        std::string text;
        std::string failure;
    };
    const Tamper cases[] = {
        {"a changed bet", replaced(kTwoHands, "Wyatt: raises 103 to 152", "Wyatt: raises 113 to 162"),
         "hand #1: the chips put in (1623) are not the total pot (1613)"},
        {"a changed winner",
         replaced(kTwoHands, "Aiden collected 194 from main pot", "Dylan collected 194 from main pot"),
         "hand #1: main pot goes to Dylan, the settlement pays it to Aiden"},
        {"a changed starting stack",
         replaced(kTwoHands, "Seat 9: Caleb (49 in chips)", "Seat 9: Caleb (60 in chips)"),
         "hand #1: Caleb is said to be all-in with 11 left"},
        {"the fee moved into a collected line",
         replaced(
             replaced(kTwoHands, "Dylan collected 16 from side pot-5", "Dylan collected 17 from side pot-5"),
             "Rake 77", "Rake 76"),
         "hand #1: side pot-5 pays 17 to Dylan, its share is 16"},
        {"two calls changed, the totals kept",
         replaced(replaced(kTwoHands, "Dylan: calls 49", "Dylan: calls 59"), "Dylan: calls 367",
                  "Dylan: calls 357"),
         "hand #1: Dylan's call of 59 does not match the bet of 49"},
        {"two pots changed, the totals kept",
         replaced(
             replaced(kTwoHands, "Dylan collected 52 from side pot-1", "Dylan collected 53 from side pot-1"),
             "Dylan collected 53 from side pot-2", "Dylan collected 52 from side pot-2"),
         "hand #1: side pot-1 pays 53 to Dylan, its share is 52"},
        {"an action out of turn",
         replaced(kTwoHands, "Dylan: calls 49\nWyatt: raises 103 to 152",
                  "Wyatt: raises 103 to 152\nDylan: calls 49"),
         "hand #1: Wyatt acts on the pre-flop in Dylan's turn"},
        {"a small blind of the wrong seat",
         replaced(kTwoHands, "Caden: posts small blind 1", "Kylie: posts small blind 1"),
         "hand #1: Kylie posts the small blind, it is Caden's"},
        {"a stack that does not follow from the hand before",
         replaced(kTwoHands, "Seat 5: You (400 in chips)", "Seat 5: You (390 in chips)", "Zentavo Hand #2"),
         "hand #2: You bring 390 to seat 5, You left hand #1 with 400"},
    };
    for (const Tamper& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, kTwoHands);
        const HistoryCheck result = check(c.text);
        EXPECT_EQ(result.hands, 2);
        EXPECT_EQ(result.verified, 1);
        ASSERT_EQ(result.failures.size(), 1u);
        EXPECT_EQ(result.failures[0], "hands.txt: " + c.failure);
    }
}

}  // namespace
