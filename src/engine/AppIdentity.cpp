#include "engine/AppIdentity.h"

#include <utility>

namespace engine {
namespace {

AppIdentity& stored() {
    static AppIdentity identity;
    return identity;
}

}  // namespace

void setAppIdentity(AppIdentity identity) { stored() = std::move(identity); }

const AppIdentity& appIdentity() { return stored(); }

}  // namespace engine
