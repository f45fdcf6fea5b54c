#include "table/Zentavo9Layer.h"

Zentavo9Layer::Zentavo9Layer(TableServices services)
    : ZentavoBaseLayer(kNineSeatTable, kNineSeatLayout, services), m_servicesForNext(std::move(services)) {}

std::unique_ptr<engine::Scene> Zentavo9Layer::createScene(TableServices services) {
    auto layer = std::make_unique<Zentavo9Layer>(std::move(services));
    layer->build();
    return engine::Scene::createWith(std::move(layer));
}

void Zentavo9Layer::scheduleTableTimer() {
    schedule([this](float dt) { Callback_Zentavo9Timer(dt); }, "tableTimer", 0.1f);
}

std::unique_ptr<engine::Scene> Zentavo9Layer::newTableScene() const { return createScene(m_servicesForNext); }
