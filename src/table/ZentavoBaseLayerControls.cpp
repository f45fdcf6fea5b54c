// The table's side of the player's controls: building them.

#include "table/ZentavoBaseLayer.h"
#include "table/ZentavoBaseLayerParts.h"

using namespace table_parts;

void ZentavoBaseLayer::buildControls() {
    BettingControls::Hooks hooks;
    hooks.acted = [this](int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                         std::int64_t betBefore) { afterAction(seat, action, chips, maxBefore, betBefore); };
    hooks.turnEnded = [this] { hideUserGauge(); };
    auto controls =
        std::make_unique<BettingControls>(m_table, *this, m_services.misclickGuard, std::move(hooks));
    m_controls = addChild(std::move(controls), kZControls);
    m_controls->build(m_layout.seats[toIndex(config().humanSeat)].panel);
}
