#pragma once

#include <array>

#include "table/TableConfig.h"

// Where things sit on a table screen, in design units from the top-left corner of the visible
// area (x right, y down). The dealing, reveals and chip movements rely on these places.
struct Place {
    float x = 0;
    float y = 0;
};

struct SeatPlaces {
    Place hole1;
    Place hole2;
    Place chips;    // where the seat's bet chips gather
    Place reveal1;  // its cards at the showdown
    Place reveal2;
    Place panel;     // centre of the seat's frame (the player's own info panel for the human seat)
    float cardTurn;  // degrees the seat's face-down cards are turned
    bool rightSide;  // the panel sits on the right half (bubbles open towards the middle)
};

struct TableLayout {
    std::array<SeatPlaces, kMaxSeats> seats{};
};

inline constexpr Place kDealerPlace{360 + 11, 361};
inline constexpr Place kPotPlace{360, 684};
inline constexpr float kBoardY = 596;
[[nodiscard]] constexpr Place boardPlace(int k) { return {260.0f + 51.0f * static_cast<float>(k), kBoardY}; }

inline constexpr float kPanelScale = 0.8f;

// The scales of a board card and of a computer player's revealed card.
inline constexpr float kBoardScale = 0.8f;
inline constexpr float kRevealScale = 0.7f;
// The showdown's hand bubble, under a seat's revealed cards (the player's own under his larger
// ones), and its scale. The hand helper's equity takes the same place before the showdown.
inline constexpr float kHandBelowReveal = 42;
inline constexpr float kPlayerHandBelowReveal = 62;
[[nodiscard]] constexpr Place handBubblePlace(const SeatPlaces& seat, bool human) {
    return {(seat.reveal1.x + seat.reveal2.x) / 2,
            (seat.reveal1.y > seat.reveal2.y ? seat.reveal1.y : seat.reveal2.y) +
                (human ? kPlayerHandBelowReveal : kHandBelowReveal)};
}
[[nodiscard]] constexpr float handBubbleScale(bool human) { return human ? 1.0f : 0.85f; }

inline constexpr TableLayout kNineSeatLayout{{{
    {{470, 392}, {492, 414}, {598, 318}, {494, 380}, {530, 410}, {655, 330}, 45, true},
    {{532, 530}, {532, 562}, {642, 550}, {543, 561}, {577, 561}, {655, 445}, 90, true},
    {{532, 752}, {532, 784}, {642, 784}, {518, 795}, {552, 795}, {655, 675}, 90, true},
    {{502, 918}, {480, 940}, {598, 1020}, {540, 932}, {504, 968}, {650, 905}, 135, true},
    {{326, 950}, {390, 950}, {360, 1076}, {326, 950}, {390, 950}, {110, 1088}, 0, false},
    {{238, 942}, {216, 920}, {122, 1020}, {180, 932}, {218, 968}, {70, 905}, 45, false},
    {{186, 784}, {186, 752}, {78, 784}, {170, 795}, {204, 795}, {65, 675}, 90, false},
    {{186, 562}, {186, 530}, {78, 550}, {143, 561}, {177, 561}, {65, 445}, 90, false},
    {{228, 416}, {250, 394}, {122, 318}, {228, 380}, {190, 410}, {65, 330}, 135, false},
}}};

inline constexpr TableLayout kFiveSeatLayout{{{
    {{532, 530}, {532, 562}, {642, 550}, {543, 561}, {577, 561}, {655, 445}, 90, true},
    {{532, 825}, {532, 857}, {642, 845}, {518, 861}, {552, 861}, {655, 740}, 90, true},
    {{326, 950}, {390, 950}, {360, 1076}, {326, 950}, {390, 950}, {110, 1088}, 0, false},
    {{186, 825}, {186, 857}, {78, 845}, {170, 861}, {204, 861}, {65, 740}, 90, false},
    {{186, 530}, {186, 562}, {78, 560}, {143, 571}, {177, 571}, {65, 445}, 90, false},
}}};

// The four slots of the betting controls along the bottom, and their row.
inline constexpr std::array<float, 4> kControlSlotX{88, 270, 448, 620};
inline constexpr float kControlRowY = 1202;
