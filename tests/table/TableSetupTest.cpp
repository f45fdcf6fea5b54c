#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "TestTables.h"
#include "cards/Random.h"
#include "engine/ScriptedUniformRandom.h"
#include "table/TableSetup.h"

namespace {

using testsupport::TableBuilder;

TEST(Stakes, PositionPicksTheLevelWithinTheGradesBlock) {
    const std::pair<int, int> levels[] = {{-5, 0}, {0, 0},  {10, 0},  {11, 1},  {20, 1}, {21, 2},
                                          {50, 4}, {91, 9}, {100, 9}, {101, 0}, {250, 0}};
    for (const auto& [position, level] : levels) {
        EXPECT_EQ(stakesRow(0, position), level) << position;
        EXPECT_EQ(stakesRow(2, position), 20 + level) << position;
    }
}

class TableSetup : public testsupport::PlayerStateFixture,
                   public ::testing::WithParamInterface<const TableConfig*> {
protected:
    [[nodiscard]] const TableConfig& config() const { return *GetParam(); }
    [[nodiscard]] int humanSeat() const { return config().humanSeat; }
    PictureExists noPictures = [](const std::string&) { return false; };
};

TEST_P(TableSetup, StakesRowTenRepeatsRowEight) {
    applyStakes(stakesRow(1, 10));
    EXPECT_EQ(ex_lSmallBlindBet, 1000);
    EXPECT_EQ(ex_lBigBlindBet, 2000);
    EXPECT_EQ(ex_lMinBet, 20000);
    EXPECT_EQ(ex_lMaxBet, 400000);
    ex_lMyMoney = 1000000;
    buyIn();
    EXPECT_EQ(ex_lMyInGameMoney, 400000);
    EXPECT_EQ(ex_lMyMoney, 600000);
    ex_lMyMoney = 30000;
    buyIn();
    EXPECT_EQ(ex_lMyInGameMoney, 30000);
    EXPECT_EQ(ex_lMyMoney, 0);
    ex_lMyMoney = -5;  // a damaged save: nothing is bought in, and no stack starts below 0
    buyIn();
    EXPECT_EQ(ex_lMyInGameMoney, 0);
    EXPECT_EQ(ex_lMyMoney, -5);
}

TEST_P(TableSetup, NamesComeInTheDrawnOrderAndRepeatAfterSixty) {
    TableState table(config());
    ScriptedRand alwaysFirst({0});
    drawNameOrder(table, alwaysFirst);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(table.m_nNameOrder[static_cast<std::size_t>(i)], i);
    }
    ScriptedRand lastEachTime({59, 58, 57, 1000});
    drawNameOrder(table, lastEachTime);
    EXPECT_EQ(table.m_nNameOrder[0], 59);
    EXPECT_EQ(table.m_nNameOrder[1], 58);
    EXPECT_EQ(table.m_nNameOrder[2], 57);
    EXPECT_EQ(std::set<int>(table.m_nNameOrder.begin(), table.m_nNameOrder.end()).size(), 60u);
    const int first = takeNextName(table);
    for (int i = 1; i < 60; ++i) {
        takeNextName(table);
    }
    EXPECT_EQ(takeNextName(table), first);
}

TEST_P(TableSetup, ComputerStackPortraitAndFlagFollowTheDraws) {
    applyStakes(0);  // buy-in 20..400
    TableState table(config());
    const int threshold = config().stackFromMinUpTo;
    struct Case {
        std::vector<int> draws;  // stack draw, x, portrait, flag, (country)
        std::int64_t stack;
        const char* portrait;
        const char* flag;
    };
    const Case cases[] = {
        {{threshold, -50, 4, 10, 18}, 10, "npc/npc07.webp", "flag/kr.webp"},
        {{threshold, 200, 3, 10, 0}, 60, "npc/none.webp", "flag/ar.webp"},
        {{threshold + 1, -50, 10, 10, 30}, 200, "npc/npc07.webp", "flag/za.webp"},
        {{threshold + 1, 50, 10, 0, 28}, 600, "npc/npc07.webp", "flag/us.webp"},  // no own flag: random
    };
    for (const Case& c : cases) {
        engine::ScriptedUniformRandom uniform(c.draws, {});
        const PlayerLook look = OtherInfo_Init(table, 0, 7, uniform, noPictures);
        EXPECT_EQ(table.m_stOtherInfo[0].m_lMoney, c.stack);
        EXPECT_STREQ(table.m_stOtherInfo[0].m_szName, "Lucas");
        EXPECT_EQ(look.portrait, c.portrait);
        EXPECT_EQ(look.flag, c.flag);
    }
    // The player's own country, when its picture exists and the flag draw says so.
    std::strcpy(ex_szMyFlag, "kr");
    const PictureExists onlyKorea = [](const std::string& name) { return name == "flag/kr.webp"; };
    engine::ScriptedUniformRandom own({0, 0, 0, config().ownFlagUpTo, 5}, {});
    EXPECT_EQ(OtherInfo_Init(table, 0, 1, own, onlyKorea).flag, "flag/kr.webp");
    EXPECT_EQ(own.intDraws(), 4u) << "no country draw when the player's own flag is used";
}

TEST_P(TableSetup, OpeningSeatsShortStacksOnlyWhenTheDrawAllows) {
    applyStakes(0);
    TableState table(config());
    ScriptedRand order({0});
    drawNameOrder(table, order);
    // Every computer seat: stack draw on the least buy-in with x = -50 (half the minimum), portrait,
    // flag, country, then the sit-anyway draw: 15 keeps the first seat empty, 16 seats the rest.
    std::vector<int> draws;
    for (int seat = 0; seat < config().seatCount - 1; ++seat) {
        draws.insert(draws.end(), {0, -50, 10, 10, 0, seat == 0 ? 15 : 16});
    }
    engine::ScriptedUniformRandom uniform(draws, {});
    const SeatChanges changes = Set_AIPlayer_InGame(table, uniform, noPictures);
    EXPECT_EQ(changes[0].kind, SeatChange::Kind::StayedEmpty);
    EXPECT_EQ(table.m_bEmptySeat[0], 1);
    EXPECT_EQ(table.m_stOtherInfo[0].m_nNameIndex, -1);
    EXPECT_EQ(table.m_stOtherInfo[0].m_lMoney, -1);
    EXPECT_EQ(table.m_nPlayerCount, config().seatCount - 2);
    EXPECT_EQ(table.m_bEmptySeat[static_cast<std::size_t>(humanSeat())], 1) << "the player sits only on Play";
    EXPECT_EQ(table.m_stOtherInfo[1].m_lMoney, 10);
    EXPECT_EQ(table.m_stOtherInfo[1].m_nNameIndex, 1);
}

TEST_P(TableSetup, RefillBringsInOnlyFullStacksButReplacesShortPlayersWhateverTheyBring) {
    applyStakes(0);
    TableState table = TableBuilder(config()).stacks({{0, 10}, {1, 10}, {3, 500}}).build();
    ScriptedRand order({0});
    drawNameOrder(table, order);
    std::vector<int> draws;
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (seat == humanSeat()) {
            continue;
        }
        switch (seat) {
            case 0:
                draws.insert(draws.end(), {15});
                break;  // short player leaves
            case 1:
                draws.insert(draws.end(), {16, 0, -50, 10, 10, 0});
                break;  // replaced by another short one
            case 3:
                break;  // full stack: untouched
            case 5:
                draws.insert(draws.end(), {16, 0, -50, 10, 10, 0});
                break;  // newcomer too short: seat cleared
            case 6:
                draws.insert(draws.end(), {16, 0, 0, 10, 10, 0});
                break;  // newcomer with 20: sits
            default:
                draws.insert(draws.end(), {15});
                break;  // empty seat stays empty
        }
    }
    engine::ScriptedUniformRandom uniform(draws, {});
    const int before = table.m_nPlayerCount;
    const SeatChanges changes = refillSeats(table, uniform, noPictures);
    EXPECT_EQ(changes[0].kind, SeatChange::Kind::Left);
    EXPECT_EQ(table.m_bEmptySeat[0], 1);
    EXPECT_EQ(changes[1].kind, SeatChange::Kind::Replaced);
    EXPECT_EQ(table.m_stOtherInfo[1].m_lMoney, 10);
    EXPECT_EQ(table.m_bEmptySeat[1], 0);
    EXPECT_EQ(changes[3].kind, SeatChange::Kind::None);
    int expected = before - 1;
    if (config().seatCount > 5) {
        EXPECT_EQ(changes[5].kind, SeatChange::Kind::StayedEmpty);
        EXPECT_EQ(table.m_bEmptySeat[5], 1);
    }
    if (config().seatCount > 6) {
        EXPECT_EQ(changes[6].kind, SeatChange::Kind::Seated);
        EXPECT_EQ(table.m_stOtherInfo[6].m_lMoney, 20);
        ++expected;
    }
    EXPECT_EQ(table.m_nPlayerCount, expected);
    EXPECT_EQ(uniform.intDraws(), draws.size());
}

TEST_P(TableSetup, ButtonStartsAtARandomSeatThenMovesOneOccupiedSeatAndBlindsWrap) {
    const int last = config().seatCount - 1;
    TableState table = TableBuilder(config()).stacks({{1, 100}, {humanSeat(), 100}, {last, 100}}).build();
    // First hand: the style draw, then the button draw rand() % N = 0, moved on to seat 1.
    ScriptedRand rand({50, config().seatCount});
    Game_Init(table, rand);
    EXPECT_EQ(table.m_sDealer, 1);
    EXPECT_EQ(table.m_sSmallBlind, humanSeat());
    EXPECT_EQ(table.m_sBigBlind, last);
    Game_Init(table, rand);
    EXPECT_EQ(table.m_sDealer, humanSeat());
    Game_Init(table, rand);
    EXPECT_EQ(table.m_sDealer, last);
    EXPECT_EQ(table.m_sSmallBlind, 1) << "after the last seat the search goes on from seat 0";
    EXPECT_EQ(table.m_sBigBlind, humanSeat());
    EXPECT_EQ(rand.reseedCount(), 3u);
}

TEST_P(TableSetup, HeadsUpTheButtonIsTheBigBlind) {
    TableState table = TableBuilder(config()).stacks({{0, 100}, {humanSeat(), 100}}).build();
    table.m_sDealer = 0;
    ScriptedRand rand({0});
    Game_Init(table, rand);
    EXPECT_EQ(table.m_sDealer, humanSeat());
    EXPECT_EQ(table.m_sBigBlind, humanSeat());
    EXPECT_EQ(table.m_sSmallBlind, 0);
}

TEST_P(TableSetup, HandsPlayedCountStopsAtAHundredAndTheStyleFollowsTheGrade) {
    ASSERT_FALSE(infoRead());
    TableState table = TableBuilder(config()).stacks({{0, 100}, {humanSeat(), 100}}).build();
    ex_cInfo[kInfoHandsPlayed] = 99;
    struct Style {
        int grade;
        int draw;
        int aggressive;
    };
    const Style styles[] = {{2, 30, 1}, {2, 31, 0}, {1, 25, 1}, {1, 26, 0}, {0, 20, 1}, {0, 21, 0}};
    for (const Style& s : styles) {
        ex_cInfo[kInfoGrade] = static_cast<std::int8_t>(s.grade);
        ScriptedRand rand({s.draw});
        Game_Init(table, rand);
        EXPECT_EQ(table.m_bAIAggressive, s.aggressive) << s.grade << " " << s.draw;
    }
    EXPECT_EQ(ex_cInfo[kInfoHandsPlayed], 100);
    EXPECT_EQ(testsupport::fileBytes(dir.file("zentavo.dat"))[kInfoHandsPlayed], 100);
}

TEST_P(TableSetup, CardsOfTheHandComeFromTheDeckInSeatOrder) {
    TableState table(config());
    for (int i = 0; i < 52; ++i) {
        table.m_cDeck[static_cast<std::size_t>(i)] = static_cast<char>(51 - i);
    }
    Set_Player_Card(table);
    const int n = config().seatCount;
    for (int seat = 0; seat < n; ++seat) {
        const auto& row = table.m_cPlayerCard[static_cast<std::size_t>(seat)];
        EXPECT_EQ(row[0], 51 - seat);
        EXPECT_EQ(row[1], 51 - (n + seat));
        for (int b = 0; b < 5; ++b) {
            EXPECT_EQ(row[static_cast<std::size_t>(2 + b)], 51 - (2 * n + b));
        }
    }
}

ZENTAVO_ON_EVERY_TABLE(TableSetup);

}  // namespace
