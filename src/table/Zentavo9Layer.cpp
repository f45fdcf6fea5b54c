#include "table/Zentavo9Layer.h"

void Zentavo9Layer::scheduleTableTimer() {
    schedule([this](float dt) { Callback_Zentavo9Timer(dt); }, "tableTimer", paced(0.1));
}
