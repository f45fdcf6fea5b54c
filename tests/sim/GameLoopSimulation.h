#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/RunOptions.h"
#include "engine/Scene.h"
#include "engine/backend/GameRunner.h"
#include "shell/StartUp.h"
#include "sim/TableSimulation.h"

namespace testsupport {

// Runs a simulation in the game's own loop, headless; its report once it finished cleanly (the
// run and the books' verdict are expected to be 0), and its opponents' tally when asked for.
inline SimulationReport simulateInGameLoop(const SimulationOptions& options,
                                           std::optional<OpponentTally>* opponents = nullptr) {
    TableSimulation simulation(options);
    engine::RunOptions run;
    run.headless = true;
    run.assetRoot = ZENTAVO_TEST_ASSET_ROOT;
    run.seed = options.seed;
    engine::GameHooks hooks;
    hooks.startUp = [] { startUp(); };
    hooks.firstScene = [&simulation] { return simulation.firstScene(); };
    hooks.finished = [&simulation] { return simulation.finished(); };
    EXPECT_EQ(engine::runGame(run, hooks), 0);
    EXPECT_EQ(simulation.finish(), 0);
    if (opponents != nullptr) {
        *opponents = simulation.opponents();
    }
    return simulation.report();
}

}  // namespace testsupport
