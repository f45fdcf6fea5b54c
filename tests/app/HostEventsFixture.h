#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "app/PlayerState.h"
#include "engine/TaskQueue.h"
#include "host/MessageQueue.h"

namespace testsupport {

inline constexpr std::int64_t kMostChips = std::numeric_limits<std::int64_t>::max();

// A clean player whose money file can be written, with an empty host queue and no main-thread
// tasks left over from another test.
class HostEventsFixture : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        (void)moneyInfoRead();  // no file yet: only gives the writes their path
        clearMessages();
        engine::mainThreadTasks().clear();
    }
    void TearDown() override {
        engine::mainThreadTasks().clear();
        clearMessages();
        PlayerStateFixture::TearDown();
    }

    // The bankroll the money file holds (little-endian), or -1 when there is no whole file.
    [[nodiscard]] std::int64_t savedBankroll() const {
        const std::vector<unsigned char> bytes = fileBytes(dir.file("zentavoMoney.dat"));
        if (bytes.size() != 8) {
            return -1;
        }
        std::uint64_t value = 0;
        for (int i = 7; i >= 0; --i) {
            value = value << 8 | bytes[static_cast<std::size_t>(i)];
        }
        return static_cast<std::int64_t>(value);
    }
    [[nodiscard]] bool moneyFileExists() const {
        for (const std::string& name : dir.entries()) {
            if (name == "zentavoMoney.dat") {
                return true;
            }
        }
        return false;
    }
    // The bankrolls reported to the host, in order.
    [[nodiscard]] std::vector<std::int64_t> reportedBankrolls() const {
        std::vector<std::int64_t> values;
        for (const host::HostCall& call : hostCalls.callsNamed("doMyMoney")) {
            values.push_back(std::get<std::int64_t>(call.arguments.at(0)));
        }
        return values;
    }
};

}  // namespace testsupport
