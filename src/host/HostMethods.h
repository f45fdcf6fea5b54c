#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "host/HostBridge.h"

namespace host {

// A static method of the activity as the phone side declares it.
struct HostMethodInfo {
    std::string_view name;
    std::string_view signature;
};

// Every static method of the activity the game may call, in a fixed order.
[[nodiscard]] std::span<const HostMethodInfo> activityMethods();

// The position of a method in activityMethods(), when name and signature both match.
[[nodiscard]] std::optional<std::size_t> findActivityMethod(std::string_view name,
                                                            std::string_view signature);

// A lookup as the phone answers it: the activity's class, and a method it has with that exact
// signature; the method's number is its position in activityMethods().
[[nodiscard]] std::optional<StaticMethod> lookUpActivityMethod(std::string_view className,
                                                               std::string_view name,
                                                               std::string_view signature);

}  // namespace host
