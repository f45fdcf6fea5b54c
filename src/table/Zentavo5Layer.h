#pragma once

#include <memory>

#include "table/ZentavoBaseLayer.h"

// The 5-seat table screen: the shared table with the 5-seat config and layout.
class Zentavo5Layer final : public ZentavoBaseLayer {
public:
    explicit Zentavo5Layer(TableServices services);

    // A built table screen in its own scene.
    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(TableServices services);

    void Callback_Zentavo5Timer(float dt) {
        tableTick();
        (void)dt;
    }

protected:
    void scheduleTableTimer() override;
    [[nodiscard]] std::unique_ptr<engine::Scene> newTableScene() const override;

private:
    TableServices m_servicesForNext;
};
