#pragma once

#include <cstdint>

// The kinds of popup that ex_cPopupType records, in one list for every screen that opens one, so
// that no two screens take the same number for different popups. While it is not kPopupNone, the
// screen behind takes no touches and the table timer waits. The numbers never change: 1 to 7 are
// the lobby's own, 8 the statistics' reset question.
enum PopupKind : std::int8_t {
    kPopupNone = 0,
    kPopupQuit = 1,        // the lobby's quit question
    kPopupShop = 2,        // the lobby's shop board
    kPopupOptions = 3,     // the options
    kPopupFreeChips = 4,   // "Free chips are fully received."
    kPopupBuyIn = 5,       // "Not enough 'Buy-in'."
    kPopupRating = 6,      // the request to review the game
    kPopupOffer = 7,       // the special offer
    kPopupResetStats = 8,  // the statistics' reset question
};
