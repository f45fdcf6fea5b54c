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
