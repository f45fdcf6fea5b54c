#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The title scene behind the lobby: the town at night, its six swinging light beams, the
// twinkle, the title with its Korean or Japanese overlay, and the fire sparkle that plays at a
// new random spot each time it ends. Built first by MainLayer, under everything else.
class LobbyTitle {
public:
    LobbyTitle() = default;
    LobbyTitle(const LobbyTitle&) = delete;
    LobbyTitle& operator=(const LobbyTitle&) = delete;

    void build(engine::Node& lobby);
    // The sparkle ended: it moves to a random spot of the plaza and plays again.
    void Callback_BuildFire_Finished();

private:
    engine::Sprite* m_fire = nullptr;
};
