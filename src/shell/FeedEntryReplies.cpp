#include "shell/FeedEntryReplies.h"

#include <string>

#include "promo/CrossManager.h"
#include "screens/MoreEntry.h"

void FeedEntryReplies::nativeMoreSet(std::string_view platformKey, std::string_view imageType,
                                     std::string_view country, std::string_view ownId,
                                     std::string_view address, std::int32_t layout, std::int32_t suppress) {
    // The bridge passes NUL-terminated strings.
    const std::string key(platformKey), type(imageType), place(country), own(ownId), feed(address);
    Java_com_norvela_util_MoreManager_NativeMoreSet(nullptr, nullptr, key.c_str(), type.c_str(),
                                                    place.c_str(), own.c_str(), feed.c_str(), layout,
                                                    suppress);
}

void FeedEntryReplies::nativeInstallPackage(std::string_view package) {
    const std::string name(package);
    Java_com_norvela_util_MoreManager_NativeInstallPackage(nullptr, nullptr, name.c_str());
}

void FeedEntryReplies::nativeCrossSet() {
    Java_com_norvela_util_CrossManager_NativeCrossSet(nullptr, nullptr, "", "", "", 0, "", "", 0);
}
