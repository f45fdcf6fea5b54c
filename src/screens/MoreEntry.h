#pragma once

#include "app/NativeEntry.h"

// The native entry points of the host's more-games helper class. The host may call them on any
// thread, before any screen exists: each copies its arguments and hands the work to the main
// thread, where the manager lives.
extern "C" {

// The feed to use: platform key "AOS_PACKAGE" (Android) or "iOS_APPID" (iOS), image type "webp"
// or "png", the device's country, the game's own store identifier, the feed's address, the
// layout (non-zero: 1) and suppress (1: the screen is never offered by chance at start). With a
// key or a type outside those, or no identifier or address, nothing happens; otherwise the
// manager (made if needed) starts over with this feed.
void Java_com_norvela_util_MoreManager_NativeMoreSet(ZentavoNativeEnv* env, ZentavoObject self,
                                                     ZentavoString platformKey, ZentavoString imageType,
                                                     ZentavoString country, ZentavoString ownId,
                                                     ZentavoString address, ZentavoInt layout,
                                                     ZentavoInt suppress);
// One installed package; an absent or empty one is ignored.
void Java_com_norvela_util_MoreManager_NativeInstallPackage(ZentavoNativeEnv* env, ZentavoObject self,
                                                            ZentavoString package);

}  // extern "C"
