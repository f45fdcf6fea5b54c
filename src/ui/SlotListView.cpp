#include "ui/SlotListView.h"

#include <cmath>

namespace {
// The wind-up creep starts at this many units a frame and slows to nothing as its clock, which runs
// five times faster than real time, reaches it: about 0.3 s of creeping.
constexpr float kWindUpStart = 1.5f;
constexpr float kWindUpClockRate = 5.0f;
// Settling climbs in whole units from a stop minus ten; a stop that is not a whole number may end
// a hair short of itself in floating point, and must still settle on the tenth frame.
constexpr float kSettleSlack = 1.0f / 1024.0f;
}  // namespace

ReelStops::ReelStops(int count) : m_positions(static_cast<std::size_t>(count > 0 ? count : 0)) {}

bool ReelStops::set(int index, float y) {
    if (index < 0 || index >= count() || !std::isfinite(y)) return false;
    m_positions[static_cast<std::size_t>(index)] = y;
    return true;
}

bool ReelStops::isSet(int index) const {
    return index >= 0 && index < count() && m_positions[static_cast<std::size_t>(index)];
}

std::optional<float> ReelStops::at(int index) const {
    if (index < 0 || index >= count()) return std::nullopt;
    return m_positions[static_cast<std::size_t>(index)];
}

float ReelStops::wrapped(float bottom, float delta) const {
    if (delta < 0.0f && m_refreshBottom && bottom < *m_refreshBottom && !m_positions.empty() &&
        m_positions[0]) {
        // A jump that does not lift the strip would wrap it every frame.
        const float jump = std::fabs(*m_refreshBottom) + *m_positions[0];
        if (jump > 0.0f) bottom += jump;
    }
    return bottom;
}

SlotListView::SlotListView(int symbolCount) : m_stops(symbolCount) { setScrollBarEnabled(false); }

std::unique_ptr<SlotListView> SlotListView::create(int symbolCount) {
    return std::make_unique<SlotListView>(symbolCount);
}

bool SlotListView::SetWheelSpeed(float unitsPerFrame) {
    if (!std::isfinite(unitsPerFrame) || unitsPerFrame <= 0.0f) return false;
    m_wheelSpeed = unitsPerFrame;
    return true;
}

bool SlotListView::SetSlotNumber(int n) {
    if (!m_stops.isSet(n)) return false;
    m_targetSymbol = n;
    m_elapsed = 0.0f;
    m_windUpStep = 0.0f;
    m_state = kStateWindUp;
    return true;
}

bool SlotListView::SetNumberPos(int n) {
    if (!m_stops.isSet(n)) return false;
    m_state = kStateIdle;
    placeStrip(*m_stops.at(n));
    return true;
}

void SlotListView::placeStrip(float y) {
    setInnerContainerPosition({innerContainerPosition().x, y});
    m_currentBottom = y;
}

void SlotListView::scrollChildrenVertical(float /*unusedHorizontal*/, float delta) {
    placeStrip(m_stops.wrapped(innerContainerPosition().y + delta, delta));
}

void SlotListView::update(float dt) {
    switch (m_state) {
        case kStateWindUp:
            // The lever pull: a short creep upward that slows to nothing before the fall.
            m_elapsed += kWindUpClockRate * dt;
            m_windUpStep = kWindUpStart - m_elapsed;
            scrollChildrenVertical(0.0f, m_windUpStep);
            if (m_windUpStep < 0.0f) {
                m_elapsed = 0.0f;
                m_windUpStep = 0.0f;
                m_state = kStateSpinning;
            }
            break;
        case kStateSpinning: {
            // A fixed fall per frame, whatever the frame time: the spin's length follows the frame rate.
            m_elapsed += dt;
            scrollChildrenVertical(0.0f, -m_wheelSpeed);
            if (m_elapsed <= m_delay) break;
            const float stop = *m_stops.at(m_targetSymbol);
            const float rest = stop - kSettleDistance;
            // The window is one frame's fall wide, so the strip lands in it once each time it falls
            // past that height.
            if (rest - m_wheelSpeed <= m_currentBottom && m_currentBottom < rest) {
                placeStrip(rest);
                m_elapsed = 0.0f;
                m_settleTarget = stop;
                m_state = kStateSettling;
            }
            break;
        }
        case kStateSettling:
            m_currentBottom = innerContainerPosition().y + 1.0f;
            scrollChildrenVertical(0.0f, 1.0f);
            if (m_settleTarget <= m_currentBottom + kSettleSlack) {
                placeStrip(m_settleTarget);
                m_state = kStateIdle;
                // A copy: the listener may set a new one. The reel outlives the call even if the
                // listener removes it, because removed nodes are destroyed only after the frame.
                const StopListener listener = m_stopListener;
                if (listener) listener(this);
            }
            break;
        default:
            break;
    }
}

void SlotListView::onEnter() {
    engine::ListView::onEnter();
    // Here rather than at construction: the reel may be built before a Director runs, and
    // removing it with clean-up drops the update along with its other schedules.
    scheduleUpdate();
}

void SlotListView::contentSizeChanged() {
    engine::ListView::contentSizeChanged();
    // A new size lays the strip out again from its first item.
    m_currentBottom = innerContainerPosition().y;
}
