#include "table/TableServices.h"

#include "cards/Random.h"
#include "engine/Clock.h"

RandSource& gameRand() {
    static StdRand source([] { return engine::currentClock().unixSeconds(); });
    return source;
}
