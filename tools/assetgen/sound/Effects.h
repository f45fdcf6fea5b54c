#pragma once

#include "sound/Audio.h"

namespace assetgen::sound {

// The game's short effects, each rendered raw (mono); fades and levels are applied by the sound
// list. Each comment says where the game plays it.

[[nodiscard]] Audio renderButton();          // any menu or table button
[[nodiscard]] Audio renderCardSend();        // a card dealt across the 5-seat table
[[nodiscard]] Audio renderCardFlip();        // a card dealt on the 9-seat table; showdown reveal
[[nodiscard]] Audio renderChipAdd();         // the pot pushed to the winner
[[nodiscard]] Audio renderChipSend();        // a bet going into the pot
[[nodiscard]] Audio renderTurn();            // the next seat to act
[[nodiscard]] Audio renderWin();             // a hand won
[[nodiscard]] Audio renderAllIn();           // the out-of-chips screen opens
[[nodiscard]] Audio renderMoneyUp();         // raise slider or stake slider moved up
[[nodiscard]] Audio renderMoneyDown();       // moved down
[[nodiscard]] Audio renderMaxAll();          // raise slider hits its maximum, Max or All-in pressed
[[nodiscard]] Audio renderPopup();           // a popup appears
[[nodiscard]] Audio renderSlotSpin();        // the mini-game reels tick round
[[nodiscard]] Audio renderSlotResult();      // the mini-game reels stop on a prize
[[nodiscard]] Audio renderWheelTick();       // the bonus wheel passes a peg
[[nodiscard]] Audio renderReelStart();       // the bonus reel starts spinning
[[nodiscard]] Audio renderReelResult();      // the bonus reel stops on the prize
[[nodiscard]] Audio renderCommandConfirm();  // OK or Cancel in the raise panel
[[nodiscard]] Audio renderCommandToggle();   // a reserved action toggled on or off
[[nodiscard]] Audio renderError();           // an action that is not allowed

}  // namespace assetgen::sound
