#pragma once

#include <memory>

#include "engine/Action.h"

namespace engine {

// Runs an endless decorative motion (a light swinging, a badge blinking) at a lower rate than the
// frames: its action is stepped only on every few frames of the running game, with the time
// gathered since, so the window draws it at that rate and sleeps between. The ticks fall on the
// Director's frame numbers, so every decoration of a screen moves on the same frames. Made by the
// screens for their decorations; without a Director it steps every frame.
class DecorativeRate final : public Action {
public:
    // framesPerStep: the frames between two steps of action (1 steps every frame).
    DecorativeRate(std::unique_ptr<Action> action, int framesPerStep);
    static std::unique_ptr<DecorativeRate> create(std::unique_ptr<Action> action, int framesPerStep) {
        return std::make_unique<DecorativeRate>(std::move(action), framesPerStep);
    }

    void start(Node* target) override;
    double step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_action->isDone(); }
    [[nodiscard]] double duration() const override { return m_action->duration(); }
    [[nodiscard]] double quietFor() const override;
    [[nodiscard]] std::unique_ptr<Action> clone() const override {
        return create(m_action->clone(), m_framesPerStep);
    }

protected:
    void onStop() override { m_action->stop(); }

private:
    std::unique_ptr<Action> m_action;
    int m_framesPerStep;
    double m_gathered = 0.0;  // time passed since the action's last step
};

// Frames between steps for the screens' decorations: 20 steps a second at 60 frames.
inline constexpr int kDecorativeFrames = 3;

}  // namespace engine
