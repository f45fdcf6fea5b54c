#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace host {

// The activity class whose static methods the game calls.
inline constexpr std::string_view kActivityClass = "com/norvela/zentavo/ZentavoActivity";

// One argument of a host call, by its signature letter: I int, J long, Z boolean, B byte,
// Ljava/lang/String; text (UTF-8).
using HostValue = std::variant<std::int32_t, std::int64_t, bool, std::int8_t, std::string>;

// The services behind the host's calls that a build may lack. The phone's activity has them all;
// a host that lacks one still takes its calls, but the game shows no button that leads to it.
enum class HostService {
    Store,        // the chip packs ("doCharge") and their prices
    GameService,  // sign-in, the leaderboards and the achievements
};

// A method found by the bridge. The number means something only to the bridge that issued it
// (a JNI bridge would keep its class and method ids behind it).
struct StaticMethod {
    std::uint64_t id = 0;
};

// The game's only way to reach the phone side. Callers look a static method up by class, name
// and signature and call it; a host without the method simply has nothing to call. Kept this thin
// so that an Android JNI bridge can sit behind it without touching any caller.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    [[nodiscard]] virtual std::optional<StaticMethod> findStaticMethod(std::string_view className,
                                                                       std::string_view name,
                                                                       std::string_view signature) = 0;
    // Arguments are in signature order and of the signature's types; the method returns nothing.
    virtual void callStaticVoidMethod(const StaticMethod& method, std::span<const HostValue> arguments) = 0;
    // The same for a method that returns text; none when the method gave no text back (a null
    // string on the phone).
    [[nodiscard]] virtual std::optional<std::string> callStaticStringMethod(
        const StaticMethod& method, std::span<const HostValue> arguments) = 0;
    // Whether the service is there to use; the phone's activity has every one.
    [[nodiscard]] virtual bool offers(HostService) const { return true; }
};

// The bridge the game's host calls go through; none until the application installs one, and
// with none every call does nothing.
[[nodiscard]] HostBridge* currentHost();
void setCurrentHost(HostBridge* bridge);

// Whether the current host offers the service; with no host installed (a bare test) the game is
// laid out as on the phone.
[[nodiscard]] bool hostOffers(HostService service);

// True when the arguments fit a "(...)V" signature of the kinds above, in order.
[[nodiscard]] bool argumentsMatchSignature(std::string_view signature, std::span<const HostValue> arguments);
// The same for a method that returns text: "(...)Ljava/lang/String;".
[[nodiscard]] bool argumentsMatchTextSignature(std::string_view signature,
                                               std::span<const HostValue> arguments);

// Looks the method up on the current host and calls it; false when there is no host or no such
// method (the call is then simply not made).
bool callHost(std::string_view name, std::string_view signature, std::span<const HostValue> arguments);
// The same for a method of another host class.
bool callHostClass(std::string_view className, std::string_view name, std::string_view signature,
                   std::span<const HostValue> arguments);
// Looks up and calls a method that returns text; none when there is no host, no such method, or
// the method gave nothing back.
[[nodiscard]] std::optional<std::string> callHostForText(std::string_view className, std::string_view name,
                                                         std::string_view signature,
                                                         std::span<const HostValue> arguments);

}  // namespace host
