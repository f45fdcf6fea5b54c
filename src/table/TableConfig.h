#pragma once

// What differs between the 5-seat and the 9-seat table. Everything else about a table is shared,
// so code branches on these fields, never on which screen it runs in.
struct TableConfig {
    int seatCount;          // N: 5 or 9
    int humanSeat;          // H: the player's seat
    int stackFromMinUpTo;   // a new computer player's stack is based on the least buy-in when the
                            // draw of [0, 100] is at most this, else on the largest buy-in
    int ownFlagUpTo;        // a computer player shows a random country's flag when the draw of
                            // [0, 10] is above this, else the player's own country
    int titleScreen;        // the host's screen code for this table
    const char* dealSound;  // played for every card the dealer sends
    bool sliderSounds;      // the raise slider plays its up/down sounds
    bool diagnostics;       // impossible betting states write their diagnostic lines
};

inline constexpr int kMaxSeats = 9;

inline constexpr TableConfig kFiveSeatTable{5, 2, 69, 3, 1, "sound/card_send.ogg", false, false};
inline constexpr TableConfig kNineSeatTable{9, 4, 59, 2, 2, "sound/card_flip.ogg", true, true};
