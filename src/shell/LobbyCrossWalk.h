#pragma once

#include <cstdint>
#include <string>

class CrossManager;
class MainLayer;
namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

// The cross-promotion picture's menu, and where it and its close button are drawn.
inline constexpr int kLobbyCrossTag = 1000;
inline constexpr int kZCrossPicture = 99;
inline constexpr int kZCrossClose = 100;
// A stored list longer than this is taken for a damaged one: the walk would try every entry.
inline constexpr int kMaxCrossCount = 100;

// The lobby's walk through the stored promotion list: one picture at a time over the lobby, each
// a link to its game's store page, the next one after each close, until the list is used up.
// Pictures not on disk yet are passed over. Owned by MainLayer, which starts the walk on entry.
class LobbyCrossWalk {
public:
    // cross: the run's promotion list (not owned); none: the walk finds nothing to show.
    LobbyCrossWalk(MainLayer& lobby, CrossManager* cross) : m_lobby(lobby), m_cross(cross) {}
    LobbyCrossWalk(const LobbyCrossWalk&) = delete;
    LobbyCrossWalk& operator=(const LobbyCrossWalk&) = delete;

    // Shows the next promotion picture of the stored list, skipping those not on disk; switches
    // the list off when it is used up. True while a picture is showing.
    bool CheckPopupProcess();
    void Callback_MenuClickCross(engine::MenuItemImage* button);
    void Callback_MenuCloseCross(engine::MenuItemImage* button);
    void Cross_OK();
    void Cross_Close();

    [[nodiscard]] bool isShowing() const { return m_bCrossOpen != 0; }
    [[nodiscard]] engine::Menu* picture() const;
    [[nodiscard]] engine::Menu* closeMenu() const { return m_closeMenu; }

private:
    // Shows one promotion picture from the file; false when no picture can be made from it.
    bool showCrossPicture(const std::string& file);

    MainLayer& m_lobby;
    CrossManager* m_cross = nullptr;
    std::int8_t m_bCrossOpen = 0;
    engine::Menu* m_closeMenu = nullptr;  // made with the first picture, then only shown again
};
