// The player's aids at the table: the hand helper's name, outs and all-in equities, and the
// four-colour deck, on both table screens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LayoutBoxes.h"
#include "TableScreenFixture.h"
#include "TestTables.h"
#include "app/AidSettings.h"
#include "app/HandNames.h"
#include "app/PlayerState.h"
#include "cards/CardCode.h"
#include "cards/HandReading.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "table/BettingRules.h"
#include "table/EquityWorker.h"
#include "table/HandHelper.h"
#include "table/RunOutEquity.h"
#include "table/TableKinds.h"
#include "table/TableLayout.h"

namespace {

// Records every request and answers each with the values a test gives it.
class RecordingEquity final : public EquityService {
public:
    void request(const EquityRequest& request) override {
        requests.push_back(request);
        pending = true;
    }
    std::optional<Equities> take() override {
        if (!pending || !answer) {
            return std::nullopt;
        }
        pending = false;
        return answer(requests.back());
    }

    std::vector<EquityRequest> requests;
    std::function<Equities(const EquityRequest&)> answer;
    bool pending = false;
};

class HandHelperScreen : public testsupport::TableScreenFixture {
protected:
    HandHelperScreen() { equity = &service; }
    void TearDown() override {
        setAidSettings(AidSettings{});
        TableScreenFixture::TearDown();
    }
    static void useAids(bool helper, bool fourColour) {
        AidSettings aids;
        aids.handHelper = helper;
        aids.fourColourDeck = fourColour;
        setAidSettings(aids);
    }
    [[nodiscard]] const std::array<char, 7>& humanRow() {
        return table().m_cPlayerCard[static_cast<std::size_t>(human())];
    }
    // The frames of the card faces on the table.
    [[nodiscard]] std::vector<std::string> faceFrames() const {
        std::vector<std::string> frames;
        for (const auto& child : layer->children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (sprite == nullptr) {
                continue;
            }
            for (int code = 0; code < cards::kCardCount; ++code) {
                for (const cards::CardSheet sheet :
                     {cards::CardSheet::Classic, cards::CardSheet::FourColour}) {
                    if (sprite->imageName() == *cards::cardFrameName(code, sheet)) {
                        frames.push_back(sprite->imageName());
                    }
                }
            }
        }
        return frames;
    }
    // The face of the card at a deck position (a seat's first hole card is at its seat number,
    // its second one a table's width further on).
    [[nodiscard]] const engine::Sprite* faceAt(int position) {
        const char code = table().m_cDeck[static_cast<std::size_t>(position)];
        for (const auto& child : layer->children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (sprite != nullptr && child->tag() == position &&
                (sprite->imageName() == *cards::cardFrameName(code) ||
                 sprite->imageName() == *cards::cardFrameName(code, cards::CardSheet::FourColour))) {
                return sprite;
            }
        }
        return nullptr;
    }
    // The computer players call the blinds and answer a raise they cannot cover all-in.
    void sitDownAgainstCallers() {
        until(kStateSitChoice);
        uniform.setInts({60});
        tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
    }

    RecordingEquity service;
};

TEST_P(HandHelperScreen, OffTheTableShowsNothingOfItAndDealsTheClassicFaces) {
    useAids(false, false);
    sitDownAgainstCallers();
    playUntil([&] { return table().m_nGameState == kStateFlopBetting; });
    EXPECT_EQ(layer->helper().handName(), nullptr);
    EXPECT_EQ(layer->helper().outs(), nullptr);
    EXPECT_EQ(layer->helper().equity(human()), nullptr);
    const std::vector<std::string> frames = faceFrames();
    ASSERT_FALSE(frames.empty());
    for (const std::string& frame : frames) {
        EXPECT_EQ(frame.find("_4"), std::string::npos) << frame;
    }
    EXPECT_TRUE(service.requests.empty());
}

TEST_P(HandHelperScreen, NamesThePlayersHandAndItsOutsAsTheBoardComes) {
    useAids(true, false);
    sitDownAgainstCallers();
    runUntil(
        [&] { return layer->helper().handName() != nullptr && layer->helper().handName()->isVisible(); });
    EXPECT_EQ(boardCardsInSight(table()), 0);
    EXPECT_EQ(layer->helper().handName()->string(),
              handName(cards::readHand(humanRow().data(), 2), ex_cLanguage));
    EXPECT_FALSE(layer->helper().outs()->isVisible()) << "no outs before the flop";

    struct Street {
        int state;
        int board;
    };
    for (const Street street : {Street{kStateFlopBetting, 3}, Street{kStateTurnBetting, 4}}) {
        SCOPED_TRACE(street.board);
        playUntil(
            [&] { return table().m_nGameState == street.state || table().m_nGameState == kStateResult; });
        ASSERT_EQ(table().m_nGameState, street.state) << "the computer players stay in";
        ticks(1);
        const int known = 2 + street.board;
        EXPECT_EQ(layer->helper().handName()->string(),
                  handName(cards::readHand(humanRow().data(), known), ex_cLanguage));
        ASSERT_TRUE(layer->helper().outs()->isVisible());
        EXPECT_EQ(layer->helper().outs()->string(),
                  outsText(cards::countOuts(humanRow().data(), known), ex_cLanguage));
    }
    playUntil(
        [&] { return table().m_nGameState == kStateRiverBetting || table().m_nGameState == kStateResult; });
    ticks(1);
    if (table().m_nGameState == kStateRiverBetting) {
        EXPECT_EQ(layer->helper().handName()->string(),
                  handName(cards::readHand(humanRow().data(), 7), ex_cLanguage));
        EXPECT_FALSE(layer->helper().outs()->isVisible()) << "no outs on the river";
    }
    // The showdown's own bubble takes over; between hands nothing is left.
    until(kStateBetweenHands, 60 * 60);
    EXPECT_FALSE(layer->helper().handName()->isVisible());
    EXPECT_TRUE(service.requests.empty()) << "no all-in, no equities";
}

TEST_P(HandHelperScreen, TurningItOffHidesItAtOnceAndAFoldedHandIsNotNamed) {
    useAids(true, false);
    sitDownAgainstCallers();
    untilPlayersTurn();
    ticks(1);
    ASSERT_TRUE(layer->helper().handName()->isVisible());
    useAids(false, false);
    ticks(1);
    EXPECT_FALSE(layer->helper().handName()->isVisible());
    useAids(true, false);
    ticks(1);
    EXPECT_TRUE(layer->helper().handName()->isVisible());
    tap(layer->controls().actionMenu()->itemByTag(kActionFold));
    ticks(1);
    EXPECT_FALSE(layer->helper().handName()->isVisible());
    EXPECT_FALSE(layer->helper().outs()->isVisible());
}

// The line goes with the player's cards, the moment they go, however they go: his clock running
// out, the fold button, a reserved fold.
TEST_P(HandHelperScreen, TheLineGoesTheMomentThePlayersCardsGo) {
    useAids(true, false);
    sitDownAgainstCallers();
    const auto seesCards = [&] {
        const engine::Sprite* first = faceAt(human());
        const engine::Sprite* second = faceAt(human() + GetParam()->seatCount);
        return first != nullptr && second != nullptr && first->isVisible() && second->isVisible();
    };
    const auto shownWithoutCards = [&] {
        return (layer->helper().handName()->isVisible() || layer->helper().outs()->isVisible()) &&
               !seesCards();
    };
    untilPlayersTurn();
    ticks(1);
    ASSERT_TRUE(layer->helper().handName()->isVisible());
    bool seenWithoutCards = false;
    runUntil(
        [&] {
            seenWithoutCards = seenWithoutCards || shownWithoutCards();
            return table().m_bUserTimeout != 0;
        },
        14 * 60);
    ASSERT_NE(table().m_bUserTimeout, 0) << "the player's clock ran out";
    EXPECT_FALSE(seesCards());
    EXPECT_FALSE(layer->helper().handName()->isVisible()) << layer->helper().handName()->string();
    EXPECT_FALSE(layer->helper().outs()->isVisible());
    // ... and through the rest of the hand, and into the next until its cards are seen.
    runUntil(
        [&] {
            seenWithoutCards = seenWithoutCards || shownWithoutCards();
            return table().m_nGameState == kStatePreFlopBetting && seesCards();
        },
        60 * 120);
    EXPECT_FALSE(seenWithoutCards);

    // The fold button and a reserved fold: gone in the same frame.
    untilPlayersTurn();
    ticks(1);
    ASSERT_TRUE(layer->helper().handName()->isVisible());
    tap(layer->controls().actionMenu()->itemByTag(kActionFold));
    EXPECT_FALSE(layer->helper().handName()->isVisible());
    runUntil(
        [&] {
            return table().m_nGameState == kStatePreFlopBetting && table().m_nTurnPlayer != human() &&
                   layer->controls().reserveMenu()->itemByTag(kReserveFold)->isShownOnScreen();
        },
        60 * 120);
    tap(layer->controls().reserveMenu()->itemByTag(kReserveFold));
    runUntil([&] {
        seenWithoutCards = seenWithoutCards || shownWithoutCards();
        return table().m_stBetInfo[static_cast<std::size_t>(human())].nAction == kActionFold;
    });
    EXPECT_FALSE(layer->helper().handName()->isVisible());
    EXPECT_FALSE(seenWithoutCards);
}

TEST_P(HandHelperScreen, AnAllInRunOutShowsEveryHandWithItsEquityStreetByStreet) {
    useAids(true, false);
    service.answer = [](const EquityRequest& request) {
        // Values a test can tell apart: 10 for the first hand, 20 for the second ...
        Equities values;
        for (std::size_t i = 0; i < request.hands.size(); ++i) {
            values.push_back(10.0 * static_cast<double>(i + 1) + static_cast<double>(request.board.size()));
        }
        return values;
    };
    sitDownAgainstCallers();
    raiseAllTheWay();
    runUntil([&] { return !service.requests.empty() || table().m_nGameState == kStateResult; }, 60 * 60);
    ASSERT_FALSE(service.requests.empty()) << "the betting ended with cards to come";
    ASSERT_TRUE(isAllInRunOut(table()));
    const std::vector<int> seats = seatsInHand(table());
    ASSERT_GE(seats.size(), 2u);

    // Every hand still in is face up before the rest of the board comes, with its equity beside
    // its seat; each request asks for the hands in seat order with the board in sight.
    ticks(1);
    EXPECT_LT(boardCardsInSight(table()), 5);
    for (const int seat : seats) {
        for (const int position : {seat, seat + GetParam()->seatCount}) {
            const engine::Sprite* face = faceAt(position);
            ASSERT_NE(face, nullptr);
            EXPECT_TRUE(face->isVisible()) << "seat " << seat;
        }
    }
    std::size_t checked = 0;
    while (table().m_nGameState != kStateResult || checked < service.requests.size()) {
        if (checked < service.requests.size()) {
            const EquityRequest& request = service.requests[checked];
            ASSERT_EQ(request.hands.size(), seats.size());
            for (std::size_t i = 0; i < seats.size(); ++i) {
                const auto& row = table().m_cPlayerCard[static_cast<std::size_t>(seats[i])];
                EXPECT_EQ(request.hands[i][0], row[0]);
                EXPECT_EQ(request.hands[i][1], row[1]);
            }
            const int board = static_cast<int>(request.board.size());
            EXPECT_TRUE(board == 0 || board == 3 || board == 4 || board == 5) << board;
            for (int k = 0; k < board; ++k) {
                EXPECT_EQ(request.board[static_cast<std::size_t>(k)],
                          humanRow()[static_cast<std::size_t>(2 + k)]);
            }
            if (checked + 1 == service.requests.size()) {
                for (std::size_t i = 0; i < seats.size(); ++i) {
                    engine::Label* label = layer->helper().equity(seats[i]);
                    ASSERT_NE(label, nullptr);
                    EXPECT_TRUE(label->isVisible());
                    EXPECT_EQ(label->string(),
                              equityText(10.0 * static_cast<double>(i + 1) + static_cast<double>(board)));
                }
            }
            ++checked;
        }
        if (table().m_nGameState == kStateResult) {
            break;
        }
        frames(1);
    }
    std::vector<int> boards;
    for (const EquityRequest& request : service.requests) {
        boards.push_back(static_cast<int>(request.board.size()));
    }
    EXPECT_TRUE(std::is_sorted(boards.begin(), boards.end()));
    EXPECT_EQ(std::adjacent_find(boards.begin(), boards.end()), boards.end()) << "one request a street";
    EXPECT_EQ(boards.back(), 5);
    // Until the showdown, which shows the hands' names where the equities were.
    until(kStateBetweenHands, 60 * 60);
    for (const int seat : seats) {
        EXPECT_FALSE(layer->helper().equity(seat)->isVisible());
    }
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_P(HandHelperScreen, TheFourColourDeckIsDealtFromTheNextHand) {
    useAids(false, true);
    sitDownAgainstCallers();
    untilPlayersTurn();
    std::vector<std::string> frames = faceFrames();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(2 * GetParam()->seatCount + 5));
    for (const std::string& frame : frames) {
        EXPECT_NE(frame.find("_4.webp"), std::string::npos) << frame;
    }
    // Back to the classic deck: the hand in play keeps its faces, the next one has classic ones.
    useAids(false, false);
    frames = faceFrames();
    EXPECT_NE(frames.front().find("_4.webp"), std::string::npos);
    finishHand();
    frames = faceFrames();
    ASSERT_FALSE(frames.empty());
    for (const std::string& frame : frames) {
        EXPECT_EQ(frame.find("_4"), std::string::npos) << frame;
    }
}

// With no service given the table works its equities out on the game's own worker: what it
// shows is the exact enumeration's figure for every hand. From the flop on the answer is there in
// the tick that asks (the worker's own thread, before the flop, is EquityWorkerTest's).
class HandHelperOwnEquity : public HandHelperScreen {
protected:
    HandHelperOwnEquity() { equity = nullptr; }
};

TEST_P(HandHelperOwnEquity, ShowsTheExactEquitiesOfTheRunOut) {
    useAids(true, false);
    sitDownAgainstCallers();
    raiseAllTheWay();
    int checkedStreets = 0;
    int lastBoard = -1;
    runUntil(
        [&] {
            const int board = boardCardsInSight(table());
            if (table().m_nGameState == kStateResult || !isAllInRunOut(table()) || board < 3 ||
                board == lastBoard) {
                return table().m_nGameState == kStateResult;
            }
            lastBoard = board;
            const std::vector<int> seats = seatsInHand(table());
            EquityRequest request;
            for (const int seat : seats) {
                const auto& row = table().m_cPlayerCard[static_cast<std::size_t>(seat)];
                request.hands.push_back({row[0], row[1]});
            }
            request.board.assign(humanRow().begin() + 2, humanRow().begin() + 2 + board);
            const std::optional<Equities> exact = EquityWorker::compute(request);
            EXPECT_TRUE(exact.has_value());
            double total = 0;
            for (std::size_t i = 0; exact && i < seats.size(); ++i) {
                engine::Label* label = layer->helper().equity(seats[i]);
                EXPECT_TRUE(label->isVisible()) << "seat " << seats[i];
                EXPECT_EQ(label->string(), equityText((*exact)[i]))
                    << "seat " << seats[i] << ", board " << board;
                total += (*exact)[i];
            }
            EXPECT_NEAR(total, 100.0, 1e-9);
            ++checkedStreets;
            return false;
        },
        60 * 90);
    EXPECT_GE(checkedStreets, 1) << "the run-out reached the flop or the turn";
    until(kStateBetweenHands, 60 * 60);
    EXPECT_EQ(outcomes.size(), 1u);
}

// The showdown with the helper on, seat by seat, from the layout's own places: the board's cards,
// every computer player's revealed cards and, under them, the place his hand's bubble and, before
// it, his equity share. None lies on another, on every table the game offers.
TEST(HandHelperLayout, RevealedCardsAndTheirBubblesLieOnNothingElse) {
    using Box = testsupport::LayoutBox;
    const auto box = testsupport::layoutBox;
    constexpr float kCardWidth = testsupport::kLayoutCardWidth;
    constexpr float kCardHeight = testsupport::kLayoutCardHeight;
    constexpr float kBubbleWidth = testsupport::kLayoutBubbleWidth;  // an equity's "100.0%" is narrower
    constexpr float kBubbleHeight = testsupport::kLayoutBubbleHeight;
    for (const TableKind& kind : tableKinds()) {
        SCOPED_TRACE(kind.name);
        std::vector<Box> boxes;
        for (int k = 0; k < 5; ++k) {
            boxes.push_back(box("board card " + std::to_string(k), boardPlace(k), kCardWidth * kBoardScale,
                                kCardHeight * kBoardScale));
        }
        for (int seat = 0; seat < kind.config->seatCount; ++seat) {
            if (seat == kind.config->humanSeat) {
                continue;  // his own cards stay where they were dealt, under the board
            }
            const SeatPlaces& places = kind.layout->seats[static_cast<std::size_t>(seat)];
            const std::string name = "seat " + std::to_string(seat);
            boxes.push_back(
                box(name + " card 1", places.reveal1, kCardWidth * kRevealScale, kCardHeight * kRevealScale));
            boxes.push_back(
                box(name + " card 2", places.reveal2, kCardWidth * kRevealScale, kCardHeight * kRevealScale));
            boxes.push_back(box(name + " bubble", handBubblePlace(places, false),
                                kBubbleWidth * handBubbleScale(false),
                                kBubbleHeight * handBubbleScale(false)));
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                const bool sameSeat =
                    a.what.rfind("seat ", 0) == 0 && a.what.substr(0, 7) == b.what.substr(0, 7);
                if (sameSeat) {
                    continue;  // a seat's own two cards overlap as dealt, its bubble just under them
                }
                EXPECT_FALSE(a.overlaps(b)) << a.what << " lies on " << b.what;
            }
        }
    }
}

ZENTAVO_ON_EVERY_TABLE(HandHelperScreen);
ZENTAVO_ON_EVERY_TABLE(HandHelperOwnEquity);

}  // namespace
