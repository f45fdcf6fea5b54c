// Not a test: draws the hand log's replay of an all-in showdown with its luck, which the table
// itself learns elsewhere, into PNG files for a person to look at. Each table gets a hand written
// by the history writer, its luck set on the log as the table's luck service will set it, and
// the replay is drawn at the showdown step in English and in Korean.
//   handlog_luck_shot  (pictures go to $ZENTAVO_SHOT_DIR, or the working folder)

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "HandTexts.h"
#include "TableScreenFixture.h"
#include "TestTables.h"
#include "app/PlayerState.h"
#include "engine/Assets.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RasterRenderer.h"
#include "table/HandLog.h"
#include "table/HandLogPanel.h"

namespace {

// The pictures of the build's asset root, set before the table is built.
class HandLogLuckShot : public testsupport::TableScreenFixture {
protected:
    void SetUp() override {
        engine::setAssetRoot(ZENTAVO_SHOT_ASSETS);
        TableScreenFixture::SetUp();
    }
    void TearDown() override {
        TableScreenFixture::TearDown();
        engine::setAssetRoot({});
    }
};

TEST_P(HandLogLuckShot, ShowdownWithItsLuck) {
    const char* folder = std::getenv("ZENTAVO_SHOT_DIR");
    const std::string stem = std::string(folder != nullptr ? folder : ".") + "/luck-" +
                             std::to_string(GetParam()->seatCount) + "-";
    sitDown();
    finishHand();
    testsupport::HandTexts texts(11);
    HandLog& log = layer->handLog();
    ASSERT_TRUE(log.add(texts.allIn(1000)));
    log.setLuck(1000, 262, 26.2);
    for (const int language : {1, 0}) {
        ex_cLanguage = static_cast<std::int8_t>(language);
        layer->frame().openHandLog();
        HandLogPanel* panel = layer->frame().handLogPanel();
        ASSERT_TRUE(panel->openReplay(0));
        while (panel->currentStep()->kind != ReplayStep::Kind::Showdown) {
            panel->stepForward();
        }
        ASSERT_NE(panel->luckText()->string(), "");
        frames(1);
        engine::DrawList list;
        director.buildDrawList(list);
        engine::RasterRenderer renderer(720, 1280);
        renderer.render(list, {0, 0, 0, 255});
        const auto image = renderer.readPixels();
        ASSERT_TRUE(image);
        const std::string file = stem + (language == 1 ? "en" : "ko") + ".png";
        ASSERT_TRUE(engine::writePng(file, *image)) << file;
        panel->close();
    }
}

ZENTAVO_ON_EVERY_TABLE(HandLogLuckShot);

}  // namespace
