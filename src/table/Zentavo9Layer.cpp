#include "table/Zentavo9Layer.h"

void Zentavo9Layer::scheduleTableTimer() {
    schedule([this](float dt) { Callback_Zentavo9Timer(dt); }, "tableTimer", context().paced(0.1));
}
