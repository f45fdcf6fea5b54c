// The opening search.

#include "table/SearchScreen.h"

#include <cmath>

#include "app/Localisation.h"
#include "engine/Sprite.h"
#include "table/TableState.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

// The glass turns 36 degrees a tick on a circle of this radius.
constexpr double kGlassDegreesPerTick = 36;
constexpr double kGlassRadius = 30;
constexpr double kPi = 3.1415;  // as the glass has always turned
// A dot lights every fourth tick.
constexpr int kTicksPerDot = 4;
// Must match the size of m_dots: hideDots walks the whole array without a null check, and build
// fills only this many.
constexpr int kDots = 5;

}  // namespace

// Must run before tick or hideDots, which use the pointers stored here.
void SearchScreen::build() {
    auto dim = engine::Sprite::create("common/Pop_Back.webp");
    dim->setPosition(at(360, 640));
    dim->setScaleX(23.0f);
    dim->setScaleY(40.0f);
    addChild(std::move(dim));
    auto searchTable = engine::Sprite::create("search/Table.webp");
    searchTable->setPosition(at(360, 620));
    addChild(std::move(searchTable));
    auto glass = engine::Sprite::create("search/Glass.webp");
    glass->setPosition(at(360, 600));
    m_marker = addChild(std::move(glass));
    for (int dot = 0; dot < kDots; ++dot) {
        // The five dots stand 36 apart from 288 to 432, centred on the 360 of the other pictures.
        const float x = 288 + 36.0f * static_cast<float>(dot);
        auto unlit = engine::Sprite::create("search/Load00.webp");
        unlit->setPosition(at(x, 720));
        addChild(std::move(unlit));
        auto lit = engine::Sprite::create("search/Load01.webp");
        lit->setPosition(at(x, 720));
        lit->setVisible(false);
        m_dots[toIndex(dot)] = addChild(std::move(lit));
    }
    auto message = engine::Label::createWithSystemFont(languageMessage(kMessageSearchingTable), "Arial", 24);
    message->enableOutline({0, 0, 0, 255}, 2.0f);
    message->setMaxLineWidth(560);
    message->setPosition(at(360, 790));
    addChild(std::move(message));
}

void SearchScreen::tick(int t) {
    const double angle = t * kGlassDegreesPerTick * kPi / 180;
    // The step is added to where the glass already is, so 30 is the length of one move. Its
    // direction turns 36 degrees a tick, and ten ticks in a row bring the glass back about to
    // where it began.
    m_marker->setPosition(m_marker->position() + Vec2{static_cast<float>(kGlassRadius * std::cos(angle)),
                                                      static_cast<float>(kGlassRadius * std::sin(angle))});
    // Counting from dot 0, ticks 3, 7, 11, 15 and 19 light the dots, tick 23 darkens them all and
    // tick 27 starts again.
    if (t % kTicksPerDot == kTicksPerDot - 1) {
        if (m_table.m_nSearchDot < kDots) {
            m_dots[toIndex(m_table.m_nSearchDot)]->setVisible(true);
            ++m_table.m_nSearchDot;
        } else {
            hideDots();
            m_table.m_nSearchDot = 0;
        }
    }
}

// Leaves m_nSearchDot alone; tick resets it separately to start the row over.
void SearchScreen::hideDots() {
    for (engine::Sprite* dot : m_dots) {
        dot->setVisible(false);
    }
}
