#pragma once

// Places, colours and small helpers shared by the hand log panel and its parts, the list of hands
// and the replay (HandLogPanel*.cpp).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace handlog_parts {

inline constexpr float kHeight = 1280;  // the design height the places are measured in, from the top

inline constexpr engine::Color4B kGain{110, 230, 120, 255};
inline constexpr engine::Color4B kLoss{255, 110, 100, 255};
inline constexpr engine::Color4B kDim{190, 190, 200, 255};
inline constexpr engine::Color4B kGold{255, 214, 90, 255};

// A place given from the top of the design height.
[[nodiscard]] inline engine::Vec2 top(float x, float y) { return {x, kHeight - y}; }

// A label in the system family, outlined to stand out on the felt.
[[nodiscard]] std::unique_ptr<engine::Label> text(const std::string& s, float size);

// Text after a short prefix; built by appending, as GCC 12 misreads "literal" + std::string.
[[nodiscard]] std::string prefixed(const char* prefix, const std::string& rest);

// "+1,250", "-40" or "0".
[[nodiscard]] std::string signedChips(std::int64_t chips);

// "+12.5 BB": a luck in big blinds, signed, to a tenth.
[[nodiscard]] std::string bigBlindsText(double bigBlinds);

// A card's face at the given scale, in the faces the player chose for the table; null for a code
// that is no card.
[[nodiscard]] std::unique_ptr<engine::Sprite> card(int code, float scale);

}  // namespace handlog_parts
