#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CardTexts.h"
#include "app/HandNames.h"
#include "app/Localisation.h"
#include "cards/CardCode.h"
#include "cards/HandEvaluator.h"

namespace {

constexpr int kKorean = 0;
constexpr int kSpanish = 4;

std::string nameOf(const std::string& text, int language) {
    const std::vector<char> codes = testsupport::cardsOf(text);
    return handName(cards::readHand(codes.data(), static_cast<int>(codes.size())), language);
}

struct NameCase {
    const char* cards;  // hole cards, then the board
    const char* english;
    const char* korean;
    const char* spanish;
};

TEST(HandNames, NameTheBestHandAsTheBoardComes) {
    const NameCase cases[] = {
        {"Kd Ks", "Pair of Kings", "킹 원페어", "Pareja de Reyes"},
        {"Ah Kh", "Ace King suited", "에이스 킹 수딧", "As y Rey del mismo palo"},
        {"7c Qd", "Queen Seven offsuit", "퀸 7 오프수트", "Reina y Siete de distinto palo"},
        {"Ah 9d 7c 4s 2h", "High Card Ace", "에이스 하이", "Carta alta: As"},
        {"Kh 3d Kc 8s 2h", "Pair of Kings", "킹 원페어", "Pareja de Reyes"},
        {"6h 6d 5c 5s 2h", "Two Pair, Sixes and Fives", "6·5 투페어", "Doble pareja: Seises y Cincos"},
        {"Ah Td As Tc 4h Kd", "Two Pair, Aces and Tens", "에이스·10 투페어", "Doble pareja: Ases y Dieces"},
        {"7h 7d 7c Js 2h", "Three of a Kind, Sevens", "7 트리플", "Trío de Sietes"},
        {"9h Td Jc Qs Kh", "Straight, Nine to King", "9~킹 스트레이트", "Escalera: Nueve a Rey"},
        {"Ah 2d 3c 4s 5h Kd", "Straight, Ace to Five", "에이스~5 스트레이트", "Escalera: As a Cinco"},
        {"Ah 9h 4h 3h 2h Kd", "Flush, Ace high", "에이스 하이 플러시", "Color, carta alta As"},
        {"Kh Kd Kc Ts Th", "Full House, Kings full of Tens", "킹 풀하우스 (10)", "Full de Reyes con Dieces"},
        {"Qh Qd Qc Qs 2h", "Four of a Kind, Queens", "퀸 포카드", "Póquer de Reinas"},
        {"5s 6s 7s 8s 9s Ah", "Straight Flush, Five to Nine", "5~9 스트레이트 플러시",
         "Escalera de color: Cinco a Nueve"},
        {"Ts Js Qs Ks As 2d", "Royal Flush", "로열 스트레이트 플러시", "Escalera real"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.cards);
        EXPECT_EQ(nameOf(c.cards, kLanguageEnglish), c.english);
        EXPECT_EQ(nameOf(c.cards, kKorean), c.korean);
        EXPECT_EQ(nameOf(c.cards, kSpanish), c.spanish);
    }
}

// Every language names every kind of hand with its own words: no pattern place is left unfilled,
// and two different hands never read the same.
TEST(HandNames, EveryLanguageFillsEveryPattern) {
    using Kind = cards::HandReading::Kind;
    const cards::HandReading readings[] = {
        {Kind::StartingHand, cards::kAce, cards::kKing, true},
        {Kind::StartingHand, cards::kAce, cards::kKing, false},
        {Kind::HighCard, cards::kAce, 0, false},
        {Kind::Pair, cards::kKing, 0, false},
        {Kind::TwoPair, cards::kKing, 4, false},
        {Kind::ThreeOfAKind, 6, 0, false},
        {Kind::Straight, cards::kKing, 8, false},
        {Kind::Flush, cards::kQueen, 0, false},
        {Kind::FullHouse, cards::kJack, 2, false},
        {Kind::FourOfAKind, 3, 0, false},
        {Kind::StraightFlush, 8, 4, false},
        {Kind::RoyalFlush, cards::kAce, cards::kTen, false},
    };
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        std::vector<std::string> names;
        for (const cards::HandReading& reading : readings) {
            const std::string name = handName(reading, language);
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(name.find('%'), std::string::npos) << name;
            for (const std::string& other : names) {
                EXPECT_NE(name, other);
            }
            names.push_back(name);
        }
        const std::string outs = outsText(7, language);
        EXPECT_NE(outs.find('7'), std::string::npos) << outs;
        EXPECT_EQ(outs.find('%'), std::string::npos) << outs;
    }
    EXPECT_EQ(handName(readings[3], -1), handName(readings[3], kLanguageEnglish));
    EXPECT_EQ(handName(readings[3], kLanguageCount), handName(readings[3], kLanguageEnglish));
}

TEST(HandNames, OutsAndEquities) {
    EXPECT_EQ(outsText(1, kLanguageEnglish), "1 out");
    EXPECT_EQ(outsText(9, kLanguageEnglish), "9 outs");
    EXPECT_EQ(outsText(0, kLanguageEnglish), "0 outs");
    EXPECT_EQ(outsText(9, kKorean), "아웃 9장");

    struct EquityCase {
        double percent;
        const char* text;
    };
    const EquityCase equities[] = {
        {100.0, "100%"},  {0.0, "0%"},    {50.0, "50.0%"}, {81.25, "81.3%"},
        {99.99, "99.9%"}, {0.01, "0.1%"}, {-3.0, "0%"},    {140.0, "100%"},
    };
    for (const EquityCase& c : equities) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(equityText(c.percent), c.text);
    }
}

}  // namespace

TEST(ShowdownLabels, EnglishIsTheEvaluatorsOwnAndEveryLanguageNamesEachCategory) {
    for (int category = 0; category < cards::kHandCategoryCount; ++category) {
        SCOPED_TRACE(category);
        EXPECT_EQ(showdownLabel(category, 1), cards::handCategoryLabel(category));
        EXPECT_EQ(showdownLabel(category, 99), cards::handCategoryLabel(category))
            << "out of range is English";
        for (int language = 0; language < kLanguageCount; ++language) {
            EXPECT_FALSE(showdownLabel(category, language).empty()) << language;
        }
    }
    EXPECT_EQ(showdownLabel(3, 1), "Three Card");
    EXPECT_EQ(showdownLabel(7, 1), "Four Card");
    struct Case {
        int category;
        int language;
        const char* label;
    };
    const Case cases[] = {
        {3, kKorean, "트리플"}, {9, kKorean, "로열 스트레이트 플러시"},
        {7, 8, "Vierling"},     {3, kSpanish, "Trío"},
        {6, 11, "ฟูลเฮาส์"},      {1, 5, "Пара"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(showdownLabel(c.category, c.language), c.label);
    }
    EXPECT_EQ(showdownLabel(-1, 0), "");
    EXPECT_EQ(showdownLabel(cards::kHandCategoryCount, 1), "");
}
