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

// The phone's privacy helper class, and its static methods: the device's country and opening a
// page. Their numbers follow the activity's, so one number names one method of either class.
inline constexpr std::string_view kConsentClass = "com/norvela/util/GdprManager";
[[nodiscard]] std::span<const HostMethodInfo> consentMethods();

// The phone's cross-promotion helper class and its static methods: country, language, store
// pages and analytics. Their numbers follow the privacy helper's.
inline constexpr std::string_view kCrossClass = "com/norvela/util/CrossManager";
[[nodiscard]] std::span<const HostMethodInfo> crossMethods();

// The position of a method in activityMethods(), when name and signature both match.
[[nodiscard]] std::optional<std::size_t> findActivityMethod(std::string_view name,
                                                            std::string_view signature);

// A lookup as the phone answers it: the activity's class, and a method it has with that exact
// signature; the method's number is its position in activityMethods().
[[nodiscard]] std::optional<StaticMethod> lookUpActivityMethod(std::string_view className,
                                                               std::string_view name,
                                                               std::string_view signature);

// A lookup over every class the game calls: the activity's methods as above, then the privacy
// helper's and the cross-promotion helper's with numbers after them.
[[nodiscard]] std::optional<StaticMethod> lookUpHostMethod(std::string_view className, std::string_view name,
                                                           std::string_view signature);
// The method a number from lookUpHostMethod names; none for a number it never gives.
[[nodiscard]] std::optional<HostMethodInfo> hostMethodInfo(const StaticMethod& method);

}  // namespace host
