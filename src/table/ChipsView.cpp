// Chip stacks moving to and from the pot, and the pot's amount.

#include "table/ChipsView.h"

#include <memory>

#include "app/Sound.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "table/SeatsView.h"
#include "table/TableContext.h"
#include "table/ZentavoBaseLayerParts.h"

namespace {

using namespace table_parts;

// Chip denominations, largest first, with the frame number of their picture.
struct Denomination {
    std::int64_t value;
    const char* frame;
};
constexpr std::array<Denomination, 23> kDenominations{{
    {100000000000, "Chip22.webp"},
    {50000000000, "Chip21.webp"},
    {10000000000, "Chip20.webp"},
    {5000000000, "Chip19.webp"},
    {1000000000, "Chip18.webp"},
    {500000000, "Chip17.webp"},
    {100000000, "Chip16.webp"},
    {50000000, "Chip15.webp"},
    {10000000, "Chip14.webp"},
    {5000000, "Chip13.webp"},
    {1000000, "Chip12.webp"},
    {500000, "Chip11.webp"},
    {100000, "Chip10.webp"},
    {50000, "Chip09.webp"},
    {10000, "Chip08.webp"},
    {5000, "Chip07.webp"},
    {1000, "Chip06.webp"},
    {500, "Chip05.webp"},
    {100, "Chip04.webp"},
    {50, "Chip03.webp"},
    {10, "Chip02.webp"},
    {5, "Chip01.webp"},
    {1, "Chip00.webp"},
}};

// A stack draws at most this many chips over its first.
constexpr int kMostChipsInAStack = 400;
// Further chips of a denomination are a cut of its picture, just the chip's rim, 5 units apart.
constexpr float kRimWidth = 24;
constexpr float kRimHeight = 25;
constexpr float kChipRise = 5;

constexpr Place kPotBoxPlace{360, 728};

}  // namespace

void ChipsView::buildPot() {
    auto potBack = engine::Sprite::create("ingame/TableBet.webp");
    potBack->setPosition(at(kPotBoxPlace));
    engine::Sprite* pot = m_screen.addChild(std::move(potBack), kZTable);
    auto potText = makeLabel("", 22);
    potText->setPosition(pot->contentSize().width / 2, pot->contentSize().height / 2);
    m_potText = pot->addChild(std::move(potText));
}

void ChipsView::showPot() {
    const std::int64_t pot = m_context.table.m_lTotalBet;
    if (pot > 0) {
        showChips(*m_potText, "", pot, kBubbleWidth, true);
    } else {
        m_potText->setString("");
    }
}

void ChipsView::clearPot() { m_potText->setString(""); }

void ChipsView::showPayment(int seat, std::int64_t chips) {
    m_seats.View_User_Ownmoney(seat);
    engine::Node* stack =
        Reset_BetChip_Money(m_betChips[toIndex(seat)], at(m_context.placesOf(seat).chips), chips, kZChips);
    playEffect("sound/chip_send.ogg");
    if (stack == nullptr) {
        return;
    }
    stack->setTag(seat);
    stack->runAction(engine::Sequence::create(
        engine::MoveTo::create(m_context.paced(0.5), at(kPotPlace)),
        engine::CallFunc::create([this](engine::Node* node) { Callback_ChipMove_Finished(node); })));
}

void ChipsView::sendToWinner(int seat, std::int64_t amount) {
    engine::Node* stack = Reset_BetChip_Money(m_winChips[toIndex(seat)], at(kPotPlace), amount, kZWinChips);
    if (stack == nullptr) {
        return;
    }
    stack->setTag(seat);
    stack->runAction(engine::Sequence::create(
        engine::MoveTo::create(m_context.paced(0.5), at(m_context.placesOf(seat).chips)),
        engine::CallFunc::create([this](engine::Node* node) { Callback_ChipMove_Finished(node); })));
}

engine::Node* ChipsView::Reset_BetChip_Money(engine::Node*& stackSlot, engine::Vec2 position,
                                             std::int64_t amount, int z) {
    if (stackSlot != nullptr) {
        m_screen.removeChild(stackSlot);
        stackSlot = nullptr;
    }
    engine::Node* base = nullptr;
    int chipsOnBase = 0;
    for (const Denomination& denomination : kDenominations) {
        const std::int64_t count = amount / denomination.value;
        if (count <= 0) {
            continue;
        }
        std::shared_ptr<engine::SpriteFrame> frame =
            engine::SpriteFrameCache::shared().frame(denomination.frame);
        for (std::int64_t i = 0; i < count && chipsOnBase < kMostChipsInAStack; ++i) {
            if (base == nullptr) {
                auto first = engine::Sprite::createWithSpriteFrameName(denomination.frame);
                first->setPosition(position);
                base = m_screen.addChild(std::move(first), z);
                continue;
            }
            std::unique_ptr<engine::Sprite> chip;
            if (i == 0 || !frame) {
                chip = engine::Sprite::createWithSpriteFrameName(denomination.frame);
            } else {
                auto cut = std::make_shared<engine::SpriteFrame>(*frame);
                cut->rect = engine::Rect(frame->rect.origin.x, frame->rect.origin.y, kRimWidth, kRimHeight);
                chip = engine::Sprite::createWithSpriteFrame(std::move(cut));
            }
            ++chipsOnBase;
            chip->setPosition(kRimWidth / 2, kRimHeight / 2 + kChipRise * static_cast<float>(chipsOnBase));
            base->addChild(std::move(chip));
        }
        amount -= count * denomination.value;
    }
    stackSlot = base;
    return base;
}

void ChipsView::Callback_ChipMove_Finished(engine::Node* stack) {
    showPot();
    stack->runAction(engine::Sequence::create(engine::FadeOut::create(m_context.paced(0.5)),
                                              engine::CallFunc::create([this](engine::Node* node) {
                                                  for (engine::Node*& slot : m_betChips) {
                                                      slot = slot == node ? nullptr : slot;
                                                  }
                                                  for (engine::Node*& slot : m_winChips) {
                                                      slot = slot == node ? nullptr : slot;
                                                  }
                                                  node->removeFromParent();
                                                  Callback_FadeOut_Finished();
                                              })));
}

void ChipsView::Callback_FadeOut_Finished() {
    TableState& table = m_context.table;
    if (table.m_nGameState == kStateBlinds) {
        table.m_nGameState = kStateHoleDealt;
        table.m_nStateTick = 0;
    }
}
