#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "app/NumberFormat.h"

namespace {

struct AmountCase {
    long long amount;
    const char* comma;
    const char* unit;
};

const AmountCase kAmounts[] = {
    {0, "0", "0"},
    {100, "100", "100"},
    {999, "999", "999"},
    {1000, "1,000", "1K"},
    {1500, "1,500", "1K"},
    {1999, "1,999", "1K"},
    {999999, "999,999", "999K"},
    {1000000, "1,000,000", "1M"},
    {1234567, "1,234,567", "1M"},
    {400000000, "400,000,000", "400M"},
    {5000000000, "5,000,000,000", "5B"},
    {100000000000, "100,000,000,000", "100B"},
    {999999999999998, "999,999,999,999,998", "999999B"},
    {999999999999999, "999,999,999,999,999", "999999B"},
    {1000000000000000, "999,999,999,999,999", "999999B"},
    {LLONG_MAX, "999,999,999,999,999", "999999B"},
    {-1234, "-1,234", "-1K"},
    {LLONG_MIN, "-999,999,999,999,999", "-999999B"},
};

TEST(NumberFormat, BothNotationsOfEveryAmount) {
    for (const AmountCase& c : kAmounts) {
        SCOPED_TRACE(c.amount);
        char comma[32];
        EXPECT_EQ(Get_CommaNumber(c.amount, comma), static_cast<int>(std::strlen(c.comma)));
        EXPECT_STREQ(comma, c.comma);
        char unit[20];
        EXPECT_EQ(Get_UnitNumber(c.amount, unit), 0);
        EXPECT_STREQ(unit, c.unit);
    }
}

TEST(NumberFormat, UnitNotationWritesExactlyTwentyBytes) {
    unsigned char buffer[24];
    std::memset(buffer, 0x7F, sizeof buffer);
    Get_UnitNumber(5000000000, reinterpret_cast<char*>(buffer));
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "5B");
    for (int i = 2; i < 20; ++i) {
        EXPECT_EQ(buffer[i], 0) << i;
    }
    EXPECT_EQ(buffer[20], 0x7F);
}

// Languages by their index: English, Spanish, Russian, French, German, Hindi, Korean.
constexpr int kEn = 1, kEs = 4, kRu = 5, kFr = 7, kDe = 8, kHi = 14, kKo = 0;

TEST(NumberFormat, LanguageSeparators) {
    const struct {
        long long amount;
        int language;
        const char* text;
    } cases[] = {
        {1906, kEn, "1,906"},
        {1906, kKo, "1,906"},
        {1906, kDe, "1.906"},
        {1234567, kDe, "1.234.567"},
        {1906, kFr, "1\u202F906"},
        {1906, kRu, "1\u00A0906"},
        {1906, kEs, "1906"},  // four digits stay ungrouped
        {19060, kEs, "19.060"},
        {1234567, kHi, "12,34,567"},
        {999, kDe, "999"},
        {-1906, kDe, "-1.906"},
        {1906, 99, "1,906"},  // out of range: English
        {LLONG_MAX, kEn, "999,999,999,999,999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        SCOPED_TRACE(c.language);
        EXPECT_EQ(languageNumber(c.amount, c.language), c.text);
    }
}

TEST(NumberFormat, ExactChipsFallsBackToOneDecimalCutTowardZero) {
    const struct {
        long long amount;
        int language;
        int mostDigits;
        const char* text;
    } cases[] = {
        {999999, kEn, 6, "999,999"},   {1000000, kEn, 6, "1.0M"},
        {1999999, kEn, 6, "1.9M"},  // cut, never rounded up to 2.0M
        {12399, kEn, 4, "12.3K"},      {12399, kDe, 4, "12,3K"},
        {123456789, kEn, 6, "123.4M"}, {5999999999, kFr, 9, "5,9B"},
        {-12399, kEn, 4, "-12.3K"},    {LLONG_MAX, kEn, 9, "999999.9B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(exactChipsNumber(c.amount, c.language, c.mostDigits), c.text);
    }
}

}  // namespace
