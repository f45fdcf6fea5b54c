#include "screens/MoreEntry.h"

#include <string>
#include <string_view>

#include "engine/TaskQueue.h"
#include "screens/MoreManager.h"

namespace {

std::string copyOf(ZentavoString text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

extern "C" {

void Java_com_norvela_util_MoreManager_NativeMoreSet(ZentavoNativeEnv* /*env*/, ZentavoObject /*self*/,
                                                     ZentavoString platformKey, ZentavoString imageType,
                                                     ZentavoString country, ZentavoString ownId,
                                                     ZentavoString address, ZentavoInt layout,
                                                     ZentavoInt suppress) {
    const std::string key = copyOf(platformKey);
    const std::string type = copyOf(imageType);
    std::string own = copyOf(ownId);
    std::string feed = copyOf(address);
    if ((key != "AOS_PACKAGE" && key != "iOS_APPID") || (type != "webp" && type != "png") || own.empty() ||
        feed.empty()) {
        return;
    }
    const std::int8_t platform =
        key == "iOS_APPID" ? MoreManager::kPlatformIos : MoreManager::kPlatformAndroid;
    const std::int8_t image = type == "webp" ? MoreManager::kImageWebp : MoreManager::kImagePng;
    const std::int8_t shape = layout != 0 ? 1 : 0;
    const bool suppressed = suppress == 1;
    engine::mainThreadTasks().post([platform, image, shape, suppressed, own = std::move(own),
                                    place = copyOf(country), feed = std::move(feed)] {
        MoreManager::getInstance()->connect_cdn(platform, image, shape, own, place, feed, suppressed);
    });
}

void Java_com_norvela_util_MoreManager_NativeInstallPackage(ZentavoNativeEnv* /*env*/, ZentavoObject /*self*/,
                                                            ZentavoString package) {
    std::string name = copyOf(package);
    if (name.empty()) {
        return;
    }
    engine::mainThreadTasks().post(
        [name = std::move(name)] { MoreManager::getInstance()->addInstalledPackage(name); });
}

}  // extern "C"
