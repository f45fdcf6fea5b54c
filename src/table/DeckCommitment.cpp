#include "table/DeckCommitment.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "cards/CardCode.h"
#include "engine/Log.h"

namespace deck_commitment {

namespace {

constexpr char kDigits[] = "0123456789abcdef";

int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

SaltSource systemSaltSource() {
    return [](Salt& salt) {
        if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) == 1) {
            return true;
        }
        // A guessable salt would prove nothing: the hand goes without a commitment (and fails
        // the verifier) rather than pretend.
        engine::logLine("deck commitment: the secure random source failed");
        return false;
    };
}

std::string committedBytes(const char* deck, const Salt& salt) {
    std::string bytes;
    bytes.reserve(52 * 2 + salt.size());
    for (int i = 0; i < 52; ++i) {
        const auto text = cards::cardText(deck[i]);
        if (!text) {
            return {};
        }
        bytes += *text;
    }
    bytes.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    return bytes;
}

std::string sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 15];
    }
    return text;
}

std::string commitment(const char* deck, const Salt& salt) {
    const std::string bytes = committedBytes(deck, salt);
    return bytes.empty() ? std::string() : sha256Hex(bytes);
}

std::string hex(const Salt& salt) {
    std::string text;
    for (const std::uint8_t byte : salt) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::optional<Salt> parseSalt(std::string_view text) {
    Salt salt{};
    if (text.size() != salt.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < salt.size(); ++i) {
        const int high = digitValue(text[2 * i]);
        const int low = digitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        salt[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return salt;
}

}  // namespace deck_commitment
