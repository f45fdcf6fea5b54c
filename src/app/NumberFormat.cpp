#include "app/NumberFormat.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Negative amounts (no screen shows one) keep their sign in front of the same notation.
long long clampShown(long long amount) {
    if (amount >= kLargestShownAmount) {
        return kLargestShownAmount;
    }
    if (amount <= -kLargestShownAmount) {
        return -kLargestShownAmount;
    }
    return amount;
}

}  // namespace

int Get_CommaNumber(long long amount, char* out) {
    const long long shown = clampShown(amount);
    char digits[24];
    const int count = std::snprintf(digits, sizeof digits, "%lld", shown < 0 ? -shown : shown);
    int written = 0;
    if (shown < 0) {
        out[written++] = '-';
    }
    const int firstGroup = count % 3 == 0 ? 3 : count % 3;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (i - firstGroup) % 3 == 0) {
            out[written++] = ',';
        }
        out[written++] = digits[i];
    }
    out[written] = '\0';
    return written;
}

int Get_UnitNumber(long long amount, char* out) {
    const long long shown = clampShown(amount);
    const long long size = shown < 0 ? -shown : shown;
    int digitCount = 1;
    for (long long rest = size; rest >= 10; rest /= 10) {
        ++digitCount;
    }
    char text[20] = {};
    if (digitCount <= 3) {
        std::snprintf(text, sizeof text, "%lld", shown);
    } else if (digitCount <= 6) {
        std::snprintf(text, sizeof text, "%lldK", shown / 1000);
    } else if (digitCount <= 9) {
        std::snprintf(text, sizeof text, "%lldM", shown / 1000000);
    } else {
        std::snprintf(text, sizeof text, "%lldB", shown / 1000000000);
    }
    std::memcpy(out, text, sizeof text);
    return 0;
}

namespace {

struct NumberMarks {
    const char* group;
    const char* decimal;
    bool lakhs;        // Indian grouping: the last three digits, then pairs
    int leastGrouped;  // the fewest digits that get a separator at all
};

// One row per language, in the order of Localisation.h (ko, en, ja, zh-TW, es, ru, pt, fr, de, zh,
// it, th, id, vi, hi, tr). Russian and French separate thousands with no-break spaces.
constexpr NumberMarks kMarks[] = {
    {",", ".", false, 4}, {",", ".", false, 4},      {",", ".", false, 4}, {",", ".", false, 4},
    {".", ",", false, 5}, {"\u00A0", ",", false, 4}, {".", ",", false, 4}, {"\u202F", ",", false, 4},
    {".", ",", false, 4}, {",", ".", false, 4},      {".", ",", false, 4}, {",", ".", false, 4},
    {".", ",", false, 4}, {".", ",", false, 4},      {",", ".", true, 4},  {".", ",", false, 4},
};
static_assert(sizeof kMarks / sizeof kMarks[0] == 16);

const NumberMarks& marksOf(int language) { return kMarks[language >= 0 && language < 16 ? language : 1]; }

int digitCountOf(long long size) {
    int count = 1;
    for (long long rest = size; rest >= 10; rest /= 10) {
        ++count;
    }
    return count;
}

}  // namespace

std::string languageNumber(long long amount, int language) {
    const NumberMarks& marks = marksOf(language);
    const long long shown = clampShown(amount);
    const std::string digits = std::to_string(shown < 0 ? -shown : shown);
    const int count = static_cast<int>(digits.size());
    std::string text = shown < 0 ? "-" : "";
    for (int i = 0; i < count; ++i) {
        const int left = count - i;  // digits from this one to the end
        const bool boundary = marks.lakhs ? left == 3 || (left > 3 && (left - 3) % 2 == 0) : left % 3 == 0;
        if (i > 0 && count >= marks.leastGrouped && boundary) {
            text += marks.group;
        }
        text += digits[static_cast<std::size_t>(i)];
    }
    return text;
}

std::string exactChipsNumber(long long amount, int language, int mostDigits) {
    const long long shown = clampShown(amount);
    const long long size = shown < 0 ? -shown : shown;
    const int digitCount = digitCountOf(size);
    if (digitCount <= mostDigits) {
        return languageNumber(shown, language);
    }
    // The same units as the book's notation: K to six digits, M to nine, B above.
    const int unitPower = digitCount <= 6 ? 3 : digitCount <= 9 ? 6 : 9;
    const char* unit = unitPower == 3 ? "K" : unitPower == 6 ? "M" : "B";
    long long tenths = size;
    for (int k = 1; k < unitPower; ++k) {
        tenths /= 10;
    }
    std::string text = shown < 0 ? "-" : "";
    text += std::to_string(tenths / 10) + marksOf(language).decimal + std::to_string(tenths % 10) + unit;
    return text;
}

namespace {

// A language's units: each one is `step` digits above the last (3: thousands, millions, billions;
// 4: ten thousands, hundred millions, trillions), written after the number, joined by `space`.
struct Units {
    int step;
    const char* space;
    const char* unit[3];
};

constexpr Units kUnits[] = {
    {4, "", {"만", "억", "조"}},             // ko
    {3, "", {"K", "M", "B"}},                // en: the book's
    {4, "", {"万", "億", "兆"}},             // ja
    {4, "", {"萬", "億", "兆"}},             // zh_hant
    {3, " ", {"mil", "M", "MM"}},            // es
    {3, "\u00A0", {"тыс.", "млн", "млрд"}},  // ru
    {3, " ", {"mil", "mi", "bi"}},           // pt_br
    {3, "\u202F", {"k", "M", "Md"}},         // fr
    {3, " ", {"Tsd.", "Mio.", "Mrd."}},      // de
    {4, "", {"万", "亿", "万亿"}},           // zh_hans
    {3, " ", {"mila", "Mln", "Mld"}},        // it
    {3, " ", {"พัน", "ล้าน", "พันล้าน"}},        // th
    {3, " ", {"rb", "jt", "M"}},             // id
    {3, " ", {"N", "Tr", "T"}},              // vi
    {3, " ", {"हज़ार", "मिलियन", "अरब"}},     // hi
    {3, " ", {"B", "Mn", "Mr"}},             // tr
};
static_assert(sizeof kUnits / sizeof kUnits[0] == 16);

}  // namespace

std::string unitNumberIn(long long amount, int language) {
    if (language < 0 || language >= 16 || language == 1) {
        char text[24];
        (void)Get_UnitNumber(amount, text);
        return text;
    }
    const Units& units = kUnits[language];
    const long long shown = clampShown(amount);
    long long size = shown < 0 ? -shown : shown;
    const int digitCount = digitCountOf(size);
    // As the book's: the number cut toward zero to its unit, which the digit count picks.
    const int unitIndex = (digitCount - 1) / units.step - 1;
    if (unitIndex < 0) {
        return std::to_string(shown);
    }
    const int index = unitIndex < 2 ? unitIndex : 2;
    for (int k = 0; k < (index + 1) * units.step; ++k) {
        size /= 10;
    }
    std::string text = shown < 0 ? "-" : "";
    return text + std::to_string(size) + units.space + units.unit[index];
}
