#pragma once

#include <cstdint>

class MainLayer;
namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
class TouchListener;
struct Touch;
}  // namespace engine

// Tags of the slide panel.
inline constexpr int kSlideLeaderboards = 0;
inline constexpr int kSlideAchievements = 1;
inline constexpr int kSlideSignIn = 2;
inline constexpr int kSlideSignOut = 3;
inline constexpr int kSlideClose = 4;

// Slide panel states.
inline constexpr int kSlideClosed = 0;
inline constexpr int kSlideMoving = 1;
inline constexpr int kSlideOpen = 2;

// The slide panel at the lobby's right edge: sign-in or sign-out, the game service's boards, and
// the lobby's touch handler, which only the open panel uses (a swipe to the right, or a tap on
// the strip of lobby left of it, closes it). The bottom bar's game-pad button opens it; a host
// without a game service (the desktop) gets no such button, since the panel would hold nothing it
// can do. Owned by MainLayer.
class LobbySlidePanel {
public:
    explicit LobbySlidePanel(MainLayer& lobby) : m_lobby(lobby) {}
    LobbySlidePanel(const LobbySlidePanel&) = delete;
    LobbySlidePanel& operator=(const LobbySlidePanel&) = delete;

    // The panel, just outside the right edge, with its menu riding on it.
    void build(engine::Node& lobby);
    // The lobby's touch listener, added once the lobby is on the screen and removed as it leaves.
    void listen(engine::Node& lobby);
    void stopListening(engine::Node& lobby);
    void enableTouches();
    // The lobby is leaving: the panel's buttons take no touch any more.
    void disable();

    // Sign-in or sign-out from ex_cLogin (the host poll changes it).
    void refreshSignInButtons();
    // The bottom bar's button: the panel slides in, only from where it rests outside the screen.
    void openFromBottomBar();
    // The back key while the panel is open: a popup kind set goes first, else the panel closes.
    void backKey();

    void Callback_SlideMenu_Touched(engine::MenuItemImage* button);
    void Slide_Action(float dx);
    void Callback_SlideMove_Done();

    [[nodiscard]] int state() const { return m_sSlideState; }
    [[nodiscard]] engine::Sprite* panel() const { return m_panel; }
    [[nodiscard]] engine::Menu* menu() const { return m_menu; }

private:
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    MainLayer& m_lobby;
    std::int16_t m_sSlideState = kSlideClosed;
    float m_fTouchStartX = -1.0f;  // where a touch on the open panel began; -1 after every slide
    engine::Sprite* m_panel = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::TouchListener* m_touchListener = nullptr;
};
