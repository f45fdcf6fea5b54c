#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

namespace engine {

Slider::Slider() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Slider> Slider::create(const std::string& track, const std::string& thumb,
                                       const std::string& progress) {
    auto slider = std::make_unique<Slider>();
    auto trackSprite = Sprite::create(track);
    trackSprite->setAnchorPoint({0.0f, 0.0f});
    slider->setContentSize(trackSprite->contentSize());
    slider->m_track = slider->addChild(std::move(trackSprite), 0);
    if (!progress.empty()) {
        auto bar = ProgressTimer::create(Sprite::create(progress));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint({0.0f, 0.5f});
        bar->setBarChangeRate({1.0f, 0.0f});
        bar->setAnchorPoint({0.0f, 0.5f});
        bar->setPosition(0.0f, slider->contentSize().height * 0.5f);
        slider->m_progress = slider->addChild(std::move(bar), 1);
    }
    slider->m_thumb = slider->addChild(Sprite::create(thumb), 2);
    slider->placeThumb();
    return slider;
}

void Slider::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, m_maxPercent);
    placeThumb();
}

void Slider::setMaxPercent(int maxPercent) {
    m_maxPercent = std::max(1, maxPercent);
    setPercent(m_percent);
}

void Slider::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled && m_pressed) touchEnded();
}

void Slider::placeThumb() {
    const float fraction = static_cast<float>(m_percent) / static_cast<float>(m_maxPercent);
    const Size size = contentSize();
    if (m_thumb) m_thumb->setPosition(size.width * fraction, size.height * 0.5f);
    if (m_progress) {
        m_progress->setPosition(0.0f, size.height * 0.5f);
        m_progress->setPercentage(fraction * 100.0f);
    }
}

int Slider::percentAt(Vec2 world) const {
    const float width = contentSize().width;
    if (width <= 0.0f) return m_percent;
    const float x = convertToNodeSpace(world).x;
    const float fraction = std::clamp(x / width, 0.0f, 1.0f);
    return static_cast<int>(std::lround(fraction * static_cast<float>(m_maxPercent)));
}

void Slider::onEnter() {
    Node::onEnter();
    if (m_listener) return;
    auto listener = std::make_unique<TouchListener>();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const Touch& t) { return touchBegan(t.location); };
    listener->onMoved = [this](const Touch& t) { touchMoved(t.location); };
    listener->onEnded = [this](const Touch&) { touchEnded(); };
    listener->onCancelled = [this](const Touch&) { touchEnded(); };
    m_listener = addTouchListener(std::move(listener));
}

void Slider::onExit() {
    m_pressed = false;
    if (m_listener) {
        removeListener(m_listener);
        m_listener = nullptr;
    }
    Node::onExit();
}

bool Slider::touchBegan(Vec2 world) {
    if (!m_enabled || !isShownOnScreen()) return false;
    // The track, widened to the thumb's height so a thin track is still easy to hit.
    const Vec2 local = convertToNodeSpace(world);
    const Size size = contentSize();
    const float thumbHalfW = m_thumb ? m_thumb->contentSize().width * 0.5f : 0.0f;
    const float thumbHalfH = m_thumb ? m_thumb->contentSize().height * 0.5f : 0.0f;
    const float halfH = std::max(size.height * 0.5f, thumbHalfH);
    const bool inside = local.x >= -thumbHalfW && local.x <= size.width + thumbHalfW &&
                        std::fabs(local.y - size.height * 0.5f) <= halfH;
    if (!inside) return false;
    m_pressed = true;
    emit(Event::ThumbPressed);
    touchMoved(world);
    return true;
}

void Slider::touchMoved(Vec2 world) {
    if (!m_pressed) return;
    const int p = percentAt(world);
    if (p == m_percent) return;
    setPercent(p);
    emit(Event::PercentChanged);
}

void Slider::touchEnded() {
    if (!m_pressed) return;
    m_pressed = false;
    emit(Event::ThumbReleased);
}

void Slider::emit(Event event) {
    if (m_callback) m_callback(this, event);
}

}  // namespace engine
