#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "LobbyFixture.h"
#include "app/PlayerState.h"
#include "engine/ImagePrefetch.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRouter.h"

namespace {

using testsupport::LobbyFixture;

// Each row opens its own screen from its name, and every folder it decodes ahead is one the
// asset root has: a misspelt folder would only make the first frame slower, silently.
TEST_F(LobbyFixture, EveryDirectScreenOpensByItsNameAndDecodesRealFolders) {
    const std::map<std::string, std::string> screens = {
        {"lobby", "MainLayer"},  {"bonus", "BonusLayer"},     {"allin", "AllinLayer"},
        {"stats", "StatsLayer"}, {"table9", "Zentavo9Layer"}, {"table5", "Zentavo5Layer"},
    };
    ex_lMyMoney = 1000;
    std::set<std::string> seen;
    for (const DirectScreen& row : directScreens()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(seen.insert(row.name).second) << "two rows of one name";
        EXPECT_EQ(directScreenNamed(row.name), &row);
        ScreenRouter router(row.name, 0, "");
        const std::unique_ptr<engine::Scene> first = router.firstScene();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->screenName(), screens.count(row.name) ? screens.at(row.name) : "?");
        for (const std::string& folder : row.pictureFolders) {
            EXPECT_FALSE(engine::assetFolderPictures({folder}).empty()) << folder;
        }
        EXPECT_EQ(router.firstScreenPictures(), engine::assetFolderPictures(row.pictureFolders));
    }
    EXPECT_EQ(seen.size(), screens.size());
    EXPECT_EQ(directScreenNamed("wheel"), nullptr);
}

}  // namespace
