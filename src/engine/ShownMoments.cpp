/*
 * Holds one pending name: marking overwrites it, and taking it leaves it empty.
 */
#include "engine/ShownMoments.h"

#include <utility>

namespace engine {
namespace {
std::string g_marked;
}  // namespace

void markShownMoment(std::string_view name) { g_marked = name; }

std::string takeShownMoment() { return std::exchange(g_marked, std::string()); }

}  // namespace engine
