#pragma once

#include <memory>

#include "table/ZentavoBaseLayer.h"

// The 9-seat table screen: the shared table with the 9-seat config and layout.
class Zentavo9Layer final : public ZentavoBaseLayer {
public:
    explicit Zentavo9Layer(TableServices services);

    // A built table screen in its own scene.
    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(TableServices services);

    void Callback_Zentavo9Timer(float dt) {
        tableTick();
        (void)dt;
    }

protected:
    void scheduleTableTimer() override;
    [[nodiscard]] std::unique_ptr<engine::Scene> newTableScene() const override;

private:
    TableServices m_servicesForNext;
};
