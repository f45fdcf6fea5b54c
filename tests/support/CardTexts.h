#pragma once

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "cards/CardCode.h"

namespace testsupport {

// Card codes from card texts separated by blanks ("As Kd 7c"); a text that names no card fails
// the test and stands as code 0.
inline std::vector<char> cardsOf(const std::string& text) {
    std::vector<char> codes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const auto code = cards::parseCardText(word);
        EXPECT_TRUE(code.has_value()) << word;
        codes.push_back(static_cast<char>(code.value_or(0)));
    }
    return codes;
}

// Hole cards from one word per hand ("AsAh KdKc").
inline std::vector<std::array<char, 2>> handsOf(const std::string& text) {
    std::vector<std::array<char, 2>> hands;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const std::vector<char> two = cardsOf(word.substr(0, 2) + " " + word.substr(2));
        hands.push_back({two[0], two[1]});
    }
    return hands;
}

}  // namespace testsupport
