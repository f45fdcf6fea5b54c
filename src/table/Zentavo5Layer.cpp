#include "table/Zentavo5Layer.h"

void Zentavo5Layer::scheduleTableTimer() {
    schedule([this](float dt) { Callback_Zentavo5Timer(dt); }, "tableTimer", context().paced(0.1));
}
