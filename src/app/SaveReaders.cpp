#include "app/SaveReaders.h"

#include <cstring>

#include "app/PlayerState.h"
#include "app/SaveFile.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

SaveReading refused(std::string why) { return {false, std::move(why)}; }

SaveReading wrongSize(std::size_t size, std::size_t expected) {
    return refused(std::to_string(size) + " bytes, not " + std::to_string(expected));
}

// "3 of 8 bytes" for a file of another length than the game writes, which the settings take as far
// as it goes.
std::string lengthNote(std::size_t size, std::size_t written) {
    if (size == written) {
        return {};
    }
    return size < written ? std::to_string(size) + " of " + std::to_string(written) + " bytes"
                          : std::to_string(size) + " bytes, the first " + std::to_string(written) + " read";
}

std::string joined(std::string a, const std::string& b) {
    if (a.empty()) {
        return b;
    }
    return b.empty() ? a : a + ", " + b;
}

}  // namespace

SaveReading readInfoFile(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        return refused("empty");
    }
    std::string detail = lengthNote(bytes.size(), sizeof ex_cInfo);
    if (bytes.size() > kInfoGrade) {
        const auto grade = static_cast<std::int8_t>(bytes[kInfoGrade]);
        // A grade outside 0..2 is recomputed from the bankroll; the lobby keeps any grade to a block.
        detail = joined("grade " + std::to_string(grade), detail);
    }
    if (bytes.size() > kInfoSound && bytes[kInfoSound] != 0 && bytes[kInfoSound] != 1) {
        detail = joined(detail, "sound byte " + std::to_string(static_cast<std::int8_t>(bytes[kInfoSound])) +
                                    " (silent)");
    }
    return {true, detail};
}

SaveReading readTimeFile(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        return refused("empty");
    }
    return {true, lengthNote(bytes.size(), 14)};
}

SaveReading readUuidFile(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 36 || std::memchr(bytes.data(), 0, 36) != nullptr) {
        return refused("no whole id");
    }
    return {true, std::string(reinterpret_cast<const char*>(bytes.data()) + 24, 12)};
}

SaveReading readMoneyFile(const std::vector<std::uint8_t>& bytes, std::int64_t* bankroll) {
    if (bytes.size() != 8) {
        return wrongSize(bytes.size(), 8);
    }
    const std::int64_t value = loadLittleEndian(bytes.data());
    if (value < 0) {
        return refused("bankroll " + std::to_string(value));
    }
    if (bankroll != nullptr) {
        *bankroll = value;
    }
    return {true, "bankroll " + std::to_string(value)};
}

SaveReading readHandsFile(const std::vector<std::uint8_t>& bytes, HandNumbers* numbers) {
    if (bytes.size() != 16) {
        return wrongSize(bytes.size(), 16);
    }
    const HandNumbers read{loadLittleEndian(bytes.data()), loadLittleEndian(bytes.data() + 8)};
    if (read.hands < 1 || read.tables < 1) {
        return refused("a number below 1");
    }
    if (numbers != nullptr) {
        *numbers = read;
    }
    return {true, "next hand " + std::to_string(read.hands) + ", next table " + std::to_string(read.tables)};
}

SaveReading readStackFile(const std::vector<std::uint8_t>& bytes, StackRecord* record) {
    if (bytes.size() != 16) {
        return wrongSize(bytes.size(), 16);
    }
    const StackRecord read{loadLittleEndian(bytes.data()), loadLittleEndian(bytes.data() + 8)};
    if (read.stack < 0 || read.bankroll < kOwnBankroll) {
        return refused("stack " + std::to_string(read.stack) + ", bankroll " + std::to_string(read.bankroll));
    }
    if (record != nullptr) {
        *record = read;
    }
    return {true, "stack " + std::to_string(read.stack) +
                      (read.bankroll == kOwnBankroll ? std::string(", the money file's bankroll")
                                                     : ", bankroll " + std::to_string(read.bankroll))};
}

bool keepRefusedFile(const std::string& path, const std::string& why) {
    const std::optional<std::string> kept = engine::keepAside(path);
    engine::logf("%s is damaged (%s); %s", path.c_str(), why.c_str(),
                 kept ? ("it is kept as " + *kept + " and the game starts without it").c_str()
                      : "it cannot be moved aside and is left as it is");
    return kept.has_value();
}
