#include "app/HandNames.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "app/Localisation.h"
#include "cards/HandEvaluator.h"

namespace {

// One language's words. In a pattern, %1 and %2 stand for the reading's first and second rank
// in the singular, %A and %B in the plural, %n for a number. Languages whose grammar would bend
// a rank name put it after a colon, where the plain form reads right.
struct HandWords {
    std::array<const char*, 13> rank;   // by rank index: ace, deuce ... king
    std::array<const char*, 13> ranks;  // the same, plural
    const char* highCard;
    const char* pair;
    const char* twoPair;
    const char* threeOfAKind;
    const char* straight;  // %1 the top card, %2 the bottom card
    const char* flush;
    const char* fullHouse;
    const char* fourOfAKind;
    const char* straightFlush;
    const char* royalFlush;
    const char* suited;  // %1 the higher card, %2 the lower
    const char* offsuit;
    const char* oneOut;
    const char* outs;
};

#define DIGIT_RANKS(ace, jack, queen, king) \
    { ace, "2", "3", "4", "5", "6", "7", "8", "9", "10", jack, queen, king }

const std::array<HandWords, kLanguageCount> kWords{{
    // 0 ko
    {DIGIT_RANKS("에이스", "잭", "퀸", "킹"), DIGIT_RANKS("에이스", "잭", "퀸", "킹"), "%1 하이", "%1 원페어",
     "%1·%2 투페어", "%1 트리플", "%2~%1 스트레이트", "%1 하이 플러시", "%1 풀하우스 (%2)", "%1 포카드",
     "%2~%1 스트레이트 플러시", "로열 스트레이트 플러시", "%1 %2 수딧", "%1 %2 오프수트", "아웃 %n장",
     "아웃 %n장"},
    // 1 en
    {{"Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen", "King"},
     {"Aces", "Twos", "Threes", "Fours", "Fives", "Sixes", "Sevens", "Eights", "Nines", "Tens", "Jacks",
      "Queens", "Kings"},
     "High Card %1",
     "Pair of %A",
     "Two Pair, %A and %B",
     "Three of a Kind, %A",
     "Straight, %2 to %1",
     "Flush, %1 high",
     "Full House, %A full of %B",
     "Four of a Kind, %A",
     "Straight Flush, %2 to %1",
     "Royal Flush",
     "%1 %2 suited",
     "%1 %2 offsuit",
     "1 out",
     "%n outs"},
    // 2 ja
    {DIGIT_RANKS("エース", "ジャック", "クイーン", "キング"),
     DIGIT_RANKS("エース", "ジャック", "クイーン", "キング"), "ハイカード（%1）", "ワンペア（%1）",
     "ツーペア（%1と%2）", "スリーカード（%1）", "ストレート（%2～%1）", "フラッシュ（%1ハイ）",
     "フルハウス（%1と%2）", "フォーカード（%1）", "ストレートフラッシュ（%2～%1）",
     "ロイヤルストレートフラッシュ", "%1・%2 スーテッド", "%1・%2 オフスート", "アウツ %n枚", "アウツ %n枚"},
    // 3 zh_hant
    {DIGIT_RANKS("A", "J", "Q", "K"), DIGIT_RANKS("A", "J", "Q", "K"), "高牌 %1", "一對 %1", "兩對 %1 和 %2",
     "三條 %1", "順子 %2 到 %1", "同花 %1 高", "葫蘆 %1 帶 %2", "四條 %1", "同花順 %2 到 %1", "皇家同花順",
     "%1%2 同花", "%1%2 不同花", "補牌 %n 張", "補牌 %n 張"},
    // 4 es
    {{"As", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve", "Diez", "Jota", "Reina",
      "Rey"},
     {"Ases", "Doses", "Treses", "Cuatros", "Cincos", "Seises", "Sietes", "Ochos", "Nueves", "Dieces",
      "Jotas", "Reinas", "Reyes"},
     "Carta alta: %1",
     "Pareja de %A",
     "Doble pareja: %A y %B",
     "Trío de %A",
     "Escalera: %2 a %1",
     "Color, carta alta %1",
     "Full de %A con %B",
     "Póquer de %A",
     "Escalera de color: %2 a %1",
     "Escalera real",
     "%1 y %2 del mismo palo",
     "%1 y %2 de distinto palo",
     "1 out",
     "%n outs"},
    // 5 ru
    {{"Туз", "Двойка", "Тройка", "Четвёрка", "Пятёрка", "Шестёрка", "Семёрка", "Восьмёрка", "Девятка",
      "Десятка", "Валет", "Дама", "Король"},
     {"Тузы", "Двойки", "Тройки", "Четвёрки", "Пятёрки", "Шестёрки", "Семёрки", "Восьмёрки", "Девятки",
      "Десятки", "Вальты", "Дамы", "Короли"},
     "Старшая карта: %1",
     "Пара: %A",
     "Две пары: %A и %B",
     "Тройка: %A",
     "Стрит: %2 – %1",
     "Флеш, старшая карта: %1",
     "Фулл-хаус: %A и %B",
     "Каре: %A",
     "Стрит-флеш: %2 – %1",
     "Роял-флеш",
     "%1 и %2, одномастные",
     "%1 и %2, разномастные",
     "Аутов: %n",
     "Аутов: %n"},
    // 6 pt_br
    {{"Ás", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove", "Dez", "Valete", "Dama",
      "Rei"},
     {"Ases", "Dois", "Três", "Quatros", "Cincos", "Seis", "Setes", "Oitos", "Noves", "Dez", "Valetes",
      "Damas", "Reis"},
     "Carta alta: %1",
     "Par de %A",
     "Dois pares: %A e %B",
     "Trinca de %A",
     "Sequência: %2 a %1",
     "Flush, carta alta %1",
     "Full house: %A com %B",
     "Quadra de %A",
     "Straight flush: %2 a %1",
     "Royal flush",
     "%1 e %2 do mesmo naipe",
     "%1 e %2 de naipes diferentes",
     "1 out",
     "%n outs"},
    // 7 fr
    {{"As", "Deux", "Trois", "Quatre", "Cinq", "Six", "Sept", "Huit", "Neuf", "Dix", "Valet", "Dame", "Roi"},
     {"As", "Deux", "Trois", "Quatre", "Cinq", "Six", "Sept", "Huit", "Neuf", "Dix", "Valets", "Dames",
      "Rois"},
     "Carte haute : %1",
     "Paire : %A",
     "Deux paires : %A et %B",
     "Brelan : %A",
     "Quinte : %2 à %1",
     "Couleur, carte haute %1",
     "Full : %A et %B",
     "Carré : %A",
     "Quinte flush : %2 à %1",
     "Quinte flush royale",
     "%1 %2 assortis",
     "%1 %2 dépareillés",
     "1 out",
     "%n outs"},
    // 8 de
    {{"Ass", "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben", "Acht", "Neun", "Zehn", "Bube", "Dame",
      "König"},
     {"Asse", "Zweien", "Dreien", "Vieren", "Fünfen", "Sechsen", "Siebenen", "Achten", "Neunen", "Zehnen",
      "Buben", "Damen", "Könige"},
     "Höchste Karte: %1",
     "Ein Paar %A",
     "Zwei Paare, %A und %B",
     "Drilling, %A",
     "Straße, %2 bis %1",
     "Flush, %1 hoch",
     "Full House, %A und %B",
     "Vierling, %A",
     "Straight Flush, %2 bis %1",
     "Royal Flush",
     "%1-%2 gleichfarbig",
     "%1-%2 ungleichfarbig",
     "1 Out",
     "%n Outs"},
    // 9 zh_hans
    {DIGIT_RANKS("A", "J", "Q", "K"), DIGIT_RANKS("A", "J", "Q", "K"), "高牌 %1", "一对 %1", "两对 %1 和 %2",
     "三条 %1", "顺子 %2 到 %1", "同花 %1 高", "葫芦 %1 带 %2", "四条 %1", "同花顺 %2 到 %1", "皇家同花顺",
     "%1%2 同花", "%1%2 不同花", "补牌 %n 张", "补牌 %n 张"},
    // 10 it
    {{"Asso", "Due", "Tre", "Quattro", "Cinque", "Sei", "Sette", "Otto", "Nove", "Dieci", "Fante", "Donna",
      "Re"},
     {"Assi", "Due", "Tre", "Quattro", "Cinque", "Sei", "Sette", "Otto", "Nove", "Dieci", "Fanti", "Donne",
      "Re"},
     "Carta alta: %1",
     "Coppia di %A",
     "Doppia coppia: %A e %B",
     "Tris di %A",
     "Scala: %2 – %1",
     "Colore, carta alta %1",
     "Full: %A e %B",
     "Poker di %A",
     "Scala colore: %2 – %1",
     "Scala reale",
     "%1 %2 dello stesso seme",
     "%1 %2 di semi diversi",
     "1 out",
     "%n out"},
    // 11 th
    {DIGIT_RANKS("เอซ", "แจ็ค", "ควีน", "คิง"), DIGIT_RANKS("เอซ", "แจ็ค", "ควีน", "คิง"), "ไพ่สูง %1", "คู่ %1",
     "สองคู่ %1 และ %2", "ตอง %1", "สเตรท %2 ถึง %1", "ฟลัช ไพ่สูง %1", "ฟูลเฮาส์ %1 และ %2", "โฟร์การ์ด %1",
     "สเตรทฟลัช %2 ถึง %1", "รอยัลฟลัช", "%1 %2 ดอกเดียวกัน", "%1 %2 ต่างดอก", "เอาท์ %n ใบ", "เอาท์ %n ใบ"},
    // 12 id
    {{"As", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan", "Sembilan", "Sepuluh", "Jack",
      "Queen", "King"},
     {"As", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan", "Sembilan", "Sepuluh", "Jack",
      "Queen", "King"},
     "Kartu Tinggi %1",
     "Sepasang %1",
     "Dua Pasang, %1 dan %2",
     "Three of a Kind, %1",
     "Straight, %2 sampai %1",
     "Flush, %1 tertinggi",
     "Full House, %1 dan %2",
     "Four of a Kind, %1",
     "Straight Flush, %2 sampai %1",
     "Royal Flush",
     "%1 %2 sejenis",
     "%1 %2 beda jenis",
     "%n out",
     "%n out"},
    // 13 vi
    {{"Át", "Hai", "Ba", "Bốn", "Năm", "Sáu", "Bảy", "Tám", "Chín", "Mười", "Bồi", "Đầm", "Già"},
     {"Át", "Hai", "Ba", "Bốn", "Năm", "Sáu", "Bảy", "Tám", "Chín", "Mười", "Bồi", "Đầm", "Già"},
     "Mậu thầu %1",
     "Đôi %1",
     "Thú: %1 và %2",
     "Sám cô %1",
     "Sảnh %2 đến %1",
     "Thùng, cao nhất %1",
     "Cù lũ: %1 và %2",
     "Tứ quý %1",
     "Thùng phá sảnh %2 đến %1",
     "Thùng phá sảnh lớn",
     "%1 %2 đồng chất",
     "%1 %2 khác chất",
     "Outs: %n",
     "Outs: %n"},
    // 14 hi
    {{"इक्का", "दुक्की", "तिक्की", "चौका", "पंजा", "छक्का", "सत्ता", "अट्ठा", "नहला", "दहला", "गुलाम", "बेगम",
      "बादशाह"},
     {"इक्का", "दुक्की", "तिक्की", "चौका", "पंजा", "छक्का", "सत्ता", "अट्ठा", "नहला", "दहला", "गुलाम", "बेगम",
      "बादशाह"},
     "हाई कार्ड: %1",
     "जोड़ी: %1",
     "दो जोड़ी: %1 और %2",
     "तिकड़ी: %1",
     "स्ट्रेट: %2 से %1",
     "फ्लश, सबसे ऊँचा: %1",
     "फुल हाउस: %1 और %2",
     "चौकड़ी: %1",
     "स्ट्रेट फ्लश: %2 से %1",
     "रॉयल फ्लश",
     "%1 %2, एक ही सूट",
     "%1 %2, अलग सूट",
     "आउट्स: %n",
     "आउट्स: %n"},
    // 15 tr
    {{"As", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz", "On", "Vale", "Kız", "Papaz"},
     {"Aslar", "İkiler", "Üçler", "Dörtler", "Beşler", "Altılar", "Yediler", "Sekizler", "Dokuzlar", "Onlar",
      "Valeler", "Kızlar", "Papazlar"},
     "Yüksek Kart: %1",
     "Per: %A",
     "Döper: %A ve %B",
     "Üçlü: %A",
     "Kent: %2 – %1",
     "Floş, en yüksek %1",
     "Full: %A ve %B",
     "Kare: %A",
     "Floş Kent: %2 – %1",
     "Royal Floş",
     "%1 %2 aynı renk",
     "%1 %2 farklı renk",
     "Out: %n",
     "Out: %n"},
}};

#undef DIGIT_RANKS

const HandWords& wordsFor(int language) {
    const int index = language >= 0 && language < kLanguageCount ? language : kLanguageEnglish;
    return kWords[static_cast<std::size_t>(index)];
}

const char* rankWord(const std::array<const char*, 13>& words, int rank) {
    return rank >= 0 && rank < 13 ? words[static_cast<std::size_t>(rank)] : "";
}

// Fills a pattern's places (see HandWords).
std::string fill(const char* pattern, const HandWords& words, int first, int second, int number) {
    std::string text;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (*p != '%' || p[1] == '\0') {
            text += *p;
            continue;
        }
        ++p;
        switch (*p) {
            case '1':
                text += rankWord(words.rank, first);
                break;
            case '2':
                text += rankWord(words.rank, second);
                break;
            case 'A':
                text += rankWord(words.ranks, first);
                break;
            case 'B':
                text += rankWord(words.ranks, second);
                break;
            case 'n':
                text += std::to_string(number);
                break;
            default:
                text += '%';
                text += *p;
                break;
        }
    }
    return text;
}

// The showdown bubble's names of the ten categories, high card first (the evaluator's order), in
// the helper's words without the ranks. English is the evaluator's own labels, word for word.
const char* const kShowdownLabels[kLanguageCount][cards::kHandCategoryCount] = {
    // 0 ko
    {"하이카드", "원페어", "투페어", "트리플", "스트레이트", "플러시", "풀하우스", "포카드",
     "스트레이트 플러시", "로열 스트레이트 플러시"},
    // 1 en: read from the evaluator
    {"", "", "", "", "", "", "", "", "", ""},
    // 2 ja
    {"ハイカード", "ワンペア", "ツーペア", "スリーカード", "ストレート", "フラッシュ", "フルハウス",
     "フォーカード", "ストレートフラッシュ", "ロイヤルフラッシュ"},
    // 3 zh_hant
    {"高牌", "一對", "兩對", "三條", "順子", "同花", "葫蘆", "四條", "同花順", "皇家同花順"},
    // 4 es
    {"Carta alta", "Pareja", "Doble pareja", "Trío", "Escalera", "Color", "Full", "Póquer",
     "Escalera de color", "Escalera real"},
    // 5 ru
    {"Старшая карта", "Пара", "Две пары", "Тройка", "Стрит", "Флеш", "Фулл-хаус", "Каре", "Стрит-флеш",
     "Роял-флеш"},
    // 6 pt_br
    {"Carta alta", "Par", "Dois pares", "Trinca", "Sequência", "Flush", "Full house", "Quadra",
     "Straight flush", "Royal flush"},
    // 7 fr
    {"Carte haute", "Paire", "Deux paires", "Brelan", "Quinte", "Couleur", "Full", "Carré", "Quinte flush",
     "Quinte flush royale"},
    // 8 de
    {"Höchste Karte", "Ein Paar", "Zwei Paare", "Drilling", "Straße", "Flush", "Full House", "Vierling",
     "Straight Flush", "Royal Flush"},
    // 9 zh_hans
    {"高牌", "一对", "两对", "三条", "顺子", "同花", "葫芦", "四条", "同花顺", "皇家同花顺"},
    // 10 it
    {"Carta alta", "Coppia", "Doppia coppia", "Tris", "Scala", "Colore", "Full", "Poker", "Scala colore",
     "Scala reale"},
    // 11 th
    {"ไพ่สูง", "หนึ่งคู่", "สองคู่", "ตอง", "สเตรท", "ฟลัช", "ฟูลเฮาส์", "โฟร์การ์ด", "สเตรทฟลัช", "รอยัลฟลัช"},
    // 12 id
    {"Kartu Tinggi", "Satu Pasang", "Dua Pasang", "Tiga Sejenis", "Straight", "Flush", "Full House",
     "Empat Sejenis", "Straight Flush", "Royal Flush"},
    // 13 vi
    {"Mậu thầu", "Đôi", "Thú", "Sám cô", "Sảnh", "Thùng", "Cù lũ", "Tứ quý", "Thùng phá sảnh",
     "Thùng phá sảnh lớn"},
    // 14 hi
    {"हाई कार्ड", "जोड़ी", "दो जोड़ी", "तिकड़ी", "स्ट्रेट", "फ्लश", "फुल हाउस", "चौकड़ी", "स्ट्रेट फ्लश", "रॉयल फ्लश"},
    // 15 tr
    {"Yüksek Kart", "Per", "Döper", "Üçlü", "Kent", "Floş", "Full", "Kare", "Floş Kent", "Royal Floş"},
};

}  // namespace

std::string handName(const cards::HandReading& hand, int language) {
    using Kind = cards::HandReading::Kind;
    const HandWords& words = wordsFor(language);
    const char* pattern = words.highCard;
    switch (hand.kind) {
        case Kind::StartingHand:
            pattern = hand.suited ? words.suited : words.offsuit;
            break;
        case Kind::HighCard:
            pattern = words.highCard;
            break;
        case Kind::Pair:
            pattern = words.pair;
            break;
        case Kind::TwoPair:
            pattern = words.twoPair;
            break;
        case Kind::ThreeOfAKind:
            pattern = words.threeOfAKind;
            break;
        case Kind::Straight:
            pattern = words.straight;
            break;
        case Kind::Flush:
            pattern = words.flush;
            break;
        case Kind::FullHouse:
            pattern = words.fullHouse;
            break;
        case Kind::FourOfAKind:
            pattern = words.fourOfAKind;
            break;
        case Kind::StraightFlush:
            pattern = words.straightFlush;
            break;
        case Kind::RoyalFlush:
            pattern = words.royalFlush;
            break;
    }
    return fill(pattern, words, hand.first, hand.second, 0);
}

std::string outsText(int outs, int language) {
    const HandWords& words = wordsFor(language);
    return fill(outs == 1 ? words.oneOut : words.outs, words, 0, 0, outs);
}

std::string equityText(double percent) {
    const double clamped = std::isfinite(percent) ? std::fmin(100.0, std::fmax(0.0, percent)) : 0.0;
    // One decimal, but never a rounded 100.0 or 0.0 for a hand that can still win or lose.
    double shown = std::round(clamped * 10.0) / 10.0;
    if (shown >= 100.0 && clamped < 100.0) {
        shown = 99.9;
    } else if (shown <= 0.0 && clamped > 0.0) {
        shown = 0.1;
    }
    char text[16];
    if (shown == 100.0 || shown == 0.0) {
        std::snprintf(text, sizeof text, "%.0f%%", shown);
    } else {
        std::snprintf(text, sizeof text, "%.1f%%", shown);
    }
    return text;
}

std::string showdownLabel(int category, int language) {
    if (category < 0 || category >= cards::kHandCategoryCount) {
        return {};
    }
    if (languageRow(language) == kLanguageEnglish) {
        return std::string(cards::handCategoryLabel(category));
    }
    return kShowdownLabels[languageRow(language)][category];
}
