#pragma once

#include "host/DesktopFeeds.h"

// The host's feed replies delivered through the native entry points of the more-games and
// cross-promotion helper classes, exactly as the phone's bridge would call them. Safe from any
// thread.
class FeedEntryReplies final : public host::FeedReplies {
public:
    void nativeMoreSet(std::string_view platformKey, std::string_view imageType, std::string_view country,
                       std::string_view ownId, std::string_view address, std::int32_t layout,
                       std::int32_t suppress) override;
    void nativeInstallPackage(std::string_view package) override;
    void nativeCrossSet() override;
};
