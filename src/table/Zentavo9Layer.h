#pragma once

#include "table/ZentavoBaseLayer.h"

// The 9-seat table screen: the shared table with the 9-seat kind's config and layout, its timer
// under its own name.
class Zentavo9Layer final : public ZentavoBaseLayer {
public:
    Zentavo9Layer(const TableKind& kind, TableServices services)
        : ZentavoBaseLayer(kind, std::move(services)) {}

    void Callback_Zentavo9Timer(float dt) {
        tableTick();
        (void)dt;
    }

protected:
    void scheduleTableTimer() override;
};
