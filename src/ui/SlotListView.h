#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ListView.h"

// The stops of a reel: the strip's y at which each symbol shows, each unset until given, and the
// wrap threshold. Owned by its SlotListView, which reads it on every move of the strip.
class ReelStops {
public:
    // count: how many stops the reel has (a negative count makes none).
    explicit ReelStops(int count);

    [[nodiscard]] int count() const { return static_cast<int>(m_positions.size()); }
    // An index outside the reel, or a y that is not a finite number, changes nothing.
    [[nodiscard]] bool set(int index, float y);
    [[nodiscard]] bool isSet(int index) const;
    // The strip's y of a stop; none for an unset stop or an index outside the reel.
    [[nodiscard]] std::optional<float> at(int index) const;
    void setRefreshBottom(float y) { m_refreshBottom = y; }
    [[nodiscard]] std::optional<float> refreshBottom() const { return m_refreshBottom; }
    // Where a strip that moved by delta to bottom lies once wrapped: past the refresh bottom on
    // the way down it carries on in the second copy of the symbols, which starts just under
    // stop 0. It wraps only once both the refresh bottom and stop 0 are given.
    [[nodiscard]] float wrapped(float bottom, float delta) const;

private:
    std::vector<std::optional<float>> m_positions;  // strip y per stop, unset until given
    std::optional<float> m_refreshBottom;           // wrap threshold, strip y
};

// One column of a slot machine: a clipped vertical strip of symbol items that creeps up, spins
// down, wraps round and settles on the stop chosen by SetSlotNumber, then tells its stop listener.
// The daily bonus game and the table's lucky mini-game build their reels from it and own them
// through the scene graph; the reel moves itself every frame while it is in the running scene.
//
// "Bottom" is the y of the strip (the list's inner container) in the reel's own space: moving by
// d lifts the strip by d units, and a negative d lets it fall, which is how the reel spins.
class SlotListView : public engine::ListView {
public:
    using StopListener = std::function<void(SlotListView* reel)>;

    // The reel's states, in the order one spin passes through them.
    static constexpr int kStateIdle = 0;
    static constexpr int kStateWindUp = 1;
    static constexpr int kStateSpinning = 2;
    static constexpr int kStateSettling = 3;

    // The strip comes to rest this far below its stop and creeps the rest of the way up, one unit
    // a frame.
    static constexpr float kSettleDistance = 10.0f;

    // symbolCount: how many stop positions the reel has (a negative count makes none).
    explicit SlotListView(int symbolCount);
    [[nodiscard]] static std::unique_ptr<SlotListView> create(int symbolCount);

    // Units the strip falls per frame while spinning; refused unless positive, since a reel that
    // does not fall would never reach its stop.
    [[nodiscard]] bool SetWheelSpeed(float unitsPerFrame);
    // Seconds of spinning before the reel looks for its stop.
    void SetDelayTime(float seconds) { m_delay = seconds; }
    // When a falling strip passes below this y it jumps back up by |y| + stop position 0, so that
    // the second copy of the symbols takes over from the first. The strip wraps only once both
    // this and stop 0 are given.
    void SetRefreshBottomPos(float y) { m_stops.setRefreshBottom(y); }
    // The strip's y at which stop index shows its symbol. An index outside the reel, or a y that
    // is not a finite number, changes nothing.
    [[nodiscard]] bool SetStopPos(int index, float y) { return m_stops.set(index, y); }
    // Starts a spin that ends on stop n. Refused (the reel keeps what it was doing) when n is not a
    // stop of the reel or its position is unset.
    [[nodiscard]] bool SetSlotNumber(int n);
    // Puts the strip on stop n at once and leaves the reel idle, from any state, without calling
    // the stop listener (a skipped spin). Refused, with nothing changed, for an unknown or unset stop.
    [[nodiscard]] bool SetNumberPos(int n);
    // Called once each time a spin comes to rest; replaces any earlier listener.
    void addEventListener(StopListener listener) { m_stopListener = std::move(listener); }

    // Adds an item below the last one of the strip. On a reel, adding a child always means adding
    // to the strip.
    template <class T>
    T* addChild(std::unique_ptr<T> item) {
        T* raw = item.get();
        pushBackItem(std::unique_ptr<engine::Node>(std::move(item)));
        m_currentBottom = innerContainerPosition().y;
        return raw;
    }

    // Moves the strip by delta (the first value is not used: the reel only runs vertically),
    // wrapping it on the way down as SetRefreshBottomPos describes.
    void scrollChildrenVertical(float unusedHorizontal, float delta);

    // One frame of reel motion.
    void update(float dt) override;
    [[nodiscard]] bool updateIsIdle() const override { return m_state == kStateIdle; }
    void onEnter() override;

    [[nodiscard]] int state() const { return m_state; }
    [[nodiscard]] int targetSymbol() const { return m_targetSymbol; }
    [[nodiscard]] const ReelStops& stops() const { return m_stops; }
    [[nodiscard]] float currentBottom() const { return m_currentBottom; }
    [[nodiscard]] float wheelSpeed() const { return m_wheelSpeed; }
    [[nodiscard]] float delayTime() const { return m_delay; }

protected:
    void contentSizeChanged() override;

private:
    void placeStrip(float y);

    int m_state = kStateIdle;
    float m_elapsed = 0.0f;     // seconds in the wind-up (times 5) or of spinning
    float m_windUpStep = 0.0f;  // this frame's upward creep, units
    float m_currentBottom = 0.0f;
    float m_settleTarget = 0.0f;  // the strip's y at rest
    int m_targetSymbol = 0;       // stop index the spin ends on
    float m_delay = 1.0f;         // seconds of spinning before the stop is looked for
    ReelStops m_stops;
    float m_wheelSpeed = 10.0f;  // units per frame
    StopListener m_stopListener;
};
