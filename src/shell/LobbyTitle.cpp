/*
 * Stacks the title scene's sprites onto the lobby node and starts the actions that keep them
 * moving. Sprites of equal depth are drawn in the order they are added, so the order of the
 * addChild calls is the layering of the picture. The beams and the twinkle loop by themselves
 * through RepeatForever, while the fire ends each run with a callback that moves it and starts the
 * next. The lobby node owns the sprites and m_fire only points at one, so build must run before
 * Callback_BuildFire_Finished.
 */
#include "shell/LobbyTitle.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/PlayerState.h"
#include "engine/Actions.h"
#include "engine/DecorativeRate.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UniformRandom.h"
#include "shell/LobbyLayout.h"

namespace {

constexpr int kLanguageKorean = 0;
constexpr int kLanguageJapanese = 2;

// One light beam: it swings back and forth and fades between opacity 50 and its top value.
struct Beam {
    float x;
    float angle;
    // Time of half a cycle: a beam with 1.2 swings out in 1.2 s and back in another 1.2 s, and the
    // fade keeps the same halves.
    double seconds;
    std::uint8_t top;
};
// The place in the array picks the picture: entry 0 uses Light1.webp and entry 5 Light6.webp, so
// reordering rows changes which picture gets which motion.
constexpr std::array<Beam, 6> kBeams = {{
    {90, 10, 1.2, 255},
    {200, -10, 1.8, 255},
    {300, -10, 1.5, 200},
    {420, -10, 1.0, 200},
    {520, -15, 2.0, 200},
    {630, 10, 3.0, 200},
}};

}  // namespace

void LobbyTitle::build(engine::Node& lobby) {
    lobby.addChild(engine::Sprite::create("title/Bg.webp"))->setPosition(lobbyAt(360, 640));
    lobby.addChild(engine::Sprite::create("titleani/Build.webp"))->setPosition(lobbyAt(360, 600));

    for (std::size_t i = 0; i < kBeams.size(); ++i) {
        const Beam& beam = kBeams[i];
        auto light = engine::Sprite::create("titleani/Light" + std::to_string(i + 1) + ".webp");
        // Beams rise from the plaza and swing about their foot.
        light->setAnchorPoint({0.5f, 0.0f});
        light->setPosition(lobbyAt(beam.x, 1000));
        // Each fade cycle ends at 50, so starting there avoids a jump.
        light->setOpacity(50);
        // The lights and the twinkle move at the decorations' rate, the window sleeping between.
        light->runAction(engine::DecorativeRate::create(
            engine::RepeatForever::create(engine::Spawn::create(
                engine::Sequence::create(engine::RotateBy::create(beam.seconds, beam.angle),
                                         engine::RotateBy::create(beam.seconds, -beam.angle)),
                engine::Sequence::create(engine::FadeTo::create(beam.seconds, beam.top),
                                         engine::FadeTo::create(beam.seconds, 50)))),
            engine::kDecorativeFrames));
        (void)lobby.addChild(std::move(light));
    }

    auto twinkle = engine::Sprite::create("titleani/Twinkle.webp");
    twinkle->setPosition(lobbyAt(360, 380));
    twinkle->runAction(
        engine::DecorativeRate::create(engine::RepeatForever::create(engine::Sequence::create(
                                           engine::FadeOut::create(1.5), engine::FadeIn::create(1.5))),
                                       engine::kDecorativeFrames));
    (void)lobby.addChild(std::move(twinkle));
    lobby.addChild(engine::Sprite::create("titleani/Title.webp"))->setPosition(lobbyAt(360, 390));
    // The Korean and Japanese titles leave out the subtitle's ribbon; their own overlay takes its
    // place (the ribbon's middle is 90 below the title's).
    if (ex_cLanguage == kLanguageKorean || ex_cLanguage == kLanguageJapanese) {
        const char* overlay =
            ex_cLanguage == kLanguageKorean ? "titleani/Title_k.webp" : "titleani/Title_j.webp";
        lobby.addChild(engine::Sprite::create(overlay))->setPosition(lobbyAt(360, 480));
    }

    auto fire = engine::Sprite::create("titleani/Fire01.webp");
    fire->setPosition(lobbyAt(200, 300));
    // Set before the call below, which uses m_fire at once and replaces the position just given.
    m_fire = lobby.addChild(std::move(fire));
    Callback_BuildFire_Finished();
}

void LobbyTitle::Callback_BuildFire_Finished() {
    std::vector<std::string> frames;
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "titleani/Fire%.2d.webp", i);
        frames.emplace_back(name);
    }
    engine::UniformRandom& random = engine::sharedRandom();
    const float x = static_cast<float>(random.uniformInt(100, 600));
    // Gives a height between 840 and 1020, set on the node without lobbyAt.
    const float y = 640.0f + static_cast<float>(random.uniformInt(200, 380));
    m_fire->setPosition(x, y);
    // Twelve frames of 0.1 s make a run of 1.2 s. The callback captures this, so the LobbyTitle
    // has to outlive the action.
    m_fire->runAction(
        engine::Sequence::create(engine::Animate::create(engine::makeAnimation(frames, 0.1f)),
                                 engine::CallFunc::create([this] { Callback_BuildFire_Finished(); })));
}
