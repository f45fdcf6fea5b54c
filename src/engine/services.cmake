# The engine's services: main-thread task queue, shared random engine, settings store, HTTP, audio.
target_sources(zentavo_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TaskQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UniformRandom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MtUniformRandom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScriptedUniformRandom.cpp
)

pkg_check_modules(ZENTAVO_JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
target_sources(zentavo_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/KeyValueStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowPlace.cpp
)
target_link_libraries(zentavo_engine PRIVATE PkgConfig::ZENTAVO_JSONCPP)

pkg_check_modules(ZENTAVO_LIBCURL REQUIRED IMPORTED_TARGET libcurl)
target_sources(zentavo_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CacheFile.cpp
)
target_link_libraries(zentavo_engine PRIVATE PkgConfig::ZENTAVO_LIBCURL)

target_sources(zentavo_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Audio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/backend/headless/HeadlessAudio.cpp
)

# SDL_mixer output lives in its own library: the core engine must not see SDL.
pkg_check_modules(ZENTAVO_SDL2_MIXER REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
add_library(zentavo_engine_sdl_audio STATIC ${CMAKE_CURRENT_LIST_DIR}/backend/sdl/SdlAudio.cpp)
target_link_libraries(zentavo_engine_sdl_audio PUBLIC zentavo_engine PRIVATE PkgConfig::ZENTAVO_SDL2_MIXER)
zentavo_warnings(zentavo_engine_sdl_audio)
