#pragma once

#include "table/ZentavoBaseLayer.h"

// The 5-seat table screen: the shared table with the 5-seat kind's config and layout, its timer
// under its own name.
class Zentavo5Layer final : public ZentavoBaseLayer {
public:
    Zentavo5Layer(const TableKind& kind, TableServices services)
        : ZentavoBaseLayer(kind, std::move(services)) {}

    void Callback_Zentavo5Timer(float dt) {
        tableTick();
        (void)dt;
    }

protected:
    void scheduleTableTimer() override;
};
