#pragma once

#include <functional>
#include <memory>

#include "engine/Scene.h"
#include "screens/ConsentViews.h"

namespace engine {
class KeyListener;
class MenuItemImage;
enum class KeyCode;
}  // namespace engine

class GdprManager;

// Where the consent screen leads: the logo (and on to the day's bonus or the lobby) after a first
// agreement, a fresh lobby after a review. Each builds its screen when called.
struct ConsentRoutes {
    std::function<std::unique_ptr<engine::Scene>()> openLogo;
    std::function<std::unique_ptr<engine::Scene>()> openLobby;
};

// The privacy-consent screen, the only content of its scene. It shows a loading picture for one
// 0.05 s tick, then one of its views: the first-run consent at start (agree, or leave the game),
// the review from the options (keep the agreement, or go on to the withdrawal notice), and the
// withdrawal notice (withdraw and end the run, or keep it). Learn more opens the detail page in
// every view. Made by the start-up code and by the lobby's options. Its pictures, menus and
// which view shows are its ConsentViews.
class EU_GDPRLayer final : public engine::Layer {
public:
    enum class Reached { AtStart, FromOptions };

    // consent: not owned, outlives the screen (the run's manager).
    EU_GDPRLayer(GdprManager& consent, Reached reached, ConsentRoutes routes);
    ~EU_GDPRLayer() override;
    EU_GDPRLayer(const EU_GDPRLayer&) = delete;
    EU_GDPRLayer& operator=(const EU_GDPRLayer&) = delete;

    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(GdprManager& consent, Reached reached,
                                                                    ConsentRoutes routes);

    void onEnter() override;

    void Callback_FIRST_GDPR_Touched(engine::MenuItemImage* button);
    void Callback_OPTION_GDPR_Touched(engine::MenuItemImage* button);
    void Callback_NOTICE_Touched(engine::MenuItemImage* button);
    void Callback_IPTimer(float dt);
    void Callback_QuitTimer(float dt);
    // Leaves the loading picture for the first-run or the review view.
    void SetView();
    void onKeyReleased(engine::KeyCode key);

    // ---- what tests and the screenshots look at ----
    [[nodiscard]] const ConsentViews& views() const { return m_views; }

private:
    void leaveFor(const std::function<std::unique_ptr<engine::Scene>()>& next);
    void quit();

    GdprManager& m_consent;
    Reached m_reached;
    ConsentRoutes m_routes;
    bool m_left = false;  // a screen change or the end of the run is under way: buttons do nothing
    ConsentViews m_views;
    engine::KeyListener* m_keyListener = nullptr;
};
