// The table controls' captions: the pot-odds line and the awards' captions with their cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CardTexts.h"
#include "LayoutBoxes.h"
#include "PlayerStateFixture.h"
#include "TableBuilder.h"
#include "TableScreenFixture.h"
#include "TestTables.h"
#include "app/AidSettings.h"
#include "app/HandNames.h"
#include "app/Localisation.h"
#include "app/NumberFormat.h"
#include "cards/HandEvaluator.h"
#include "cards/HandReading.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "table/SeatsView.h"
#include "table/SettlementReport.h"
#include "table/TableCaptionTexts.h"
#include "table/TableCaptions.h"
#include "table/ZentavoBaseLayer.h"
#include "ui/LabelFit.h"

namespace {

using testsupport::TableBuilder;

// Checks the pot-odds line and the award captions at three depths. Pure tests compare the wording
// and the positions of the winning cards with values worked out by hand. Tests built on a settled
// table then feed a settlement report to awardCaptions, and need that same table for names and
// cards. Screen tests play hands through the real layer and watch labels and raised cards appear
// and go, while the layout tests compare boxes and label ink without playing. Expected amounts
// pass through the helper here, so they carry the same thousands separators as the captions.
std::string chips(std::int64_t amount) {
    char text[32];
    Get_CommaNumber(amount, text);
    return text;
}

// ---- the words ----

TEST(CaptionTexts, ThePotOddsLineSaysWhatACallNeeds) {
    // The share is the call over the pot with the call added: 40 / (120 + 40) is 25 %.
    EXPECT_EQ(potOddsLine(120, 40, kLanguageEnglish), "Pot 120 · to call 40 · you need 25 %");
    // A call larger than the pot, with separators and rounding: 2,000 / 3,000 is 66.7 %, shown as
    // 67.
    EXPECT_EQ(potOddsLine(1000, 2000, kLanguageEnglish), "Pot 1,000 · to call 2,000 · you need 67 %");
    EXPECT_EQ(potOddsLine(3, 1, kLanguageEnglish), "Pot 3 · to call 1 · you need 25 %");
}

// Every language fills every key its English pattern has, and says something of its own.
TEST(CaptionTexts, EveryLanguageHasEveryPatternWithItsKeys) {
    const char* const keys[] = {"{name}", "{names}", "{amount}", "{from}", "{number}",
                                "{hand}", "{pot}",   "{call}",   "{need}"};
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int t = 0; t < kCaptionTextCount; ++t) {
            const auto text = static_cast<CaptionText>(t);
            const std::string pattern = captionText(text, language);
            const std::string english = captionText(text, kLanguageEnglish);
            SCOPED_TRACE(testing::Message() << "language " << language << ", text " << t);
            EXPECT_FALSE(pattern.empty());
            for (const char* key : keys) {
                // Comparing presence on both sides fails a translation that drops a key and also
                // one that has a key English lacks. How often a key occurs is not compared.
                EXPECT_EQ(pattern.find(key) != std::string::npos, english.find(key) != std::string::npos)
                    << key;
            }
        }
    }
}

// ---- the winning five ----

struct FiveCase {
    const char* name;
    const char* cards;  // the seat's two, then the board
    // Listed in ascending order, because the test sorts what it gets before comparing.
    std::vector<int> positions;
};

// The player at seat 4 of nine: his cards at 4 and 13, the board at 18 to 22.
const FiveCase kFives[] = {
    {"two pair with a hole card, the board's kicker", "Qh 2c Qd 9h 9s 4c 7d", {4, 18, 19, 20, 22}},
    {"a flush all on the board", "Ah 2c Kd Qd 9d 5d 3d", {18, 19, 20, 21, 22}},
    {"the wheel with both hole cards", "Ah 2c 3d 4s 5h Kd Kc", {4, 13, 18, 19, 20}},
    {"a pair of the board's own kings and his ace kicker", "Ah 2c Kd Kc 9s 7h 4d", {4, 18, 19, 20, 21}},
};

// Evaluates the seven cards of seat 4, then maps the five chosen cards back to table positions.
// The cases have the hand use one hole card, none or both, so a mapping that assumes a fixed
// number of hole cards fails.
TEST(WinningFive, AreTheSevensOwnCardsThatMakeTheHand) {
    for (const FiveCase& c : kFives) {
        SCOPED_TRACE(c.name);
        TableState table(kNineSeatTable);
        const std::vector<char> cards = testsupport::cardsOf(c.cards);
        std::copy(cards.begin(), cards.end(), table.m_cPlayerCard[4].begin());
        _stPokerHand hand{};
        // The evaluator returns the category and fills in the five cards. Both must be set before
        // winningCardPositions reads the hand.
        hand.cHand = Get_PokerHands(table.m_cPlayerCard[4].data(), 7, hand.cCard);
        // On nine seats a seat's first card lies at its own number and its second nine further on,
        // with the board from 18. In the first case Qh is at 4 and the board's Qd, 9h, 9s and 7d
        // are at 18, 19, 20 and 22; 2c at 13 and 4c at 21 play no part.
        std::vector<int> positions = winningCardPositions(table, 4, hand);
        std::sort(positions.begin(), positions.end());
        EXPECT_EQ(positions, c.positions);
    }
}

// ---- the awards' captions, from real settlements ----

class AwardCaptions : public testsupport::PlayerStateFixture {
protected:
    // One player's part in a hand: the chips he put in, his last action, his two cards and his
    // name. The tests leave the name empty for seat 4, whom the captions address as "you", and the
    // cards empty where a hand is won by folds.
    struct Seat {
        int seat;
        std::int64_t put;
        int action;
        const char* hole;
        const char* name;
    };
    // Builds a table from the seats, deals each one his cards and the shared board, and settles
    // it. The table stays in the fixture because awardCaptions and handOf read it afterwards. A
    // second call replaces it, so captions for the first report must be made before that.
    SettlementReport settle(const std::vector<Seat>& seats, const char* board, bool foldWin = false) {
        TableBuilder builder(kNineSeatTable);
        for (const Seat& s : seats) {
            builder.stacks({{s.seat, 0}}).put(s.seat, s.put, s.action);
        }
        table = std::make_unique<TableState>(builder.build());
        for (const Seat& s : seats) {
            const auto k = static_cast<std::size_t>(s.seat);
            std::strncpy(table->m_stOtherInfo[k].m_szName, s.name,
                         sizeof table->m_stOtherInfo[k].m_szName - 1);
            // Each seat's row holds his two cards first and then the five of the board, the order
            // the hand reader is given.
            const std::vector<char> cards = testsupport::cardsOf(std::string(s.hole) + " " + board);
            std::copy(cards.begin(), cards.end(), table->m_cPlayerCard[k].begin());
        }
        return foldWin ? settleFoldedHand(*table) : settleShowdown(*table, 5);
    }
    // Reads the seat's seven cards afresh and words the result as a caption does. It needs the
    // table that settle leaves behind.
    std::string handOf(int seat) {
        return "with " +
               handName(cards::readHand(table->m_cPlayerCard[static_cast<std::size_t>(seat)].data(), 7),
                        kLanguageEnglish);
    }
    std::unique_ptr<TableState> table;
};

// Stakes of 50, 100, 200 and 200 make three layers: 4 × 50 = 200, 3 × 50 = 150 and 2 × 100 = 200.
// Aces, kings and queens each win the deepest layer they reach, so the short stacks' pots come
// first and Lena's tens win nothing.
TEST_F(AwardCaptions, NameEachPotOfAThreeWaySidePotInTheOrderItWasPaid) {
    const SettlementReport report = settle({{0, 50, kActionAllIn, "Ah Ad", "Noah"},
                                            {2, 100, kActionAllIn, "Kh Kd", "Mia"},
                                            {4, 200, kActionCall, "Qh Qd", ""},
                                            {6, 200, kActionCall, "Th Td", "Lena"}},
                                           "2c 7d 9h Js 3s");
    ASSERT_EQ(report.awards.size(), 3u);
    const std::vector<AwardCaption> captions = awardCaptions(report, *table, kLanguageEnglish);
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0].line, "Noah wins the main pot: " + chips(report.awards[0].credited));
    EXPECT_EQ(captions[0].hand, handOf(0));
    // handOf shares its wording with the captions, so this literal pins the text itself.
    EXPECT_EQ(captions[0].hand, "with Pair of Aces");
    EXPECT_EQ(captions[1].line, "Mia wins side pot 1: " + chips(report.awards[1].credited));
    EXPECT_EQ(captions[1].hand, handOf(2));
    EXPECT_EQ(captions[2].line, "You win side pot 2: " + chips(report.awards[2].credited));
    EXPECT_EQ(captions[2].hand, handOf(4));
    // Noah's aces and the board's jack, nine and seven.
    std::vector<int> aces = captions[0].positions;
    std::sort(aces.begin(), aces.end());
    EXPECT_EQ(aces, (std::vector<int>{0, 9, 19, 20, 21}));
}

// Both pairs of eights play the board's A K Q, so they tie, and Lena has no pair. The shared pot
// gives a single caption whose positions join both hands, with the board cards listed once.
TEST_F(AwardCaptions, ASplitNamesBothAndRaisesBothHands) {
    const SettlementReport report = settle({{0, 100, kActionCall, "8h 8d", "Noah"},
                                            {4, 100, kActionCall, "8c 8s", ""},
                                            {6, 100, kActionBet, "4h 5d", "Lena"}},
                                           "Ac Kc Qd Jh 3s");
    ASSERT_EQ(report.splitPots, 1);
    const std::vector<AwardCaption> captions = awardCaptions(report, *table, kLanguageEnglish);
    ASSERT_EQ(captions.size(), 1u);
    // A split credits each winner in an award of his own, while the caption names the sum.
    std::int64_t total = 0;
    for (const SettlementReport::Award& award : report.awards) {
        total += award.credited;
    }
    EXPECT_EQ(captions[0].line, "Noah and you split " + chips(total));
    EXPECT_EQ(captions[0].hand, "with Pair of Eights");
    std::vector<int> positions = captions[0].positions;
    std::sort(positions.begin(), positions.end());
    // Noah's eights lie at 0 and 9, the player's at 4 and 13. The jack at 21 is left out because a
    // pair takes three kickers.
    EXPECT_EQ(positions, (std::vector<int>{0, 4, 9, 13, 18, 19, 20})) << "both pairs and the board's A K Q";
}

TEST_F(AwardCaptions, AFoldWinHasNoHandAndABetHandedBackNoCaption) {
    const SettlementReport fold = settle(
        {{0, 10, kActionFold, "", "Noah"}, {6, 300, kActionRaise, "", "Lena"}}, "2c 7d 9h Js 3s", true);
    std::vector<AwardCaption> captions = awardCaptions(fold, *table, kLanguageEnglish);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].line, "Lena wins " + chips(fold.awards[0].credited));
    EXPECT_EQ(captions[0].hand, "");
    EXPECT_TRUE(captions[0].positions.empty());

    // The player bet 300 against an all-in of 100. Lena's aces win the matched 100 from each, and
    // the 200 nobody could call returns to him.
    const SettlementReport uncalled = settle(
        {{4, 300, kActionBet, "Kh Kd", ""}, {6, 100, kActionAllIn, "Ah Ad", "Lena"}}, "2c 7d 9h Js 3s");
    captions = awardCaptions(uncalled, *table, kLanguageEnglish);
    ASSERT_EQ(captions.size(), 1u) << "the player's unmatched chips coming back are no win";
    EXPECT_EQ(captions[0].line, "Lena wins " + chips(uncalled.awards[0].credited));
}

// ---- on the table ----

class TableCaptionsScreen : public testsupport::TableScreenFixture {
protected:
    // The aid settings are shared beyond this fixture, so the defaults go back here; otherwise the
    // next test would start with this one's choice.
    void TearDown() override {
        setAidSettings(AidSettings{});
        TableScreenFixture::TearDown();
    }
    // Starts from default settings and sets both table aids explicitly, so a test does not depend
    // on what either defaults to. The tests call it before sitting down.
    static void useAids(bool potOdds, bool winnerLine) {
        AidSettings aids;
        aids.table.potOdds = potOdds;
        aids.table.winnerLine = winnerLine;
        setAidSettings(aids);
    }
    // The computer players call the blinds and answer a raise they cannot cover all-in.
    void sitDownAgainstCallers() {
        until(kStateSitChoice);
        // The fixed draw must be in place before the tap, since play starts from there.
        uniform.setInts({60});
        tap(layer->frame().sitMenu()->itemByTag(kSitPlay));
    }
    // True when it is the player's turn, he has not acted, his buttons accept a tap and there is
    // something to call. A turn on which he may check does not count.
    [[nodiscard]] bool facingABet() {
        return table().m_nTurnPlayer == human() && table().m_bUserActed == 0 &&
               layer->controls().actionMenu()->isEnabled() && userCall(table()) > 0;
    }
    // Asks about each of the 52 card positions, so a card raised outside the winning hand would be
    // counted too.
    [[nodiscard]] int raisedCount() const {
        int raised = 0;
        for (int position = 0; position < 52; ++position) {
            raised += layer->cards().isRaised(position) ? 1 : 0;
        }
        return raised;
    }
};

TEST_P(TableCaptionsScreen, ThePotOddsShowWhileThePlayerFacesABetAndGoWithHisCall) {
    useAids(true, false);
    sitDownAgainstCallers();
    runUntil([&] { return facingABet(); }, 60 * 60);
    engine::Label* odds = layer->captions().potOdds();
    ASSERT_NE(odds, nullptr);
    EXPECT_TRUE(odds->isVisible());
    // The call shown is capped by the chips he has left: facing 500 with 200 behind, the line
    // would say 200 to call.
    EXPECT_EQ(odds->string(), potOddsLine(table().m_lTotalBet, std::min(userCall(table()), ex_lMyInGameMoney),
                                          kLanguageEnglish));
    tap(layer->controls().actionMenu()->itemByTag(kActionCall));
    EXPECT_FALSE(odds->isVisible()) << "gone in the frame of his call";
    // Nothing shows while others act, nor on a street where he may check.
    runUntil([&] {
        const bool mine = table().m_nTurnPlayer == human() && table().m_bUserActed == 0;
        if (!mine || userCall(table()) == 0) {
            EXPECT_FALSE(odds->isVisible()) << "state " << table().m_nGameState;
        }
        return table().m_nGameState == kStateResult;
    });
}

TEST_P(TableCaptionsScreen, WithBothOffNothingIsBuiltAndNoCardMoves) {
    useAids(false, false);
    sitDownAgainstCallers();
    // Waits some ticks into the result, so that a caption or raised card that comes after the
    // state begins would still be caught.
    playUntil([&] { return table().m_nGameState == kStateResult && table().m_nStateTick > 25; });
    EXPECT_EQ(layer->captions().potOdds(), nullptr);
    EXPECT_EQ(layer->captions().awardLine(), nullptr);
    EXPECT_EQ(raisedCount(), 0);
}

TEST_P(TableCaptionsScreen, TheAwardsCaptionAndTheWinningFiveShowAndGoWithTheResults) {
    useAids(false, true);
    sitDownAgainstCallers();
    raiseAllTheWay();
    runUntil([&] {
        // The line is null until it is built, so that is tested before its visibility.
        return layer->captions().awardLine() != nullptr && layer->captions().awardLine()->isVisible();
    });
    engine::Label* line = layer->captions().awardLine();
    ASSERT_NE(line, nullptr);
    // With one aid on, the label of the other exists but stays hidden; with both off, neither is
    // built.
    EXPECT_EQ(layer->captions().potOdds()->isVisible(), false);
    const std::string said = line->string();
    EXPECT_TRUE(said.find(" win") != std::string::npos || said.find(" split ") != std::string::npos) << said;
    // A search that may match at index 0 alone, which makes it a test for the prefix.
    EXPECT_EQ(layer->captions().handLine()->string().rfind("with ", 0), 0u)
        << layer->captions().handLine()->string();
    // Long names are shrunk to fit, so the width is measured after scaling, with half a unit
    // allowed for rounding.
    EXPECT_LE(line->contentSize().width * line->scale(), kAwardCaptionWidth + 0.5f);
    const int raised = raisedCount();
    // One winner raises five cards; a split can raise more, as the seven in the split test above.
    EXPECT_GE(raised, 5);
    for (int position = 0; position < 52; ++position) {
        if (layer->cards().isRaised(position)) {
            const engine::Sprite* face = layer->cards().cardFace(position);
            ASSERT_NE(face, nullptr);
            EXPECT_TRUE(face->isVisible());
            EXPECT_NE(face->childByTag(401), nullptr) << "outlined";
        }
    }
    // Runs on to the next hand's blinds. The label is hidden and not destroyed, so the pointer
    // taken above is still used.
    until(kStateBlinds, 60 * 60);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(raisedCount(), 0);
}

// Supplies the tables as parameters; without it the TEST_P cases above would not run.
ZENTAVO_ON_EVERY_TABLE(TableCaptionsScreen);

// ---- the layout ----

// The captions' boxes against everything a seat shows (its panel with its name and stack, its
// revealed cards and their hand bubble), the board with its raised cards and the buttons, on
// every table the game offers.
TEST(TableCaptionsLayout, NoCaptionLiesOnASeatTheBoardOrTheButtons) {
    using Box = testsupport::LayoutBox;
    const auto box = testsupport::layoutBox;
    constexpr float kPanelWidth = 124 * kPanelScale;  // ingame/npc/Frame.webp
    constexpr float kPanelHeight = 150 * kPanelScale;
    constexpr float kCardWidth = testsupport::kLayoutCardWidth;
    constexpr float kCardHeight = testsupport::kLayoutCardHeight;
    constexpr float kRaised = 12;
    // These are the full areas reserved for the captions, so the result does not hang on one text
    // or language. The screen test above holds the award line to the same width.
    const Box captions[] = {
        box("award caption", kAwardCaptionPlace, kAwardCaptionWidth, kAwardCaptionHeight),
        box("pot odds", kPotOddsPlace, kPotOddsWidth, kPotOddsHeight),
    };
    for (const TableKind& kind : tableKinds()) {
        SCOPED_TRACE(kind.name);
        std::vector<Box> others;
        for (int k = 0; k < 5; ++k) {
            Box card = box("board card " + std::to_string(k), boardPlace(k), kCardWidth * kBoardScale,
                           kCardHeight * kBoardScale);
            // Moves the top edge up by the raise, y growing downward, so the box reaches where a
            // winning card stands.
            card.top -= kRaised;
            others.push_back(card);
        }
        for (const float x : kControlSlotX) {
            others.push_back(box("button", {x, kControlRowY}, 172, 86));
        }
        for (int seat = 0; seat < kind.config->seatCount; ++seat) {
            const SeatPlaces& places = kind.layout->seats[static_cast<std::size_t>(seat)];
            const bool human = seat == kind.config->humanSeat;
            const std::string name = "seat " + std::to_string(seat);
            others.push_back(box(name + " panel", places.panel, kPanelWidth, kPanelHeight));
            // The player's own cards are shown at full size and the others' at the reveal scale;
            // the bubble below follows the same distinction.
            const float scale = human ? 1.0f : kRevealScale;
            for (const Place card : {places.reveal1, places.reveal2}) {
                Box shown = box(name + " card", card, kCardWidth * scale, kCardHeight * scale);
                shown.top -= kRaised;
                others.push_back(shown);
            }
            others.push_back(box(name + " bubble", handBubblePlace(places, human),
                                 testsupport::kLayoutBubbleWidth * handBubbleScale(human),
                                 testsupport::kLayoutBubbleHeight * handBubbleScale(human)));
        }
        for (const Box& a : captions) {
            for (const Box& b : others) {
                EXPECT_FALSE(a.overlaps(b)) << a.what << " lies on " << b.what;
            }
        }
    }
}

}  // namespace

// Draws every category in every language into one label, centred in a bubble. As the label is
// reused, a scale left over from a long text would carry into the next unless showHandName sets it
// anew.
TEST(ShowdownLabels, EveryCategoryFitsItsBubbleInEveryLanguage) {
    const engine::Size bubble(testsupport::kLayoutBubbleWidth, testsupport::kLayoutBubbleHeight);
    auto text = makeHandName();
    text->setPosition(bubble.width / 2, bubble.height / 2);
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int category = 0; category < cards::kHandCategoryCount; ++category) {
            const std::string label = showdownLabel(category, language);
            SCOPED_TRACE(label);
            showHandName(*text, bubble, label.c_str());
            const engine::Rect ink = labelInk(*text);
            // A label that drew nothing could pass the bounds below, so some ink is required
            // first.
            EXPECT_GT(ink.size.width, 0.0f);
            EXPECT_GE(ink.origin.x, 0.0f);
            EXPECT_LE(ink.origin.x + ink.size.width, bubble.width);
            EXPECT_GE(ink.origin.y, 0.0f);
            EXPECT_LE(ink.origin.y + ink.size.height, bubble.height);
            // Shrunk, never to a size the player cannot read.
            EXPECT_GE(text->fontSize() * text->scaleX(), 13.0f);
        }
    }
}
