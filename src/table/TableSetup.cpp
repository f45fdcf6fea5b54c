#include "table/TableSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/AidSettings.h"
#include "app/Chips.h"
#include "app/PlayerState.h"
#include "app/StackRecovery.h"
#include "cards/Random.h"
#include "engine/UniformRandom.h"

namespace {

std::string portraitName(int nameIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "npc/npc%.2d.webp", nameIndex);
    return name;
}

std::string flagName(const char* country) { return std::string("flag/") + country + ".webp"; }

void clearSeat(TableState& table, int seat) {
    OtherInfo& info = table.m_stOtherInfo[toIndex(seat)];
    info.m_nNameIndex = -1;
    info.m_lMoney = -1;
    std::memset(info.m_szName, 0, sizeof info.m_szName);
    table.m_bEmptySeat[toIndex(seat)] = 1;
}

}  // namespace

int stakesRow(int grade, int stakePosition) {
    int level = 0;
    if (stakePosition >= 0 && stakePosition < 101) {
        level = stakePosition < 11 ? 0 : (stakePosition - 1) / 10;
    }
    const int block = std::clamp(grade, 0, 2);
    return block * 10 + level;
}

void applyStakes(int row) {
    const int r = std::clamp(row, 0, 29);
    ex_lSmallBlindBet = ex_lBetInfo[r][0];
    ex_lBigBlindBet = ex_lBetInfo[r][1];
    ex_lMinBet = ex_lBetInfo[r][2];
    ex_lMaxBet = ex_lBetInfo[r][3];
}

namespace {
std::int64_t g_chosenBuyIn = 0;
}  // namespace

void buyIn() {
    // A bankroll below 0 (an old or damaged save) buys in nothing: no stack starts below 0.
    ex_lMyInGameMoney = std::max<std::int64_t>(0, std::min(ex_lMyMoney, buyInTarget()));
    ex_lMyMoney -= ex_lMyInGameMoney;
}

void chooseBuyIn(std::int64_t chips) { g_chosenBuyIn = std::max<std::int64_t>(0, chips); }

std::int64_t buyInTarget() {
    if (!aidSettings().table.topUp || g_chosenBuyIn <= 0 || ex_lMinBet > ex_lMaxBet) {
        return ex_lMaxBet;
    }
    return std::clamp(g_chosenBuyIn, ex_lMinBet, ex_lMaxBet);
}

std::int64_t topUpDue() {
    if (!aidSettings().table.topUp || ex_lMyInGameMoney >= ex_lMinBet || ex_lMyInGameMoney < 0) {
        return 0;
    }
    const std::int64_t chips = std::min(buyInTarget() - ex_lMyInGameMoney, ex_lMyMoney);
    return chips > 0 && ex_lMyInGameMoney + chips >= ex_lMinBet ? chips : 0;
}

void topUpStack(std::int64_t chips) {
    if (chips <= 0 || chips > ex_lMyMoney) {
        return;
    }
    ex_lMyMoney -= chips;
    ex_lMyInGameMoney = addChips(ex_lMyInGameMoney, chips);
    keepBuyIn();
}

void drawNameOrder(TableState& table, RandSource& rand) {
    std::array<std::int32_t, 60> remaining{};
    for (int i = 0; i < 60; ++i) {
        remaining[toIndex(i)] = i;
    }
    int left = 60;
    for (int j = 0; j < 60; ++j) {
        const int pick = rand.rand() % (60 - j);
        table.m_nNameOrder[toIndex(j)] = remaining[toIndex(pick)];
        std::copy(remaining.begin() + pick + 1, remaining.begin() + left, remaining.begin() + pick);
        --left;
    }
    table.m_nNameCursor = 0;
}

int takeNextName(TableState& table) {
    const int name = table.m_nNameOrder[toIndex(table.m_nNameCursor)];
    table.m_nNameCursor = table.m_nNameCursor >= 59 ? 0 : table.m_nNameCursor + 1;
    return name;
}

PlayerLook OtherInfo_Init(TableState& table, int seat, int nameIndex, engine::UniformRandom& uniform,
                          const PictureExists& pictureExists) {
    OtherInfo& info = table.m_stOtherInfo[toIndex(seat)];
    info.m_nNameIndex = nameIndex;

    const int r = uniform.uniformInt(0, 100);
    std::int64_t base = 0;
    int x = 0;
    if (r <= table.config.stackFromMinUpTo) {
        x = uniform.uniformInt(-50, 200);
        base = ex_lMinBet;
    } else {
        x = uniform.uniformInt(-50, 50);
        base = ex_lMaxBet;
    }
    info.m_lMoney = static_cast<std::int64_t>(
        std::trunc(static_cast<double>(base * x) * 0.01 + static_cast<double>(base)));

    std::memset(info.m_szName, 0, sizeof info.m_szName);
    std::strncpy(info.m_szName, ex_szOtherName[nameIndex], sizeof info.m_szName - 1);

    PlayerLook look;
    look.portrait = uniform.uniformInt(0, 10) > 3 ? portraitName(nameIndex) : "npc/none.webp";
    if (uniform.uniformInt(0, 10) > table.config.ownFlagUpTo) {
        look.flag = flagName(ex_szOtherCountry[uniform.uniformInt(0, 30)]);
    } else if (ex_szMyFlag[0] != '\0' && pictureExists && pictureExists(flagName(ex_szMyFlag))) {
        look.flag = flagName(ex_szMyFlag);
    } else {
        look.flag = flagName(ex_szOtherCountry[uniform.uniformInt(0, 30)]);
    }
    return look;
}

SeatChanges Set_AIPlayer_InGame(TableState& table, engine::UniformRandom& uniform,
                                const PictureExists& pictureExists) {
    SeatChanges changes{};
    table.m_nPlayerCount = 0;
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        if (seat == table.humanSeat()) {
            continue;
        }
        SeatChange& change = changes[toIndex(seat)];
        change.look = OtherInfo_Init(table, seat, takeNextName(table), uniform, pictureExists);
        if (table.m_stOtherInfo[toIndex(seat)].m_lMoney >= ex_lMinBet || uniform.uniformInt(0, 100) >= 16) {
            table.m_bEmptySeat[toIndex(seat)] = 0;
            ++table.m_nPlayerCount;
            change.kind = SeatChange::Kind::Seated;
        } else {
            clearSeat(table, seat);
            change.kind = SeatChange::Kind::StayedEmpty;
        }
    }
    return changes;
}

SeatChanges refillSeats(TableState& table, engine::UniformRandom& uniform,
                        const PictureExists& pictureExists) {
    SeatChanges changes{};
    for (int seat = 0; seat < table.seatCount(); ++seat) {
        if (seat == table.humanSeat()) {
            continue;
        }
        SeatChange& change = changes[toIndex(seat)];
        OtherInfo& info = table.m_stOtherInfo[toIndex(seat)];
        if (table.m_bEmptySeat[toIndex(seat)] != 0) {
            if (uniform.uniformInt(0, 100) >= 16) {
                change.look = OtherInfo_Init(table, seat, takeNextName(table), uniform, pictureExists);
                if (info.m_lMoney >= ex_lMinBet) {
                    table.m_bEmptySeat[toIndex(seat)] = 0;
                    ++table.m_nPlayerCount;
                    change.kind = SeatChange::Kind::Seated;
                } else {
                    clearSeat(table, seat);
                    change.kind = SeatChange::Kind::StayedEmpty;
                }
            }
        } else if (info.m_lMoney < ex_lMinBet) {
            if (uniform.uniformInt(0, 100) <= 15) {
                clearSeat(table, seat);
                --table.m_nPlayerCount;
                change.kind = SeatChange::Kind::Left;
            } else {
                // A replacement for a short player sits whatever he brings.
                change.look = OtherInfo_Init(table, seat, takeNextName(table), uniform, pictureExists);
                change.kind = SeatChange::Kind::Replaced;
            }
        }
    }
    return changes;
}

int findOccupiedSeat(const TableState& table, int from) {
    const int seats = table.seatCount();
    const int start = ((from % seats) + seats) % seats;
    for (int i = 0; i < seats; ++i) {
        const int seat = (start + i) % seats;
        if (table.m_bEmptySeat[toIndex(seat)] == 0) {
            return seat;
        }
    }
    return -1;
}

void Find_Player(TableState& table, int type, int from) {
    const auto seat = static_cast<std::int16_t>(findOccupiedSeat(table, from));
    switch (type) {
        case 0:
            table.m_sDealer = seat;
            break;
        case 1:
            table.m_sSmallBlind = seat;
            break;
        default:
            table.m_sBigBlind = seat;
            break;
    }
}

void Game_Init(TableState& table, RandSource& rand) {
    if (ex_cInfo[kInfoHandsPlayed] <= 99) {
        ++ex_cInfo[kInfoHandsPlayed];
        (void)infoWrite();
    }

    table.m_nStateTick = 0;
    table.m_lTotalBet = 0;
    table.m_lMaxBet = 0;
    table.m_lLastRaise = 0;
    table.m_nLastAction = 0;
    table.m_nTurnPlayer = -1;
    table.m_nBetTime = 12;
    table.m_bAllFold = 0;
    table.m_bBigBlindActed = 0;
    table.m_bUserActed = 0;
    table.m_bUserTimeout = 0;
    table.m_lRaiseMoney = 0;
    table.m_nReserveBet = 0;
    table.m_nActivePlayer = 0;
    table.m_nAIBetType = 0;
    table.m_bRaiseAllin = 0;
    table.m_nSliderPercent = 0;
    table.m_bMaxSound = 0;
    table.m_sDealSeat = 0;
    table.m_nCardIndex = 0;
    table.m_nHoleDealt = 0;
    table.m_nHoleLanded = 0;
    table.m_nFlopDealt = 0;
    table.m_bDealerAniDone = 0;
    table.m_bCardAniDone = 0;

    rand.reseedFromClock();
    const int style = rand.rand() % 100;
    const int grade = ex_cInfo[kInfoGrade];
    table.m_bAIAggressive = static_cast<std::int8_t>(grade >= 2   ? style <= 30
                                                     : grade == 1 ? style < 26
                                                                  : style < 21);

    for (int seat = 0; seat < table.seatCount(); ++seat) {
        const auto k = toIndex(seat);
        table.m_cPlayerCard[k].fill(0);
        table.m_stPokerHand[k] = {};
        table.m_nAddValue[k] = 0;
        table.m_lHandBet[k] = 0;
        table.m_stBetInfo[k] = {};
        table.m_bWinner[k] = 0;
        table.m_nPlayState[k] = table.m_bEmptySeat[k] == 0 ? 1 : 0;
    }

    const int start =
        table.m_sDealer == -1 ? rand.rand() % table.seatCount() : (table.m_sDealer + 1) % table.seatCount();
    Find_Player(table, 0, start);
    Find_Player(table, 1, (table.m_sDealer + 1) % table.seatCount());
    Find_Player(table, 2, (table.m_sSmallBlind + 1) % table.seatCount());
}

void Set_Player_Card(TableState& table) {
    const int seats = table.seatCount();
    for (int seat = 0; seat < seats; ++seat) {
        auto& row = table.m_cPlayerCard[toIndex(seat)];
        row[0] = table.m_cDeck[toIndex(seat)];
        row[1] = table.m_cDeck[toIndex(seats + seat)];
        for (int board = 0; board < 5; ++board) {
            row[toIndex(2 + board)] = table.m_cDeck[toIndex(2 * seats + board)];
        }
    }
}
