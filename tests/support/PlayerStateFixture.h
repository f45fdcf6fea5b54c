#pragma once

#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/GameFiles.h"
#include "app/PlayerState.h"
#include "app/SaveTrouble.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "host/RecordingHost.h"

namespace testsupport {

// A clean player: every ex_ global at its start value, the save files in a fresh folder, a
// recording host and a virtual clock at 2026-01-01 12:00:00. Everything is put back afterwards.
class PlayerStateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        handGameFilesToEngine();  // as the start-up does
        resetPlayerState();
        engine::setWritablePath(dir.path());
        host::setCurrentHost(&hostCalls);
        ASSERT_TRUE(clock.setLocal("2026-01-01 12:00:00"));
        engine::setCurrentClock(&clock);
    }

    void TearDown() override {
        engine::setCurrentClock(nullptr);
        host::setCurrentHost(nullptr);
        engine::setWritablePath("");
        setSaveFailureListener(nullptr);  // the start-up's, when a test ran it
        resetPlayerState();
    }

    TempDir dir;
    host::RecordingHost hostCalls;
    engine::VirtualClock clock;
};

}  // namespace testsupport
