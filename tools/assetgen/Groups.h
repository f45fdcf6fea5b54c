#pragma once

#include "AssetWriter.h"

// Each group draws one part of the asset root. Groups share nothing but the writer, so they can run
// on separate threads and still give the same bytes.
namespace assetgen {

void generateFonts(AssetWriter& out);
void generateCards(AssetWriter& out);
void generateChips(AssetWriter& out);
void generateTable(AssetWriter& out);
void generateBetting(AssetWriter& out);
void generateDealer(AssetWriter& out);
void generateLobby(AssetWriter& out);
void generatePopups(AssetWriter& out);
void generateBonus(AssetWriter& out);
void generateMiniGame(AssetWriter& out);
void generatePortraits(AssetWriter& out);
void generateFlags(AssetWriter& out);
void generateTexts(AssetWriter& out);
// The desktop's icons of the game, laid out as share/icons/hicolor (the install copies them there).
void generateIcons(AssetWriter& out);
// Not part of the asset root: the sample pictures scripts/feed-demo serves (--demo-feed).
void generateDemoFeed(AssetWriter& out);

}  // namespace assetgen
