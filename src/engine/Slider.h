#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class ProgressTimer;
class Sprite;
class TouchListener;

// A slider: a track, a progress bar over it and a thumb, holding an integer percent. Touching the
// track or the thumb presses the thumb (event 1) and moves it under the finger (event 0 when the
// percent changes); lifting the finger releases it (event 2). The finger is read in the slider's
// own coordinates, so a rotated slider (the raise slider runs upward) follows the finger along
// its length. setPercent from code sends no event.
class Slider : public Node {
public:
    enum class Event { PercentChanged = 0, ThumbPressed = 1, ThumbReleased = 2 };
    using Callback = std::function<void(Slider*, Event)>;

    Slider();
    [[nodiscard]] static std::unique_ptr<Slider> create(const std::string& track, const std::string& thumb,
                                                        const std::string& progress = {});

    void setPercent(int percent);
    [[nodiscard]] int percent() const { return m_percent; }
    void setMaxPercent(int maxPercent);
    [[nodiscard]] int maxPercent() const { return m_maxPercent; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] Sprite* thumb() const { return m_thumb; }
    [[nodiscard]] bool isThumbPressed() const { return m_pressed; }

    void onEnter() override;
    void onExit() override;

protected:
    // A resized track keeps the thumb and the bar on it.
    void contentSizeChanged() override { placeThumb(); }

private:
    void placeThumb();
    int percentAt(Vec2 world) const;
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded();
    void emit(Event event);

    Sprite* m_track = nullptr;
    ProgressTimer* m_progress = nullptr;
    Sprite* m_thumb = nullptr;
    TouchListener* m_listener = nullptr;
    Callback m_callback;
    int m_percent = 0;
    int m_maxPercent = 100;
    bool m_enabled = true;
    bool m_pressed = false;
};

}  // namespace engine
