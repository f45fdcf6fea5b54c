#include "table/TableContext.h"

#include <algorithm>

#include "engine/UniformRandom.h"

TableContext::TableContext(const TableKind& tableKind, TableServices given)
    : kind(tableKind),
      table(*tableKind.config),
      asGiven(given),
      services(std::move(given)),
      speed(std::clamp(services.speed, 1.0, 3.0)),  // a bad value never stops or slows the table
      rand(services.rand != nullptr ? *services.rand : gameRand()),
      uniform(services.uniform != nullptr ? *services.uniform : engine::sharedRandom()) {
    // The hand log reads the hands' history texts: a table without a history keeps one that goes
    // to no file.
    if (services.history == nullptr) {
        ownHistory = std::make_unique<HandHistory>();
        services.history = ownHistory.get();
    }
    if (services.handLog == nullptr) {
        ownHandLog = std::make_unique<HandLog>();
        services.handLog = ownHandLog.get();
    }
}
