#include "table/ZentavoBaseLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/Localisation.h"
#include "app/NumberFormat.h"
#include "app/PlayerState.h"
#include "app/Sound.h"
#include "cards/CardCode.h"
#include "cards/HandEvaluator.h"
#include "cards/Random.h"
#include "cards/Shuffle.h"
#include "engine/Actions.h"
#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchListener.h"
#include "engine/UniformRandom.h"
#include "host/HostCalls.h"
#include "screens/SlotListView.h"
#include "table/AIBetting.h"
#include "table/BettingRules.h"
#include "table/ChipMath.h"
#include "table/LuckyMachine.h"
#include "table/PlayerControls.h"
#include "table/Settlement.h"
#include "table/TableSetup.h"

namespace {

using engine::Vec2;

constexpr char kFont[] = "fonts/arial.ttf";
constexpr char kCardSheet[] = "gfx/card.plist";
constexpr char kChipSheet[] = "gfx/newchip.plist";

// Depths of the table's layers.
constexpr int kZBackground = 0;
constexpr int kZTable = 1;
constexpr int kZSeats = 3;
constexpr int kZCards = 4;
constexpr int kZChips = 6;
constexpr int kZFlying = 8;
constexpr int kZWinChips = 11;
constexpr int kZBubbles = 12;
constexpr int kZControls = 20;
constexpr int kZRaise = 22;
constexpr int kZTopBar = 50;  // the pause window shares it, added first so the bar covers it
constexpr int kZMachine = 51;
constexpr int kZBonusChips = 55;
constexpr int kZHint = 70;
constexpr int kZSearch = 60;

// Action tags.
constexpr int kTagTurnGauge = 100;  // + seat
constexpr int kTagCountdown = 200;
constexpr int kTagBlink = 300;
constexpr int kTagLampBlink = 301;

// The pause window: its centre while closed (on the top edge, under the top bar) and open.
constexpr float kPauseX = 160;
constexpr float kPauseOpenY = 408;
constexpr double kPauseSlide = 0.2;

// The lucky machine in the top bar, design units from the top-left.
constexpr float kMachineX = 352;
constexpr float kMachineY = 170;
constexpr float kReelSpacing = 70;
constexpr float kReelWindowHeight = 52;
constexpr float kReelItemWidth = 62;

constexpr engine::Color3B kGaugeYellow{255, 214, 64};
constexpr engine::Color3B kGaugeRed{235, 40, 40};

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

std::size_t ix(int index) { return static_cast<std::size_t>(index); }

std::string unitText(std::int64_t amount) {
    char text[24];
    Get_UnitNumber(amount, text);
    return text;
}

std::string commaText(std::int64_t amount) {
    char text[32];
    Get_CommaNumber(amount, text);
    return text;
}

std::unique_ptr<engine::Action> blinkForever(double in, double out) {
    auto action = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(in), engine::FadeOut::create(out)));
    action->setTag(kTagBlink);
    return action;
}

std::unique_ptr<engine::Label> makeLabel(const std::string& text, float size) {
    auto label = engine::Label::createWithTTF(text, kFont, size);
    label->enableOutline({0, 0, 0, 200}, 1.5f);
    return label;
}

bool isDealingState(int state) {
    return state == kStateHoleDealt || state == kStateFlopDealt || state == kStateTurnDealt ||
           state == kStateRiverDealt;
}

}  // namespace

ZentavoBaseLayer::ZentavoBaseLayer(const TableConfig& config, const TableLayout& layout,
                                   TableServices services)
    : m_table(config),
      m_layout(layout),
      m_services(std::move(services)),
      m_rand(m_services.rand != nullptr ? *m_services.rand : gameRand()),
      m_uniform(m_services.uniform != nullptr ? *m_services.uniform : engine::sharedRandom()) {}

ZentavoBaseLayer::~ZentavoBaseLayer() = default;

Vec2 ZentavoBaseLayer::at(Place place) const {
    const engine::Director* director = engine::Director::current();
    const engine::Size visible = director != nullptr ? director->visibleSize() : engine::kDesignSize;
    const Vec2 origin = director != nullptr ? director->visibleOrigin() : Vec2{};
    return {origin.x + place.x, origin.y + visible.height - place.y};
}

bool ZentavoBaseLayer::pictureExists(const std::string& name) const { return engine::assetExists(name); }

std::shared_ptr<engine::Animation> ZentavoBaseLayer::animation(const char* stem, int first, int last,
                                                               float delay) const {
    // Frame numbers are two digits after the stem: "ingame/Dealer" + "07" + ".webp".
    std::vector<std::string> names;
    for (int k = first; k <= last; ++k) {
        char number[8];
        std::snprintf(number, sizeof number, "%.2d", k);
        names.push_back(std::string(stem) + number + ".webp");
    }
    return engine::makeAnimation(names, delay);
}

// ---------------------------------------------------------------------------------------------
// Building

void ZentavoBaseLayer::build() {
    (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kCardSheet);
    (void)engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kChipSheet);
    m_dealerFirst = animation("ingame/Dealer", 0, 6, 0.0f);
    m_dealerSecond = animation("ingame/Dealer", 7, 9, 0.05f);
    m_winAnimation = animation("ingame/npc/Win", 0, 10, 0.2f);
    m_twinkleAnimation = animation("ingame/npc/Twinkle", 0, 9, 0.2f);

    buildFrame();
    buildTable();
    buildControls();

    // The opening set-up: names, the first deck, and the search.
    drawNameOrder(m_table, m_rand);
    Shuffle_Card(m_table.m_cDeck.data(), 52, true, m_rand);
    m_table.m_sDealer = -1;
    m_table.m_nPlayerCount = 0;
    m_table.m_nGameState = kStateSearching;
    m_table.m_nStateTick = 0;
    m_table.m_fSearchTime = static_cast<float>((m_uniform.uniformReal() * 2.0 + 0.5) * 10.0);
    doTitle(config().titleScreen);
}

void ZentavoBaseLayer::onEnter() {
    engine::Layer::onEnter();
    if (!isScheduled("turnClock")) {
        scheduleTableTimer();
        schedule([this](float dt) { Bet_Time_Count(dt); }, "turnClock", 1.0f);
        schedule([this](float dt) { Callback_MiniGame_Timer(dt); }, "miniGameTimer", 0.1f);
    }
    if (m_touchListener == nullptr) {
        auto touches = std::make_unique<engine::TouchListener>();
        touches->setSwallowTouches(true);
        touches->onBegan = [this](const engine::Touch& touch) { return onFrameTouchBegan(touch); };
        touches->onMoved = [](const engine::Touch&) {};
        touches->onEnded = [](const engine::Touch&) {};
        m_touchListener = addTouchListener(std::move(touches));
        auto keys = std::make_unique<engine::KeyListener>();
        keys->onReleased = [this](engine::KeyCode key) { onFrameKeyReleased(key); };
        (void)addKeyListener(std::move(keys));
    }
}

void ZentavoBaseLayer::buildFrame() {
    auto background = engine::Sprite::create("title/Bg.webp");
    background->setPosition(at(360, 640));
    addChild(std::move(background), kZBackground);

    buildPauseWindow();
    buildTopBar();
    buildMachine();

    // The search screen: dimmed table, the searching picture, the moving glass and five dots.
    auto search = engine::Node::create();
    m_searchPanel = addChild(std::move(search), kZSearch);
    auto dim = engine::Sprite::create("common/Pop_Back.webp");
    dim->setPosition(at(360, 640));
    dim->setScaleX(23.0f);
    dim->setScaleY(40.0f);
    m_searchPanel->addChild(std::move(dim));
    auto searchTable = engine::Sprite::create("search/Table.webp");
    searchTable->setPosition(at(360, 620));
    m_searchPanel->addChild(std::move(searchTable));
    auto glass = engine::Sprite::create("search/Glass.webp");
    m_searchMarkerHome = at(360, 600);
    glass->setPosition(m_searchMarkerHome);
    m_searchMarker = m_searchPanel->addChild(std::move(glass));
    for (int dot = 0; dot < 5; ++dot) {
        const float x = 288 + 36.0f * static_cast<float>(dot);
        auto unlit = engine::Sprite::create("search/Load00.webp");
        unlit->setPosition(at(x, 720));
        m_searchPanel->addChild(std::move(unlit));
        auto lit = engine::Sprite::create("search/Load01.webp");
        lit->setPosition(at(x, 720));
        lit->setVisible(false);
        m_searchDots[ix(dot)] = m_searchPanel->addChild(std::move(lit));
    }
    auto message = engine::Label::createWithSystemFont(languageMessage(kMessageSearchingTable), "Arial", 24);
    message->enableOutline({0, 0, 0, 255}, 2.0f);
    message->setMaxLineWidth(560);
    message->setPosition(at(360, 790));
    m_searchPanel->addChild(std::move(message));

    // The sit-and-play panel, shown once the search found a table.
    auto sit = engine::Sprite::create("ingame/SitPlayBg.webp");
    sit->setPosition(at(360, 1118));
    sit->setVisible(false);
    m_sitPanel = addChild(std::move(sit), kZControls);
    auto sitMenu = engine::Menu::create();
    auto refresh =
        engine::MenuItemImage::create("ingame/ButtonRefresh00.webp", "ingame/ButtonRefresh01.webp");
    refresh->setPosition(m_sitPanel->contentSize().width * 0.5f - 118,
                         m_sitPanel->contentSize().height * 0.5f);
    sitMenu->addItem(std::move(refresh), 0, 0);
    auto play = engine::MenuItemImage::create("ingame/ButtonPlay00.webp", "ingame/ButtonPlay01.webp");
    play->setPosition(m_sitPanel->contentSize().width * 0.5f + 118, m_sitPanel->contentSize().height * 0.5f);
    sitMenu->addItem(std::move(play), 0, 1);
    sitMenu->setCallback([this](engine::MenuItemImage* item) { Callback_ButtonMenu_Touched(item); });
    m_sitMenu = m_sitPanel->addChild(std::move(sitMenu));

    // The start countdown.
    auto frame = engine::Sprite::create("ingame/countdown/Gage00.webp");
    frame->setPosition(at(360, 1000));
    frame->setVisible(false);
    m_countdownFrame = addChild(std::move(frame), kZControls);
    auto gauge = engine::ProgressTimer::create(engine::Sprite::create("ingame/countdown/Gage01.webp"));
    gauge->setType(engine::ProgressTimer::Type::Bar);
    gauge->setMidpoint({0.0f, 0.5f});
    gauge->setBarChangeRate({1.0f, 0.0f});
    gauge->setPercentage(100);
    gauge->setPosition(at(360, 1000));
    gauge->setVisible(false);
    m_countdownGauge = addChild(std::move(gauge), kZControls + 1);
    const int language = ex_cLanguage >= 0 && ex_cLanguage < kLanguageCount ? ex_cLanguage : kLanguageEnglish;
    auto text = engine::Sprite::create(std::string("ingame/countdown/text_") +
                                       ex_szLanguageCountry[language] + ".webp");
    text->setPosition(at(360, 950));
    text->setScale(0.9f);  // clear of the seats on either side
    text->setVisible(false);
    m_countdownText = addChild(std::move(text), kZControls + 1);
}

void ZentavoBaseLayer::buildTable() {
    auto dealer = engine::Sprite::create("ingame/Dealer00.webp");
    dealer->setPosition(at(kDealerPlace));
    m_dealer = addChild(std::move(dealer), kZTable);

    auto potBack = engine::Sprite::create("ingame/TableBet.webp");
    potBack->setPosition(at(360, 728));
    engine::Sprite* pot = addChild(std::move(potBack), kZTable);
    auto potText = makeLabel("", 22);
    potText->setPosition(pot->contentSize().width / 2, pot->contentSize().height / 2);
    m_potText = pot->addChild(std::move(potText));

    for (int seat = 0; seat < config().seatCount; ++seat) {
        buildSeat(seat);
    }

    auto flying = engine::Sprite::create("ingame/CardBackSmall.webp");
    flying->setPosition(at(kDealerPlace));
    flying->setRotation(120);
    flying->setVisible(false);
    m_boardFlying = addChild(std::move(flying), kZFlying);
}

void ZentavoBaseLayer::buildSeat(int seat) {
    const SeatPlaces& places = m_layout.seats[ix(seat)];
    SeatView& view = m_seats[ix(seat)];
    const bool human = seat == config().humanSeat;

    auto frame = engine::Sprite::create("ingame/npc/Frame.webp");
    frame->setPosition(at(places.panel));
    frame->setScale(kPanelScale);
    frame->setVisible(false);
    view.panel = addChild(std::move(frame), kZSeats);
    const float w = view.panel->contentSize().width;
    const float h = view.panel->contentSize().height;

    auto add = [&view](std::unique_ptr<engine::Sprite> sprite, float x, float y, int z = 0,
                       bool visible = false) {
        sprite->setPosition(x, y);
        sprite->setVisible(visible);
        return view.panel->addChild(std::move(sprite), z);
    };

    view.select = add(engine::Sprite::create("ingame/npc/Select.webp"), w / 2, h / 2, -1);
    view.portrait = add(engine::Sprite::create("npc/none.webp"), w / 2 - 27, h / 2 + 19, 1, true);
    view.gaugeBack = add(engine::Sprite::create("ingame/npc/Gage00.webp"), w / 2 - 27, h / 2 + 19, 2);
    auto gauge = engine::ProgressTimer::create(engine::Sprite::create("ingame/npc/Gage01.webp"));
    gauge->setType(engine::ProgressTimer::Type::Radial);
    gauge->setPosition(w / 2 - 27, h / 2 + 19);
    gauge->setColor(kGaugeYellow);
    gauge->setVisible(false);
    view.gauge = view.panel->addChild(std::move(gauge), 3);
    view.flag = add(engine::Sprite::create("flag/none.webp"), w / 2 + 34, h / 2 + 30, 5, true);
    view.flag->setScale(1.2f);

    auto name = makeLabel(human ? "You" : "", 20);
    name->setPosition(w / 2, 40);
    view.name = view.panel->addChild(std::move(name), 4);
    auto money = makeLabel("", 20);
    money->setTextColor({255, 222, 110, 255});
    money->setPosition(w / 2, 17);
    view.money = view.panel->addChild(std::move(money), 4);

    const float markX = places.rightSide ? -16.0f : w + 16.0f;
    view.dealerMark = add(engine::Sprite::create("ingame/npc/D.webp"), markX, h - 22, 6);
    view.smallMark = add(engine::Sprite::create("ingame/npc/S.webp"), markX, h - 58, 6);
    view.bigMark = add(engine::Sprite::create("ingame/npc/B.webp"), markX, h - 58, 6);
    view.foldMark = add(engine::Sprite::create("ingame/npc/Fold.webp"), w / 2, h / 2, 7);

    view.bubble = add(engine::Sprite::create("ingame/npc/BubbleR.webp"), w / 2, h + 28, 9);
    view.bubble->setFlippedX(human || !places.rightSide);
    auto bubbleText = makeLabel("", 20);
    bubbleText->setPosition(view.bubble->contentSize().width / 2, view.bubble->contentSize().height / 2 + 2);
    view.bubbleText = view.bubble->addChild(std::move(bubbleText));

    // The hand's name sits under the cards it names, where the neighbouring seat's panel is not.
    auto handBubble = engine::Sprite::create("ingame/npc/Made01.webp");
    handBubble->setPosition(at((places.reveal1.x + places.reveal2.x) / 2,
                               std::max(places.reveal1.y, places.reveal2.y) + (human ? 62.0f : 42.0f)));
    handBubble->setScale(human ? 1.0f : 0.85f);
    handBubble->setVisible(false);
    view.handBubble = addChild(std::move(handBubble), kZBubbles);
    auto handText = makeLabel("", 20);
    handText->setPosition(view.handBubble->contentSize().width / 2,
                          view.handBubble->contentSize().height / 2);
    view.handText = view.handBubble->addChild(std::move(handText));
    view.madeBadge = add(engine::Sprite::create("ingame/npc/Made02.webp"), w / 2, h / 2 + 10, 10);

    view.win = add(engine::Sprite::create("ingame/npc/Win00.webp"), w / 2, h / 2, 8);
    view.twinkle = add(engine::Sprite::create("ingame/npc/Twinkle00.webp"), w / 2, h / 2, 11);
    view.amountBubble = add(engine::Sprite::create("ingame/TableBet.webp"), w / 2, h - 70, 12);
    auto amountText = makeLabel("", 22);
    amountText->setTextColor({255, 240, 120, 255});
    amountText->setPosition(view.amountBubble->contentSize().width / 2,
                            view.amountBubble->contentSize().height / 2);
    view.amountText = view.amountBubble->addChild(std::move(amountText));

    // Face-down cards at the seat, and the seat's two cards in flight.
    for (int card = 0; card < 2; ++card) {
        const Place place = card == 0 ? places.hole1 : places.hole2;
        std::unique_ptr<engine::Sprite> back = human ? engine::Sprite::createWithSpriteFrameName("Back.webp")
                                                     : engine::Sprite::create("ingame/CardBackSmall.webp");
        back->setPosition(at(place));
        back->setRotation(human ? 0.0f : places.cardTurn);
        back->setVisible(false);
        view.backs[ix(card)] = addChild(std::move(back), kZCards);
        auto flying = engine::Sprite::create("ingame/CardBackSmall.webp");
        flying->setPosition(at(kDealerPlace));
        flying->setRotation(120);
        flying->setVisible(false);
        flying->setTag(seat);
        view.flying[ix(card)] = addChild(std::move(flying), kZFlying);
    }
    if (human) {
        view.name->setString("You");
    }
}

void ZentavoBaseLayer::buildControls() {
    auto actions = engine::Menu::create();
    const struct {
        const char* picture;
        int tag;
        int slot;
    } actionButtons[] = {
        {"ingame/bet/TurnFold.webp", kActionFold, 0},   {"ingame/bet/TurnCheck.webp", kActionCheck, 1},
        {"ingame/bet/TurnCall.webp", kActionCall, 2},   {"ingame/bet/TurnRaise.webp", kActionRaise, 3},
        {"ingame/bet/TurnBetting.webp", kActionBet, 3}, {"ingame/bet/TurnAllin.webp", kActionAllIn, 3},
    };
    for (const auto& button : actionButtons) {
        auto item = engine::MenuItemImage::create(button.picture);
        item->setPosition(at(kControlSlotX[ix(button.slot)], kControlRowY));
        item->setVisible(false);
        engine::MenuItemImage* added = actions->addItem(std::move(item), 0, button.tag);
        if (button.tag == kActionCall) {
            auto callText = makeLabel("", 20);
            callText->setPosition(added->contentSize().width / 2, 27);
            m_callText = added->addChild(std::move(callText), 1);
        }
    }
    actions->setCallback([this](engine::MenuItemImage* item) { Callback_BetMenu_Touched(item); });
    actions->setEnabled(false);
    m_actionMenu = addChild(std::move(actions), kZControls);

    auto reserve = engine::Menu::create();
    const struct {
        const char* picture;
        int tag;
        int slot;
    } reserveButtons[] = {
        {"ingame/bet/BeforeFold.webp", kReserveFold, 0},
        {"ingame/bet/BeforeFoldCheck.webp", kReserveCheckFold, 1},
        {"ingame/bet/BeforeCall.webp", kReserveCall, 2},
        {"ingame/bet/BeforeCheck.webp", kReserveCheck, 2},
        {"ingame/bet/BeforeCallAny.webp", kReserveCallAny, 3},
    };
    for (const auto& button : reserveButtons) {
        auto item = engine::MenuItemImage::create(button.picture);
        item->setPosition(at(kControlSlotX[ix(button.slot)], kControlRowY));
        item->setVisible(false);
        reserve->addItem(std::move(item), 0, button.tag);
    }
    reserve->setCallback([this](engine::MenuItemImage* item) { Callback_BetReserveMenu_Touched(item); });
    m_reserveMenu = addChild(std::move(reserve), kZControls);
    auto mark = engine::Sprite::create("ingame/bet/Check.webp");
    mark->setVisible(false);
    m_reserveMark = addChild(std::move(mark), kZControls + 1);

    // The raise panel.
    auto bar = engine::Sprite::create("ingame/bet/RaiseBar.webp");
    bar->setPosition(at(620, 758));
    bar->setVisible(false);
    m_raiseBar = addChild(std::move(bar), kZRaise);
    auto slider = engine::Slider::create("ingame/bet/RaiseBarArea_h.webp", "ingame/bet/RaiseScroll_h.webp");
    slider->setPosition(at(620, 758));
    slider->setRotation(-90.0f);  // runs upward
    slider->setVisible(false);
    slider->setEnabled(false);
    slider->setCallback([this](engine::Slider*, engine::Slider::Event event) {
        Callback_SliderEvent(static_cast<int>(event));
    });
    m_raiseSlider = addChild(std::move(slider), kZRaise + 1);
    auto raiseBubble = engine::Sprite::create("ingame/bet/Raise.webp");
    raiseBubble->setPosition(at(462, 1086));
    raiseBubble->setVisible(false);
    m_raiseBubble = addChild(std::move(raiseBubble), kZRaise + 2);
    auto raiseText = makeLabel("", 24);
    raiseText->setPosition(m_raiseBubble->contentSize().width / 2, m_raiseBubble->contentSize().height / 2);
    m_raiseText = m_raiseBubble->addChild(std::move(raiseText));

    auto raise = engine::Menu::create();
    const struct {
        const char* picture;
        int tag;
        Place place;
    } raiseButtons[] = {
        {"ingame/bet/RaiseOk.webp", kRaiseOk, {kControlSlotX[3], kControlRowY}},
        {"ingame/bet/RaiseCancel.webp", kRaiseCancel, {290, 1116}},
        {"ingame/bet/RaiseMax.webp", kRaiseMax, {620, 430}},
        {"ingame/bet/RaiseAllin.webp", kRaiseAllIn, {620, 430}},
    };
    for (const auto& button : raiseButtons) {
        auto item = engine::MenuItemImage::create(button.picture);
        item->setPosition(at(button.place));
        item->setVisible(false);
        raise->addItem(std::move(item), 0, button.tag);
    }
    raise->setCallback([this](engine::MenuItemImage* item) { Callback_RaiseMenu_Touched(item); });
    raise->setEnabled(false);
    m_raiseMenu = addChild(std::move(raise), kZRaise + 3);
    auto makeText = [this](const char* picture) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(at(620, 430));
        sprite->setVisible(false);
        return addChild(std::move(sprite), kZRaise + 4);
    };
    m_maxText = makeText("ingame/bet/TextMax.webp");
    m_maxTextZoom = makeText("ingame/bet/TextMax.webp");
    m_allinText = makeText("ingame/bet/TextAllin.webp");
    m_allinTextZoom = makeText("ingame/bet/TextAllin.webp");

    auto light = engine::Sprite::create("ingame/npc/Select.webp");
    light->setPosition(at(m_layout.seats[ix(config().humanSeat)].panel));
    light->setScale(kPanelScale);
    light->setVisible(false);
    m_userTurnLight = addChild(std::move(light), kZSeats + 1);
}

// ---------------------------------------------------------------------------------------------
// Seats

void ZentavoBaseLayer::showPlayer(int seat, const PlayerLook& look) {
    SeatView& view = m_seats[ix(seat)];
    view.panel->setVisible(true);
    view.portrait->setTexture(look.portrait);
    view.flag->setTexture(look.flag);
    view.name->setString(m_table.m_stOtherInfo[ix(seat)].m_szName);
    View_User_Ownmoney(seat);
}

void ZentavoBaseLayer::hideSeat(int seat) {
    SeatView& view = m_seats[ix(seat)];
    view.panel->setVisible(false);
    view.name->setString("");
    view.money->setString("");
}

void ZentavoBaseLayer::View_User_Ownmoney(int seat) {
    if (seat == config().humanSeat) {
        if (ex_lMyInGameMoney < 0) {
            ex_lMyInGameMoney = 0;
        }
        m_seats[ix(seat)].money->setString(unitText(ex_lMyInGameMoney));
        return;
    }
    m_seats[ix(seat)].money->setString(unitText(m_table.m_stOtherInfo[ix(seat)].m_lMoney));
}

void ZentavoBaseLayer::showHumanSeat() {
    const int seat = config().humanSeat;
    SeatView& view = m_seats[ix(seat)];
    view.panel->setVisible(true);
    const std::string ownFlag = std::string("flag/") + ex_szMyFlag + ".webp";
    view.flag->setTexture(ex_szMyFlag[0] != '\0' && pictureExists(ownFlag) ? ownFlag : "flag/none.webp");
    view.portrait->setTexture("npc/none.webp");
    View_User_Ownmoney(seat);
}

// ---------------------------------------------------------------------------------------------
// Play and Refresh

void ZentavoBaseLayer::Callback_ButtonMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || m_table.m_nGameState != kStateSitChoice) {
        return;
    }
    playEffect("sound/button.ogg");
    if (button->tag() == 1) {
        m_sitPanel->setVisible(false);
        m_countdownFrame->setVisible(false);
        m_countdownGauge->stopActionByTag(kTagCountdown);
        m_countdownGauge->setVisible(false);
        m_countdownText->stopAllActions();
        m_countdownText->setVisible(false);
        showHumanSeat();
        m_table.m_bEmptySeat[ix(config().humanSeat)] = 0;
        ++m_table.m_nPlayerCount;
        startHand();
        dealHandCards();
        m_table.m_nGameState = kStateBlinds;
        m_table.m_nStateTick = 0;
    } else if (button->tag() == 0) {
        Pre_ReplaceScene(true);
        leaveTable(TableExit::OtherTable);
    }
}

// ---------------------------------------------------------------------------------------------
// One hand

void ZentavoBaseLayer::startHand() {
    Game_Init(m_table, m_rand);
    for (int seat = 0; seat < config().seatCount; ++seat) {
        SeatView& view = m_seats[ix(seat)];
        view.dealerMark->setVisible(false);
        view.smallMark->setVisible(false);
        view.bigMark->setVisible(false);
        view.foldMark->setVisible(false);
        view.bubble->stopAllActions();
        view.bubble->setVisible(false);
        view.select->setVisible(false);
        view.gauge->stopActionByTag(kTagTurnGauge + seat);
        view.gauge->setPercentage(0);
        view.gauge->setColor(kGaugeYellow);
        const bool computer = seat != config().humanSeat && m_table.m_bEmptySeat[ix(seat)] == 0;
        view.gauge->setVisible(computer);
        view.gaugeBack->setVisible(computer);
        for (engine::Sprite* back : view.backs) {
            back->setVisible(false);
        }
    }
    m_userTurnLight->stopAllActions();
    m_userTurnLight->setVisible(false);
    Set_Bet_Button_Visible(kButtonsNone);
    Set_Bet_Reserve_Button_Visible(0);
    m_reserveMark->setVisible(false);
    m_seats[ix(m_table.m_sDealer)].dealerMark->setVisible(true);
    m_seats[ix(m_table.m_sSmallBlind)].smallMark->setVisible(true);
    m_seats[ix(m_table.m_sBigBlind)].bigMark->setVisible(true);
    m_potText->setString("");

    // What every seat holds before the blinds, for the bookkeeping of the hand.
    m_chipsBeforeHand = 0;
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (m_table.m_bEmptySeat[ix(seat)] == 0) {
            m_chipsBeforeHand += stackOf(m_table, seat);
        }
    }
    m_handSettledReported = false;
    m_handOpen = true;
    m_bonusThisHand = 0;
    ++m_handNumber;
}

void ZentavoBaseLayer::dealHandCards() {
    Set_Player_Card(m_table);
    const int used = 2 * config().seatCount + 5;
    for (int position = 0; position < 52; ++position) {
        if (m_cardFaces[ix(position)] != nullptr) {
            removeChild(m_cardFaces[ix(position)]);
            m_cardFaces[ix(position)] = nullptr;
        }
        if (position >= used) {
            continue;
        }
        const auto frame = cards::cardFrameName(m_table.m_cDeck[ix(position)]);
        if (!frame) {
            continue;
        }
        auto face = engine::Sprite::createWithSpriteFrameName(std::string(*frame));
        face->setVisible(false);
        face->setTag(position);
        m_cardFaces[ix(position)] = addChild(std::move(face), kZCards + 1);
    }
    historyBeginHand();
}

engine::Sprite* ZentavoBaseLayer::cardFace(int deckPosition) const {
    return deckPosition >= 0 && deckPosition < 52 ? m_cardFaces[ix(deckPosition)] : nullptr;
}

void ZentavoBaseLayer::Callback_Card_Shuffle() {
    m_boardFlying->stopAllActions();
    m_boardFlying->setPosition(at(kDealerPlace));
    m_boardFlying->setRotation(120);
    m_boardFlying->setVisible(false);
    stopEffect();
    countHand();

    if (ex_lMyInGameMoney < ex_lMinBet) {
        Pre_ReplaceScene(false);
        if (ex_lMyMoney < ex_lBetInfo[0][2]) {
            leaveTable(TableExit::OutOfChips);
        } else {
            ex_bTableSetting = 1;
            scheduleOnce([this](float) { leaveTable(TableExit::Lobby); }, 0.4f, "replace");
        }
        return;
    }
    startHand();
    Shuffle_Card(m_table.m_cDeck.data(), 52, true, m_rand);
    dealHandCards();
    m_table.m_nGameState = kStateBlinds;
    m_table.m_nStateTick = 0;
}

void ZentavoBaseLayer::leaveTable(TableExit exit) {
    engine::Director* director = engine::Director::current();
    if (director == nullptr) {
        return;
    }
    if (exit == TableExit::OtherTable) {
        // Built now: the factory would run after this screen is gone.
        director->replaceScene(newTableScene());
        return;
    }
    if (!m_services.nextScreen) {
        return;
    }
    auto next = m_services.nextScreen;
    const int seats = config().seatCount;
    director->replaceScene([next, exit, seats] { return next(exit, seats); });
}

void ZentavoBaseLayer::Pre_ReplaceScene(bool keepTableMoney) {
    if (m_left) {
        return;
    }
    m_left = true;
    if (!keepTableMoney) {
        ex_lMyMoney += ex_lMyInGameMoney;
        // The stack now lives in the bankroll; nothing may count it twice.
        ex_lMyInGameMoney = 0;
        (void)moneyInfoWrite();
        check_level();
    }
    m_dealer->stopAllActions();
    unschedule("tableTimer");
    unschedule("turnClock");
    unschedule("replace");
    m_lever->stopAllActions();
    m_leverAnimation.reset();
    m_sparkleAnimation.reset();
    unschedule("miniGameTimer");
}

// ---------------------------------------------------------------------------------------------
// The table timer

void ZentavoBaseLayer::tableTick() {
    if (ex_cPopupType != 0 || m_left) {
        return;
    }
    if (m_table.m_nTurnPlayer != config().humanSeat) {
        Set_Raise_Button_Visible(0);
        m_maxText->setVisible(false);
        m_allinText->setVisible(false);
    }
    const int t = ++m_table.m_nStateTick;
    switch (m_table.m_nGameState) {
        case kStateSearching:
            searchingTick(t);
            break;
        case kStateBlinds:
            if (t == 5) {
                const BlindPayments blinds = Set_Blind_Betting(m_table);
                if (m_services.history != nullptr) {
                    m_services.history->postSmallBlind(blinds.small.seat, blinds.small.chips);
                    m_services.history->postBigBlind(blinds.big.seat, blinds.big.chips);
                    m_services.history->dealtToPlayer(config().humanSeat,
                                                      m_table.m_cPlayerCard[ix(config().humanSeat)][0],
                                                      m_table.m_cPlayerCard[ix(config().humanSeat)][1]);
                }
                showPayment(blinds.small.seat, blinds.small.chips);
                showPayment(blinds.big.seat, blinds.big.chips);
                m_potText->setString(commaText(m_table.m_lTotalBet));
            }
            break;
        case kStateHoleDealt:
            if (t == 10) {
                m_table.m_sDealSeat = m_table.m_sDealer;
                DealerAnimationStart();
            } else if (m_table.m_bDealerAniDone != 0 && m_table.m_bCardAniDone != 0) {
                m_table.m_bDealerAniDone = 0;
                m_table.m_bCardAniDone = 0;
                ++m_table.m_nHoleDealt;
                if (m_table.m_nHoleDealt < 2 * m_table.m_nPlayerCount) {
                    DealerAnimationStart();
                } else {
                    Set_Next_Bet();
                    if (m_table.m_nGameState == kStateHoleDealt) {
                        m_table.m_nGameState = kStatePreFlopBetting;
                        m_table.m_nStateTick = 0;
                    }
                }
            }
            break;
        case kStatePreFlopBetting:
        case kStateFlopBetting:
        case kStateTurnBetting:
        case kStateRiverBetting:
            bettingTick();
            break;
        case kStateFlopDealt:
        case kStateTurnDealt:
        case kStateRiverDealt:
            dealingTick(t);
            break;
        case kStateResult:
            resultTick(t);
            break;
        case 15:
            betweenHandsTick(t);
            break;
        default:
            break;
    }
}

void ZentavoBaseLayer::searchingTick(int t) {
    const double angle = t * 36 * 3.1415 / 180;
    m_searchMarker->setPosition(m_searchMarker->position() + Vec2{static_cast<float>(30 * std::cos(angle)),
                                                                  static_cast<float>(30 * std::sin(angle))});
    if (t % 4 == 3) {
        if (m_table.m_nSearchDot < 5) {
            m_searchDots[ix(m_table.m_nSearchDot)]->setVisible(true);
            ++m_table.m_nSearchDot;
        } else {
            for (engine::Sprite* dot : m_searchDots) {
                dot->setVisible(false);
            }
            m_table.m_nSearchDot = 0;
        }
    }
    if (static_cast<float>(t) > m_table.m_fSearchTime && m_rand.rand() % 2 == 0) {
        const SeatChanges changes = Set_AIPlayer_InGame(
            m_table, m_uniform, [this](const std::string& name) { return pictureExists(name); });
        for (int seat = 0; seat < config().seatCount; ++seat) {
            if (changes[ix(seat)].kind == SeatChange::Kind::Seated) {
                showPlayer(seat, changes[ix(seat)].look);
            } else if (seat != config().humanSeat) {
                hideSeat(seat);
            }
        }
        m_searchPanel->setVisible(false);
        m_sitPanel->setVisible(true);
        m_nStartCount = 0;
        m_table.m_nGameState = kStateSitChoice;
        m_table.m_nStateTick = 0;
    }
}

void ZentavoBaseLayer::bettingTick() {
    const int s = m_table.m_nTurnPlayer;
    const int state = m_table.m_nGameState;
    if (s == -1) {
        m_table.m_nGameState = state == kStateRiverBetting ? kStateResult : state + 1;
        m_table.m_nStateTick = 0;
        return;
    }
    if (s == config().humanSeat) {
        if (m_table.m_bUserActed == 0) {
            return;
        }
        m_table.m_bUserActed = 0;
    } else if (m_seats[ix(s)].gauge->isVisible()) {
        return;
    }
    if (state == kStatePreFlopBetting && m_table.m_bBigBlindActed == 0) {
        Set_Next_Bet();
        return;
    }
    const StreetStatus status = streetStatus(m_table);
    if (status != StreetStatus::Open) {
        if (status == StreetStatus::Closed) {
            afterStreetClosed();
        }
        // Whoever acted last is done for this street: no turn frame stays lit over the deal.
        hideTurnFrames();
        m_table.m_nStateTick = 0;
        if (m_table.m_bAllFold != 0 || state == kStateRiverBetting) {
            m_table.m_nGameState = kStateResult;
        } else {
            m_table.m_nGameState = state + 1;
        }
        return;
    }
    Set_Next_Bet();
}

void ZentavoBaseLayer::afterStreetClosed() {
    Set_Bet_Reserve_Button_Visible(0);
    m_reserveMark->setVisible(false);
    hideTurnFrames();
}

void ZentavoBaseLayer::hideTurnFrames() {
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (seat != config().humanSeat) {
            m_seats[ix(seat)].select->setVisible(false);
        }
    }
}

void ZentavoBaseLayer::dealingTick(int t) {
    if (t == 5) {
        m_table.m_sDealSeat = m_table.m_sDealer;
        DealerAnimationStart();
        return;
    }
    if (m_table.m_bDealerAniDone == 0 || m_table.m_bCardAniDone == 0) {
        return;
    }
    m_table.m_bDealerAniDone = 0;
    m_table.m_bCardAniDone = 0;
    ++m_table.m_nCardIndex;
    const int state = m_table.m_nGameState;
    if (state == kStateFlopDealt) {
        ++m_table.m_nFlopDealt;
        if (m_table.m_nFlopDealt <= 2) {
            DealerAnimationStart();
            return;
        }
    }
    if (m_services.history != nullptr) {
        const auto& board = m_table.m_cPlayerCard[0];
        if (state == kStateFlopDealt) {
            m_services.history->flop(board[2], board[3], board[4]);
        } else if (state == kStateTurnDealt) {
            m_services.history->turn(board[5]);
        } else {
            m_services.history->river(board[6]);
        }
    }
    const StreetStatus status = streetStatus(m_table);
    if (status != StreetStatus::Open) {
        if (status == StreetStatus::Closed) {
            afterStreetClosed();
        }
        m_table.m_nStateTick = 0;
        m_table.m_nGameState =
            (m_table.m_bAllFold != 0 || state == kStateRiverDealt) ? kStateResult : state + 2;
        return;
    }
    Set_Next_Bet();
    if (m_table.m_nGameState == state) {
        m_table.m_nGameState = state + 1;
        m_table.m_nStateTick = 0;
    }
}

void ZentavoBaseLayer::resultTick(int t) {
    if (m_table.m_bAllFold != 0) {
        if (t == 5) {
            payFoldWin();
        } else if (t == 40) {
            hideResults();
            m_table.m_nGameState = 15;
            m_table.m_nStateTick = 0;
        }
        return;
    }
    if (t == 20) {
        showdown();
    } else if (t == 45) {
        m_table.m_nGameState = 15;
        m_table.m_nStateTick = 0;
    }
}

void ZentavoBaseLayer::betweenHandsTick(int t) {
    if (t == 30) {
        hideResults();
        for (int seat = 0; seat < config().seatCount; ++seat) {
            SeatView& view = m_seats[ix(seat)];
            view.handBubble->setVisible(false);
            view.handText->setString("");
            view.madeBadge->stopAllActions();
            view.madeBadge->setVisible(false);
            view.amountBubble->stopAllActions();
            view.amountBubble->setVisible(false);
            view.amountText->setString("");
        }
        const SeatChanges changes =
            refillSeats(m_table, m_uniform, [this](const std::string& name) { return pictureExists(name); });
        for (int seat = 0; seat < config().seatCount; ++seat) {
            const SeatChange& change = changes[ix(seat)];
            if (change.kind == SeatChange::Kind::Seated || change.kind == SeatChange::Kind::Replaced) {
                showPlayer(seat, change.look);
            } else if (change.kind == SeatChange::Kind::Left ||
                       change.kind == SeatChange::Kind::StayedEmpty) {
                hideSeat(seat);
            }
        }
    } else if (t == 40) {
        Callback_Card_Shuffle();
    }
}

void ZentavoBaseLayer::hideResults() {
    for (int seat = 0; seat < config().seatCount; ++seat) {
        SeatView& view = m_seats[ix(seat)];
        view.win->stopAllActions();
        view.win->setVisible(false);
        view.twinkle->stopAllActions();
        view.twinkle->setVisible(false);
        for (engine::Sprite* back : view.backs) {
            back->setVisible(false);
        }
    }
    for (engine::Sprite* face : m_cardFaces) {
        if (face != nullptr) {
            face->setVisible(false);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Turns

void ZentavoBaseLayer::Set_Next_Bet() {
    playEffect("sound/turn.ogg");
    const int previous = m_table.m_nTurnPlayer;
    if (previous >= 0 && previous != config().humanSeat) {
        m_seats[ix(previous)].select->setVisible(false);
    }
    const int seat = chooseNextTurn(m_table);
    if (seat < 0) {
        return;
    }
    if (seat == config().humanSeat) {
        startUserTurn();
        return;
    }
    SeatView& view = m_seats[ix(seat)];
    view.select->setVisible(true);
    view.gauge->setVisible(true);
    view.gauge->setColor(kGaugeYellow);
    view.gauge->stopActionByTag(kTagTurnGauge + seat);
    auto run = engine::ProgressFromTo::create(m_table.m_nBetTime, 100, 0);
    run->setTag(kTagTurnGauge + seat);
    view.gauge->runAction(std::move(run));
    refreshReserveButtons();
}

void ZentavoBaseLayer::refreshReserveButtons() {
    const int userAction = m_table.m_stBetInfo[ix(config().humanSeat)].nAction;
    if (m_table.m_bEmptySeat[ix(config().humanSeat)] != 0 || userAction == kActionFold ||
        userAction == kActionAllIn) {
        Set_Bet_Reserve_Button_Visible(0);
        m_reserveMark->setVisible(false);
        return;
    }
    const int state = m_table.m_nGameState;
    Set_Bet_Reserve_Button_Visible(state == kStateHoleDealt || state == kStatePreFlopBetting ? 1 : 2);
    showReserveMark();
}

void ZentavoBaseLayer::showReserveMark() {
    const int reserve = m_table.m_nReserveBet;
    engine::MenuItemImage* button = reserve != kReserveNone ? m_reserveMenu->itemByTag(reserve) : nullptr;
    if (button == nullptr || !button->isVisible()) {
        m_reserveMark->setVisible(false);
        return;
    }
    const Vec2 place = button->position();
    m_reserveMark->setPosition(place.x + 4, at(0, 1173).y);
    m_reserveMark->setVisible(true);
}

void ZentavoBaseLayer::startUserTurn() {
    const int seat = config().humanSeat;
    for (int other = 0; other < config().seatCount; ++other) {
        if (other != seat) {
            m_seats[ix(other)].select->setVisible(false);
        }
    }
    Set_Bet_Reserve_Button_Visible(0);
    m_reserveMark->setVisible(false);
    m_actionMenu->setEnabled(false);
    m_userTurnLight->setVisible(true);
    m_userTurnLight->setOpacity(0);
    m_userTurnLight->stopAllActions();
    m_userTurnLight->runAction(blinkForever(0.5, 0.5));
    SeatView& view = m_seats[ix(seat)];
    view.gauge->setVisible(true);
    view.gaugeBack->setVisible(true);
    view.gauge->setColor(kGaugeYellow);
    view.gauge->setPercentage(100);
    view.gauge->stopActionByTag(kTagTurnGauge + seat);
    auto run = engine::ProgressFromTo::create(m_table.m_nBetTime, 100, 0);
    run->setTag(kTagTurnGauge + seat);
    view.gauge->runAction(std::move(run));

    const std::int64_t maxBefore = m_table.m_lMaxBet;
    const std::int64_t betBefore = m_table.m_stBetInfo[ix(seat)].lBet;
    const UserTurn turn = User_Betting(m_table);
    if (turn.kind == UserTurn::Kind::Acted) {
        endUserTurnDisplay();
        afterAction(seat, turn.action, turn.chips, maxBefore, betBefore);
    } else if (turn.kind == UserTurn::Kind::EndedWithoutAction) {
        endUserTurnDisplay();
        View_BetInfo_Text(seat, turn.action, 0);
    } else {
        applyUserTurn(turn);
    }
}

void ZentavoBaseLayer::applyUserTurn(const UserTurn& turn) {
    if (turn.kind != UserTurn::Kind::Choose) {
        return;  // nothing shown: the clock will fold the hand
    }
    if (turn.buttons == kButtonsFoldCallRaise) {
        m_callText->setString(unitText(turn.callLabel));
    }
    Set_Bet_Button_Visible(turn.buttons);
}

void ZentavoBaseLayer::endUserTurnDisplay() {
    const int seat = config().humanSeat;
    Set_Bet_Button_Visible(kButtonsNone);
    m_userTurnLight->stopAllActions();
    m_userTurnLight->setVisible(false);
    SeatView& view = m_seats[ix(seat)];
    view.gauge->stopActionByTag(kTagTurnGauge + seat);
    view.gauge->setVisible(false);
    view.gaugeBack->setVisible(false);
    view.gauge->setColor(kGaugeYellow);
}

void ZentavoBaseLayer::afterAction(int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                                   std::int64_t betBefore) {
    historyAction(seat, action, chips, maxBefore, betBefore);
    if (chips > 0) {
        showPayment(seat, chips);
    }
    if (action == kActionFold) {
        for (engine::Sprite* back : m_seats[ix(seat)].backs) {
            back->setVisible(false);
        }
        if (seat == config().humanSeat) {
            for (int position : {seat, config().seatCount + seat}) {
                if (engine::Sprite* face = cardFace(position)) {
                    face->setVisible(false);
                }
            }
        }
    }
    View_BetInfo_Text(seat, action, chips);
}

void ZentavoBaseLayer::Bet_Time_Count(float) {
    if (m_left) {
        return;
    }
    const int state = m_table.m_nGameState;
    if (state == kStateSitChoice) {
        startCountdown();
        return;
    }
    if (!(state == kStatePreFlopBetting || state == kStateFlopBetting || state == kStateTurnBetting ||
          state == kStateRiverBetting) ||
        m_table.m_nTurnPlayer == -1) {
        return;
    }
    const int seat = m_table.m_nTurnPlayer;
    SeatView& view = m_seats[ix(seat)];
    const float p = view.gauge->percentage();
    if (seat == config().humanSeat) {
        if (m_table.m_bUserActed != 0) {
            return;  // the turn is over; the table timer moves on
        }
        if (p < 30) {
            view.gauge->setColor(kGaugeRed);
        }
        if (p != 0) {
            return;
        }
        closeRaisePanelDisplay();
        Set_Bet_Reserve_Button_Visible(0);
        m_reserveMark->setVisible(false);
        m_actionMenu->setEnabled(false);
        m_table.m_nReserveBet = kReserveFold;
        m_table.m_bUserTimeout = 1;
        const std::int64_t maxBefore = m_table.m_lMaxBet;
        const std::int64_t betBefore = m_table.m_stBetInfo[ix(seat)].lBet;
        const UserTurn turn = User_Betting(m_table);
        endUserTurnDisplay();
        afterAction(seat, turn.action, turn.chips, maxBefore, betBefore);
        return;
    }
    if (!view.gauge->isVisible()) {
        return;  // already acted; the table timer moves on
    }
    const int c = m_uniform.uniformInt(0, m_table.m_nBetTime);
    if (c > 2 && p >= 10.0f * static_cast<float>(c)) {
        if (p < 30) {
            view.gauge->setColor(kGaugeRed);
        }
        return;
    }
    view.gauge->stopActionByTag(kTagTurnGauge + seat);
    view.gauge->setVisible(false);
    view.gauge->setColor(kGaugeYellow);
    const std::int64_t maxBefore = m_table.m_lMaxBet;
    const std::int64_t betBefore = m_table.m_stBetInfo[ix(seat)].lBet;
    const AiTurn turn = AI_Betting(m_table, m_uniform, m_rand);
    if (turn.decision == kDecisionNone) {
        View_BetInfo_Text(seat, turn.action, 0);
        return;
    }
    afterAction(seat, turn.action, turn.chips, maxBefore, betBefore);
}

void ZentavoBaseLayer::startCountdown() {
    const int c = m_nStartCount++;
    if (c == 1) {
        m_countdownFrame->setVisible(true);
        m_countdownGauge->setVisible(true);
        m_countdownGauge->setPercentage(100);
        auto run = engine::ProgressFromTo::create(m_fCountDown - 2.0f, 100, 0);
        run->setTag(kTagCountdown);
        m_countdownGauge->runAction(std::move(run));
        m_countdownText->setVisible(true);
        m_countdownText->runAction(blinkForever(0.4, 0.4));
    }
    if (static_cast<float>(c + 1) == m_fCountDown) {
        m_countdownFrame->setVisible(false);
        m_countdownGauge->setVisible(false);
        m_countdownText->stopAllActions();
        m_countdownText->setVisible(false);
        Callback_ButtonMenu_Touched(m_sitMenu->itemByTag(1));
    }
}

// ---------------------------------------------------------------------------------------------
// The player's controls

void ZentavoBaseLayer::Set_Bet_Button_Visible(int mode) {
    auto show = [this](std::initializer_list<int> tags) {
        for (int tag : {kActionFold, kActionCheck, kActionCall, kActionRaise, kActionBet, kActionAllIn}) {
            bool visible = false;
            for (int shown : tags) {
                visible = visible || shown == tag;
            }
            m_actionMenu->itemByTag(tag)->setVisible(visible);
        }
    };
    switch (mode) {
        case kButtonsFoldCallBet:
            show({kActionFold, kActionCall, kActionBet});
            break;
        case kButtonsFoldCheckBet:
            show({kActionFold, kActionCheck, kActionBet});
            m_callText->setString("");
            break;
        case kButtonsFoldCallRaise:
            show({kActionFold, kActionCall, kActionRaise});
            break;
        case 4:
        case 5:
            show({kActionFold, kActionAllIn});
            m_callText->setString("");
            break;
        default:
            show({});
            m_callText->setString("");
            m_actionMenu->setEnabled(false);
            return;
    }
    m_actionMenu->setEnabled(true);
}

void ZentavoBaseLayer::Set_Bet_Reserve_Button_Visible(int mode) {
    auto show = [this](std::initializer_list<int> tags) {
        for (int tag : {kReserveFold, kReserveCheckFold, kReserveCall, kReserveCheck, kReserveCallAny}) {
            bool visible = false;
            for (int shown : tags) {
                visible = visible || shown == tag;
            }
            m_reserveMenu->itemByTag(tag)->setVisible(visible);
        }
    };
    if (mode == 1) {
        show({kReserveFold, kReserveCall, kReserveCallAny});
        m_actionMenu->setEnabled(true);
    } else if (mode == 2) {
        show({kReserveFold, kReserveCheckFold, kReserveCheck, kReserveCallAny});
        m_actionMenu->setEnabled(true);
    } else {
        show({});
        m_actionMenu->setEnabled(false);
    }
}

void ZentavoBaseLayer::Set_Raise_Button_Visible(int mode) {
    auto show = [this](std::initializer_list<int> tags) {
        for (int tag : {kRaiseOk, kRaiseCancel, kRaiseMax, kRaiseAllIn}) {
            bool visible = false;
            for (int shown : tags) {
                visible = visible || shown == tag;
            }
            m_raiseMenu->itemByTag(tag)->setVisible(visible);
        }
    };
    switch (mode) {
        case 1:
            show({kRaiseOk, kRaiseCancel});
            break;
        case 2:
            show({kRaiseOk, kRaiseCancel, kRaiseMax});
            break;
        case 3:
            show({kRaiseOk, kRaiseCancel, kRaiseAllIn});
            break;
        default:
            show({});
            m_raiseMenu->setEnabled(false);
            return;
    }
    m_raiseMenu->setEnabled(true);
}

void ZentavoBaseLayer::Callback_BetReserveMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr) {
        return;
    }
    playEffect("sound/command2.ogg");
    toggleReservation(m_table, button->tag());
    showReserveMark();
}

void ZentavoBaseLayer::Callback_BetMenu_Touched(engine::MenuItemImage* button) {
    const int seat = config().humanSeat;
    if (button == nullptr || m_table.m_nTurnPlayer != seat || m_table.m_bUserActed != 0) {
        return;  // a late tap after the turn ended
    }
    playEffect("sound/command1.ogg");
    const int tag = button->tag();
    const std::int64_t maxBefore = m_table.m_lMaxBet;
    const std::int64_t betBefore = m_table.m_stBetInfo[ix(seat)].lBet;
    m_userTurnLight->stopAllActions();
    m_userTurnLight->setVisible(false);
    if (tag == kActionRaise || tag == kActionBet) {
        (void)userActionButton(m_table, tag);
        button->setVisible(false);
        m_actionMenu->setEnabled(false);
        Set_Raise_Button_Visible(m_table.m_bRaiseAllin != 0 ? 3 : 2);
        m_raiseBar->setVisible(true);
        m_raiseSlider->setVisible(true);
        m_raiseSlider->setEnabled(true);
        m_raiseSlider->setPercent(0);
        m_raiseBubble->setPosition(at(462, 1086));
        m_raiseBubble->setVisible(true);
        m_raiseText->setString(commaText(m_table.m_lRaiseMoney));
        m_raiseText->setVisible(true);
        return;
    }
    const std::int64_t chips = userActionButton(m_table, tag);
    endUserTurnDisplay();
    afterAction(seat, m_table.m_stBetInfo[ix(seat)].nAction, chips, maxBefore, betBefore);
}

void ZentavoBaseLayer::Callback_SliderEvent(int event) {
    if (event == 1 || event == 2) {
        if (config().sliderSounds) {
            playEffect(event == 1 ? "sound/moneydown.ogg" : "sound/moneyup.ogg");
        }
        return;
    }
    if (event != 0) {
        return;
    }
    const int p = m_raiseSlider->percent();
    if (p <= m_table.m_nSliderPercent - 8) {
        playEffect("sound/moneydown.ogg");
        m_table.m_nSliderPercent = p;
    } else if (p >= m_table.m_nSliderPercent + 8) {
        playEffect("sound/moneyup.ogg");
        m_table.m_nSliderPercent = p;
    }
    m_raiseBubble->setPosition(at(462, 1086.0f - 6.56f * static_cast<float>(p)));
    m_table.m_lRaiseMoney = raiseAmount(m_table, p);
    m_raiseText->setString(commaText(m_table.m_lRaiseMoney));
    const bool allin = m_table.m_bRaiseAllin != 0;
    if (p == 100) {
        if (m_table.m_bMaxSound == 0) {
            m_table.m_bMaxSound = 1;
            playEffect("sound/max_all.ogg");
        }
        engine::Sprite* text = allin ? m_allinText : m_maxText;
        engine::Sprite* zoom = allin ? m_allinTextZoom : m_maxTextZoom;
        (allin ? m_maxText : m_allinText)->setVisible(false);
        text->setVisible(true);
        zoom->stopAllActions();
        zoom->setVisible(true);
        zoom->setScale(1.0f);
        zoom->runAction(engine::Sequence::create(
            engine::FadeIn::create(0.0),
            engine::Spawn::create(engine::ScaleTo::create(0.5, 2.5f), engine::FadeOut::create(0.5))));
        m_raiseMenu->itemByTag(allin ? kRaiseAllIn : kRaiseMax)->setEnabled(false);
    } else {
        m_table.m_bMaxSound = 0;
        m_maxText->setVisible(false);
        m_allinText->setVisible(false);
        m_raiseMenu->itemByTag(kRaiseMax)->setEnabled(true);
        m_raiseMenu->itemByTag(kRaiseAllIn)->setEnabled(true);
    }
}

void ZentavoBaseLayer::closeRaisePanelDisplay() {
    Set_Raise_Button_Visible(0);
    m_raiseBar->setVisible(false);
    m_raiseSlider->setVisible(false);
    m_raiseSlider->setEnabled(false);
    m_raiseBubble->setVisible(false);
    m_raiseText->setString("");
    m_maxText->setVisible(false);
    m_allinText->setVisible(false);
}

void ZentavoBaseLayer::resetRaiseSlider() {
    m_raiseSlider->setPercent(0);
    m_table.m_nSliderPercent = 0;
    m_table.m_bMaxSound = 0;
}

void ZentavoBaseLayer::Callback_RaiseMenu_Touched(engine::MenuItemImage* button) {
    const int seat = config().humanSeat;
    if (button == nullptr || m_table.m_nTurnPlayer != seat || m_table.m_bUserActed != 0) {
        return;
    }
    const int tag = button->tag();
    if (tag == kRaiseMax || tag == kRaiseAllIn) {
        playEffect("sound/max_all.ogg");
        m_raiseSlider->setPercent(100);
        Callback_SliderEvent(0);
        return;
    }
    if (tag != kRaiseOk && tag != kRaiseCancel) {
        return;
    }
    playEffect("sound/command1.ogg");
    const int opened = m_table.m_stBetInfo[ix(seat)].nAction;  // 6 raise or 7 bet
    const std::int64_t maxBefore = m_table.m_lMaxBet;
    const std::int64_t betBefore = m_table.m_stBetInfo[ix(seat)].lBet;
    const std::int64_t chips = closeRaisePanel(m_table, tag);
    if (engine::MenuItemImage* again =
            m_actionMenu->itemByTag(opened == kActionBet ? kActionBet : kActionRaise)) {
        again->setVisible(true);
    }
    m_actionMenu->setEnabled(true);
    closeRaisePanelDisplay();
    if (chips < 1) {
        return;  // the turn goes on
    }
    endUserTurnDisplay();
    afterAction(seat, m_table.m_stBetInfo[ix(seat)].nAction, chips, maxBefore, betBefore);
}

// ---------------------------------------------------------------------------------------------
// Announcements, chips and winners

void ZentavoBaseLayer::View_BetInfo_Text(int seat, int action, std::int64_t chips) {
    SeatView& view = m_seats[ix(seat)];
    view.bubbleText->setString(betAnnouncement(action, chips));
    view.bubble->stopAllActions();
    view.bubble->setVisible(true);
    view.bubble->setOpacity(0);
    view.bubble->runAction(
        engine::Sequence::create(engine::FadeIn::create(0.5), engine::FadeOut::create(2.5)));
    if (action == kActionFold) {
        view.foldMark->setVisible(true);
    }
}

void ZentavoBaseLayer::showPayment(int seat, std::int64_t chips) {
    SeatView& view = m_seats[ix(seat)];
    View_User_Ownmoney(seat);
    engine::Node* stack =
        Reset_BetChip_Money(view.betChips, at(m_layout.seats[ix(seat)].chips), chips, kZChips);
    playEffect("sound/chip_send.ogg");
    if (stack == nullptr) {
        return;
    }
    stack->setTag(seat);
    stack->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5, at(kPotPlace)),
        engine::CallFunc::create([this](engine::Node* node) { Callback_ChipMove_Finished(node); })));
}

engine::Node* ZentavoBaseLayer::Reset_BetChip_Money(engine::Node*& stackSlot, Vec2 position,
                                                    std::int64_t amount, int z) {
    if (stackSlot != nullptr) {
        removeChild(stackSlot);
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
        for (std::int64_t i = 0; i < count && chipsOnBase < 400; ++i) {
            if (base == nullptr) {
                auto first = engine::Sprite::createWithSpriteFrameName(denomination.frame);
                first->setPosition(position);
                base = addChild(std::move(first), z);
                continue;
            }
            std::unique_ptr<engine::Sprite> chip;
            if (i == 0 || !frame) {
                chip = engine::Sprite::createWithSpriteFrameName(denomination.frame);
            } else {
                // Further chips of a denomination are a cut of its picture: just the chip's rim.
                auto cut = std::make_shared<engine::SpriteFrame>(*frame);
                cut->rect = engine::Rect(frame->rect.origin.x, frame->rect.origin.y, 24, 25);
                chip = engine::Sprite::createWithSpriteFrame(std::move(cut));
            }
            ++chipsOnBase;
            chip->setPosition(12, 12.5f + 5.0f * static_cast<float>(chipsOnBase));
            base->addChild(std::move(chip));
        }
        amount -= count * denomination.value;
    }
    stackSlot = base;
    return base;
}

void ZentavoBaseLayer::Callback_ChipMove_Finished(engine::Node* stack) {
    m_potText->setString(m_table.m_lTotalBet > 0 ? commaText(m_table.m_lTotalBet) : "");
    stack->runAction(engine::Sequence::create(engine::FadeOut::create(0.5),
                                              engine::CallFunc::create([this](engine::Node* node) {
                                                  for (SeatView& view : m_seats) {
                                                      if (view.betChips == node) {
                                                          view.betChips = nullptr;
                                                      }
                                                      if (view.winChips == node) {
                                                          view.winChips = nullptr;
                                                      }
                                                  }
                                                  node->removeFromParent();
                                                  Callback_FadeOut_Finished();
                                              })));
}

void ZentavoBaseLayer::Callback_FadeOut_Finished() {
    if (m_table.m_nGameState == kStateBlinds) {
        m_table.m_nGameState = kStateHoleDealt;
        m_table.m_nStateTick = 0;
    }
}

void ZentavoBaseLayer::View_Winner(int seat, std::int64_t amount) {
    SeatView& view = m_seats[ix(seat)];
    view.win->setVisible(true);
    view.win->stopAllActions();
    view.win->runAction(engine::RepeatForever::create(engine::Animate::create(m_winAnimation)));
    view.twinkle->setVisible(true);
    view.twinkle->stopAllActions();
    view.twinkle->runAction(engine::RepeatForever::create(engine::Animate::create(m_twinkleAnimation)));
    const float top = view.panel->contentSize().height;
    if (m_table.m_bAllFold == 0) {
        view.madeBadge->setVisible(true);
        view.madeBadge->runAction(blinkForever(0.5, 0.5));
        view.amountBubble->setPositionY(top - 105);
    } else {
        view.amountBubble->setPositionY(top - 70);
    }
    view.amountText->setString("+ " + unitText(amount - feeOn(amount)));
    view.amountBubble->setVisible(true);
    view.amountBubble->stopAllActions();
    view.amountBubble->runAction(blinkForever(0.5, 0.5));

    engine::Node* stack = Reset_BetChip_Money(view.winChips, at(kPotPlace), amount, kZWinChips);
    if (stack != nullptr) {
        stack->setTag(seat);
        stack->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.5, at(m_layout.seats[ix(seat)].chips)),
            engine::CallFunc::create([this](engine::Node* node) { Callback_ChipMove_Finished(node); })));
    }
    if (seat == config().humanSeat) {
        recordPlayerWin(m_table.m_bAllFold != 0 ? 0 : m_table.m_stPokerHand[ix(seat)].cHand);
    }
}

void ZentavoBaseLayer::payFoldWin() {
    int winner = -1;
    for (int seat = 0; seat < config().seatCount && winner < 0; ++seat) {
        if (m_table.m_bEmptySeat[ix(seat)] == 0 && m_table.m_stBetInfo[ix(seat)].nAction != kActionFold) {
            winner = seat;
        }
    }
    if (winner < 0) {
        return;
    }
    for (engine::Sprite* back : m_seats[ix(winner)].backs) {
        back->setVisible(false);
    }
    const std::int64_t pot = m_table.m_lTotalBet;
    const std::int64_t fee = feeOn(pot);
    View_Winner(winner, pot);
    stackOf(m_table, winner) += pot - fee;
    View_User_Ownmoney(winner);
    m_potText->setString("");
    m_table.m_lTotalBet = 0;
    for (int seat = 0; seat < config().seatCount; ++seat) {
        m_table.m_lHandBet[ix(seat)] = 0;
    }
    if (m_services.history != nullptr) {
        m_services.history->collected(winner, pot - fee, HandHistory::Source::Pot);
    }
    HandOutcome outcome;
    outcome.foldWin = true;
    outcome.fees = fee;
    playEffect("sound/chip_add.ogg");
    playEffect("sound/win.ogg");
    historyFinish(pot, fee);
    long long after = 0;
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (m_table.m_bEmptySeat[ix(seat)] == 0) {
            after += stackOf(m_table, seat);
        }
    }
    outcome.chipsBefore = m_chipsBeforeHand;
    outcome.chipsAfter = after;
    outcome.userTimedOut = m_table.m_bUserTimeout != 0;
    fillBonus(outcome);
    ++m_handsSettled;
    if (m_services.handSettled) {
        m_services.handSettled(outcome);
    }
}

void ZentavoBaseLayer::showdown() {
    playEffect("sound/card_flip.ogg");
    const int human = config().humanSeat;
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (m_table.m_bEmptySeat[ix(seat)] != 0 || m_table.m_stBetInfo[ix(seat)].nAction == kActionFold) {
            continue;
        }
        _stPokerHand& hand = m_table.m_stPokerHand[ix(seat)];
        hand.cHand = Get_PokerHands(m_table.m_cPlayerCard[ix(seat)].data(), 7, hand.cCard);
        SeatView& view = m_seats[ix(seat)];
        for (engine::Sprite* back : view.backs) {
            back->setVisible(false);
        }
        const SeatPlaces& places = m_layout.seats[ix(seat)];
        for (int card = 0; card < 2; ++card) {
            engine::Sprite* face = cardFace(card == 0 ? seat : config().seatCount + seat);
            if (face == nullptr) {
                continue;
            }
            face->setVisible(true);
            if (seat != human) {
                face->setPosition(at(card == 0 ? places.reveal1 : places.reveal2));
                face->setScale(0.7f);
            }
        }
        view.handText->setString(std::string(cards::handCategoryLabel(hand.cHand)));
        view.handBubble->setVisible(true);
        if (m_services.history != nullptr) {
            m_services.history->shows(seat, m_table.m_cPlayerCard[ix(seat)][0],
                                      m_table.m_cPlayerCard[ix(seat)][1],
                                      std::string(cards::handCategoryLabel(hand.cHand)).c_str());
        }
    }
    const std::int64_t pot = m_table.m_lTotalBet;
    bool anyoneLeft = false;
    for (int seat = 0; seat < config().seatCount; ++seat) {
        anyoneLeft = anyoneLeft || isInHand(m_table, seat);
    }
    if (anyoneLeft) {
        CalculateWinner(m_table);
    }
    const SettlementResult result = CalculateMoney(m_table);
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (result.credited[ix(seat)] != 0) {
            View_User_Ownmoney(seat);
        }
    }
    m_potText->setString("");
    playEffect("sound/chip_add.ogg");
    playEffect("sound/win.ogg");
    for (int i = 0; i < result.shownCount; ++i) {
        View_Winner(result.shown[ix(i)].seat, result.shown[ix(i)].amount);
    }
    if (m_services.history != nullptr) {
        const bool sidePots = result.awards > 1;
        for (const AwardLine& line : result.lines) {
            HandHistory::Source source = HandHistory::Source::Pot;
            if (line.pot == AwardLine::kUncalled) {
                source = HandHistory::Source::UncalledBet;
            } else if (sidePots) {
                source = line.pot == 0 ? HandHistory::Source::MainPot : HandHistory::Source::SidePot;
            }
            m_services.history->collected(line.seat, line.credited, source, line.pot);
        }
    }
    historyFinish(pot, result.fees);

    HandOutcome outcome;
    outcome.showdown = anyoneLeft;
    outcome.fees = result.fees;
    outcome.lostRemainders = result.lostRemainders;
    outcome.splitPots = result.splitAwards;
    outcome.sidePots = result.awards > 1 ? result.awards - 1 : 0;
    outcome.chipsBefore = m_chipsBeforeHand;
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (m_table.m_bEmptySeat[ix(seat)] == 0) {
            outcome.chipsAfter += stackOf(m_table, seat);
        }
    }
    outcome.userTimedOut = m_table.m_bUserTimeout != 0;
    fillBonus(outcome);
    ++m_handsSettled;
    if (m_services.handSettled) {
        m_services.handSettled(outcome);
    }
}

// ---------------------------------------------------------------------------------------------
// Dealing

void ZentavoBaseLayer::DealerAnimationStart() {
    m_dealer->stopAllActions();
    m_dealer->runAction(
        engine::Sequence::create(engine::Animate::create(m_dealerFirst),
                                 engine::CallFunc::create([this] { Callback_DealerAnimation1Finished(); })));
}

void ZentavoBaseLayer::Callback_DealerAnimation1Finished() {
    const int state = m_table.m_nGameState;
    if (!isDealingState(state)) {
        return;
    }
    Card_Throw_Animation();
    m_dealer->runAction(
        engine::Sequence::create(engine::Animate::create(m_dealerSecond),
                                 engine::CallFunc::create([this] { Callback_DealerAnimation2Finished(); })));
    if (state == kStateHoleDealt) {
        m_table.m_bDealerAniDone = 1;
        m_table.m_bCardAniDone = 1;
    }
}

void ZentavoBaseLayer::Callback_DealerAnimation2Finished() {
    const int state = m_table.m_nGameState;
    if (state == kStateFlopDealt || state == kStateTurnDealt || state == kStateRiverDealt) {
        m_table.m_bDealerAniDone = 1;
    }
}

void ZentavoBaseLayer::Card_Throw_Animation() {
    playEffect(config().dealSound);
    const int seats = config().seatCount;
    const int state = m_table.m_nGameState;
    if (state == kStateHoleDealt) {
        // Empty seats take no card but still pass their place in the deck.
        for (int guard = 0; guard < 2 * seats; ++guard) {
            ++m_table.m_sDealSeat;
            const int target = m_table.m_sDealSeat % seats;
            if (m_table.m_bEmptySeat[ix(target)] != 0) {
                ++m_table.m_nCardIndex;
                continue;
            }
            const int card = m_table.m_sDealSeat - m_table.m_sDealer <= seats ? 0 : 1;
            engine::Sprite* flying = m_seats[ix(target)].flying[ix(card)];
            const SeatPlaces& places = m_layout.seats[ix(target)];
            flying->stopAllActions();
            flying->setPosition(at(kDealerPlace));
            flying->setRotation(120);
            flying->setVisible(true);
            flying->runAction(engine::Sequence::create(
                engine::MoveTo::create(0.25, at(card == 0 ? places.hole1 : places.hole2)),
                engine::CallFunc::create(
                    [this](engine::Node* node) { Callback_BurnningCard_Finished(node); })));
            return;
        }
        return;
    }
    const int boardIndex = state == kStateFlopDealt ? m_table.m_nFlopDealt : state == kStateTurnDealt ? 3 : 4;
    const int boardCards = state == kStateFlopDealt ? 3 : state == kStateTurnDealt ? 4 : 5;
    m_boardFlying->stopAllActions();
    m_boardFlying->setPosition(at(kDealerPlace));
    m_boardFlying->setRotation(120);
    m_boardFlying->setVisible(true);
    std::unique_ptr<engine::Action> move;
    if (state == kStateFlopDealt) {
        move = engine::Spawn::create(engine::MoveTo::create(0.1, at(boardPlace(boardIndex))),
                                     engine::RotateBy::create(0.1, 45));
    } else {
        move = engine::MoveTo::create(0.1, at(boardPlace(boardIndex)));
    }
    m_boardFlying->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.1, at(kDealerPlace)), std::move(move),
        engine::CallFunc::create([this, boardCards] { boardCardLanded(boardCards); })));
}

void ZentavoBaseLayer::Callback_BurnningCard_Finished(engine::Node* card) {
    card->setVisible(false);
    const int seat = card->tag();
    SeatView& view = m_seats[ix(seat)];
    const int which = m_table.m_nHoleLanded < m_table.m_nPlayerCount ? 0 : 1;
    view.backs[ix(which)]->setVisible(true);
    ++m_table.m_nCardIndex;
    ++m_table.m_nHoleLanded;
    if (seat == config().humanSeat) {
        // The player sees his cards as they land.
        view.backs[ix(which)]->setVisible(false);
        if (engine::Sprite* face = cardFace(which == 0 ? seat : config().seatCount + seat)) {
            face->setPosition(
                at(which == 0 ? m_layout.seats[ix(seat)].hole1 : m_layout.seats[ix(seat)].hole2));
            face->setScale(1.0f);
            face->setVisible(true);
        }
    }
}

void ZentavoBaseLayer::boardCardLanded(int boardCards) {
    resetRaiseSlider();
    m_boardFlying->setVisible(false);
    if (engine::Sprite* face = cardFace(m_table.m_nCardIndex)) {
        face->setPosition(m_boardFlying->position());
        face->setScale(0.8f);
        face->setVisible(true);
    }
    Set_Group_AddValue(m_table, boardCards);
    m_table.m_nTurnPlayer = m_table.m_sSmallBlind;
    m_table.m_bCardAniDone = 1;
}

// ---------------------------------------------------------------------------------------------
// Hand history

void ZentavoBaseLayer::historyBeginHand() {
    if (m_services.history == nullptr) {
        return;
    }
    std::vector<HandHistory::SeatEntry> seats;
    for (int seat = 0; seat < config().seatCount; ++seat) {
        if (m_table.m_bEmptySeat[ix(seat)] != 0) {
            continue;
        }
        const bool human = seat == config().humanSeat;
        seats.push_back({seat,
                         human ? std::string("You") : std::string(m_table.m_stOtherInfo[ix(seat)].m_szName),
                         stackOf(m_table, seat)});
    }
    m_services.history->beginHand(m_handNumber, ex_lSmallBlindBet, ex_lBigBlindBet,
                                  engine::currentClock().localDateTime(), config().seatCount,
                                  m_table.m_sDealer, seats);
}

void ZentavoBaseLayer::historyAction(int seat, int action, std::int64_t chips, std::int64_t maxBefore,
                                     std::int64_t betBefore) {
    if (m_services.history == nullptr) {
        return;
    }
    m_services.history->action(seat, action == kActionFold, chips, maxBefore, betBefore,
                               stackOf(m_table, seat) == 0);
}

void ZentavoBaseLayer::historyFinish(std::int64_t pot, std::int64_t fees) {
    if (m_services.history == nullptr) {
        return;
    }
    const std::string text = m_services.history->finishHand(pot, fees);
    if (!m_services.historyFile.empty() && !text.empty() &&
        !HandHistory::appendToFile(m_services.historyFile, text)) {
        engine::logLine("hand history: cannot write " + m_services.historyFile);
    }
}

// ---------------------------------------------------------------------------------------------
// The frame: top bar, stakes box, pause window, back key and touches

std::string ZentavoBaseLayer::stakesLine() const {
    return unitText(ex_lSmallBlindBet) + " / " + unitText(ex_lBigBlindBet);
}

void ZentavoBaseLayer::buildTopBar() {
    auto top = engine::Sprite::create("title/Top.webp");
    top->setPosition(at(360, 118));
    addChild(std::move(top), kZTopBar);

    auto menu = engine::Menu::create();
    auto pause = engine::MenuItemImage::create("ingame/Back00.webp", "ingame/Back01.webp");
    pause->setPosition(at(66, 178));
    menu->addItem(std::move(pause), 0, 0);
    auto stakes = engine::MenuItemImage::create("ingame/UiStakes.webp");
    stakes->setPosition(at(614, 178));
    engine::MenuItemImage* stakesBox = menu->addItem(std::move(stakes), 0, 2);
    auto stakesText = makeLabel(stakesLine(), 22);
    stakesText->setPosition(stakesBox->contentSize().width / 2, stakesBox->contentSize().height / 2);
    m_stakesText = stakesBox->addChild(std::move(stakesText), 1);
    menu->setCallback([this](engine::MenuItemImage* item) { Callback_TopMenu_Touched(item); });
    m_topMenu = addChild(std::move(menu), kZTopBar);
}

void ZentavoBaseLayer::buildPauseWindow() {
    auto window = engine::Sprite::create("pause/Window.webp");
    window->setPosition(at(kPauseX, 0));
    window->setVisible(false);
    m_pauseWindow = addChild(std::move(window), kZTopBar);
    const float w = m_pauseWindow->contentSize().width;
    auto menu = engine::Menu::create();
    const char* pictures[] = {"pause/MainMenu.webp", "pause/OtherTable.webp", "pause/PauseRules.webp",
                              "pause/Continue.webp"};
    for (int tag = 0; tag < 4; ++tag) {
        auto item = engine::MenuItemImage::create(pictures[tag]);
        item->setPosition(w / 2, 350.0f - 90.0f * static_cast<float>(tag));
        menu->addItem(std::move(item), 0, tag);
    }
    menu->setCallback([this](engine::MenuItemImage* item) { Callback_PauseMenu_Touched(item); });
    menu->setEnabled(false);
    m_pauseMenu = m_pauseWindow->addChild(std::move(menu));
}

void ZentavoBaseLayer::Callback_TopMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || m_left) {
        return;
    }
    playEffect("sound/button.ogg");
    if (button->tag() == 0) {
        slidePauseWindow();
    } else if (button->tag() == 2) {
        m_stakesText->setString("STAKES");
        m_stakesText->stopAllActions();
        m_stakesText->runAction(
            engine::Sequence::create(engine::MoveTo::create(1.5, m_stakesText->position()),
                                     engine::CallFunc::create([this] { Callback_Stakes_Finished(); })));
    }
}

void ZentavoBaseLayer::Callback_Stakes_Finished() { m_stakesText->setString(stakesLine()); }

void ZentavoBaseLayer::slidePauseWindow() {
    if (m_bPauseMoving != 0) {
        return;
    }
    m_bPauseMoving = 1;
    m_topMenu->setEnabled(false);
    const Vec2 to = m_bPauseOpen != 0 ? at(kPauseX, 0) : at(kPauseX, kPauseOpenY);
    m_pauseWindow->stopAllActions();
    m_pauseWindow->setVisible(true);
    m_pauseWindow->runAction(
        engine::Sequence::create(engine::MoveTo::create(kPauseSlide, to),
                                 engine::CallFunc::create([this] { Callback_PauseMenu_Finished(); })));
}

void ZentavoBaseLayer::Callback_PauseMenu_Finished() {
    m_topMenu->setEnabled(true);
    m_bPauseMoving = 0;
    m_bPauseOpen = m_bPauseOpen != 0 ? 0 : 1;
    m_pauseMenu->setEnabled(m_bPauseOpen != 0);
    // The top bar's upper band lets the sky through: a closed window is put away, not just covered.
    m_pauseWindow->setVisible(m_bPauseOpen != 0);
}

void ZentavoBaseLayer::Callback_PauseMenu_Touched(engine::MenuItemImage* button) {
    if (button == nullptr || m_left) {
        return;
    }
    choosePause(button->tag());
}

void ZentavoBaseLayer::choosePause(int tag) {
    playEffect("sound/button.ogg");
    switch (tag) {
        case 0:
            if (ex_cInfo[kInfoRatingStage] != 0) {
                doFullAdOn();
            }
            Pre_ReplaceScene(false);
            scheduleOnce([this](float dt) { Callback_ReplaceTimer(dt); }, 0.4f, "replace");
            break;
        case 1:
            Pre_ReplaceScene(true);
            leaveTable(TableExit::OtherTable);
            break;
        case 2:
            doHoldemRules(rulePageForLanguage(ex_cLanguage));
            break;
        case 3:
            m_bPauseOpen = 0;
            m_pauseMenu->setEnabled(false);
            m_pauseWindow->stopAllActions();
            m_pauseWindow->runAction(engine::Sequence::create(
                engine::MoveTo::create(kPauseSlide, at(kPauseX, 0)), engine::Hide::create()));
            break;
        default:
            break;
    }
}

void ZentavoBaseLayer::Callback_ReplaceTimer(float) { leaveTable(TableExit::Lobby); }

bool ZentavoBaseLayer::onFrameTouchBegan(const engine::Touch& touch) {
    if (ex_cPopupType != 0 || m_table.m_nGameState == kStateSearching || m_left) {
        return false;
    }
    // Measured from the visible area's bottom-left corner.
    const engine::Director* director = engine::Director::current();
    const Vec2 origin = director != nullptr ? director->visibleOrigin() : Vec2{};
    const float x = touch.location.x - origin.x;
    const float y = touch.location.y - origin.y;
    if (x >= 234 && x <= 470 && y >= 1070 && y <= 1150) {
        m_hint->stopAllActions();
        m_hint->setVisible(true);
        m_hint->setOpacity(0);
        m_hint->runAction(
            engine::Sequence::create(engine::FadeIn::create(0.5), engine::FadeOut::create(2.5)));
    }
    if (m_bPauseOpen == 0) {
        return true;
    }
    const bool insideWindow = x >= 0 && x <= 300 && y >= 693 && y <= 1052;
    if (!insideWindow) {
        choosePause(3);
    }
    return true;
}

void ZentavoBaseLayer::onFrameKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || m_left || m_table.m_nGameState == kStateSearching) {
        return;
    }
    slidePauseWindow();
}

// ---------------------------------------------------------------------------------------------
// The lucky mini-game

void ZentavoBaseLayer::fillBonus(HandOutcome& outcome) {
    m_handOpen = false;
    outcome.bonus = m_bonusThisHand;
    outcome.miniGames = m_miniGamesUnreported;
    outcome.miniGamePrizes = m_bonusUnreported;
    m_bonusThisHand = 0;
    m_miniGamesUnreported = 0;
    m_bonusUnreported = 0;
}

void ZentavoBaseLayer::buildMachine() {
    auto machine = engine::Sprite::create("ingame/minigame/MiniGame.webp");
    machine->setPosition(at(kMachineX, kMachineY));
    addChild(std::move(machine), kZMachine);

    // The reel strip: cells one stop apart, enough copies of the 17 symbols that the window always
    // shows a symbol between the wind-up above stop 0 and the wrap below stop 16. A spacer at the
    // strip's top puts the cell of each stop in the middle of the window.
    const float centre = kReelWindowHeight / 2;
    const float spacing = lucky::kStopSpacing;
    const float reach = centre + spacing / 2 - lucky::kFirstStopY;  // spacer + q x spacing
    const int q = static_cast<int>(std::ceil(reach / spacing));
    const float spacer = static_cast<float>(q) * spacing - reach;
    const int cells = q + 20;
    for (int r = 0; r < lucky::kReels; ++r) {
        const float x = kMachineX + kReelSpacing * static_cast<float>(r - 1);
        auto reel = SlotListView::create(lucky::kStops);
        reel->setContentSize({kReelItemWidth, kReelWindowHeight});
        reel->setTouchEnabled(false);
        reel->SetDelayTime(1.0f);
        (void)reel->SetWheelSpeed(18.0f);
        reel->SetRefreshBottomPos(lucky::kRefreshBottomY);
        for (int k = 0; k < lucky::kStops; ++k) {
            (void)reel->SetStopPos(k, lucky::stopY(k));
        }
        if (spacer > 0.0f) {
            auto gap = engine::Node::create();
            gap->setContentSize({kReelItemWidth, spacer});
            reel->addChild(std::move(gap));
        }
        for (int cell = 0; cell < cells; ++cell) {
            const int stop = (((cells - q - cell) % lucky::kStops) + lucky::kStops) % lucky::kStops;
            const int symbol = lucky::kSymbols[ix(r)][ix(stop)];
            auto item = engine::Node::create();
            item->setContentSize({kReelItemWidth, spacing});
            auto picture = engine::Sprite::create("ingame/minigame/MiniGameObject0" +
                                                  std::to_string(symbol - 1) + ".webp");
            picture->setPosition(kReelItemWidth / 2, spacing / 2);
            item->addChild(std::move(picture));
            reel->addChild(std::move(item));
        }
        (void)reel->SetNumberPos(0);
        reel->addEventListener([this](SlotListView* stopped) { Callback_SlotRollong_Done(stopped->tag()); });
        const Vec2 place = at(x, kMachineY + 4);
        reel->setPosition(place.x - kReelItemWidth / 2, place.y - centre);
        m_reels[ix(r)] = addChild(std::move(reel), kZMachine, r);
        auto shadow = engine::Sprite::create("ingame/minigame/MiniGameShadow.webp");
        shadow->setPosition(place);
        addChild(std::move(shadow), kZMachine + 1);
    }

    for (int frame = 0; frame < 2; ++frame) {
        auto light = engine::Sprite::create(frame == 0 ? "ingame/minigame/MiniGame00.webp"
                                                       : "ingame/minigame/MiniGame01.webp");
        light->setPosition(at(kMachineX, kMachineY));
        light->setVisible(false);
        m_lights[ix(frame)] = addChild(std::move(light), kZMachine + 2);
        auto sign = engine::Sprite::create(frame == 0 ? "ingame/minigame/Bonus00.webp"
                                                      : "ingame/minigame/Bonus01.webp");
        sign->setPosition(at(kMachineX, kMachineY - 66));
        sign->setVisible(false);
        m_bonusSigns[ix(frame)] = addChild(std::move(sign), kZMachine + 3);
    }

    auto lever = engine::Sprite::create("ingame/minigame/MiniGameStick00.webp");
    lever->setPosition(at(kMachineX + 142, kMachineY - 8));
    m_lever = addChild(std::move(lever), kZMachine);
    m_leverAnimation =
        engine::makeAnimation({"ingame/minigame/MiniGameStick00.webp", "ingame/minigame/MiniGameStick01.webp",
                               "ingame/minigame/MiniGameStick02.webp"},
                              0.12f, true);
    m_sparkleAnimation = animation("ingame/npc/Twinkle", 0, 9, 0.1f);

    for (int lamp = 0; lamp < lucky::kLamps; ++lamp) {
        const Place place{kMachineX - 90 + 30.0f * static_cast<float>(lamp), kMachineY + 58};
        auto unlit = engine::Sprite::create("ingame/minigame/MiniGameSpot00.webp");
        unlit->setPosition(at(place));
        m_lampsUnlit[ix(lamp)] = addChild(std::move(unlit), kZMachine + 1);
        auto lit = engine::Sprite::create("ingame/minigame/MiniGameSpot01.webp");
        lit->setPosition(at(place));
        lit->setVisible(false);
        m_lampsLit[ix(lamp)] = addChild(std::move(lit), kZMachine + 2);
    }

    auto bigChip = engine::Sprite::create("ingame/minigame/Chip.webp");
    bigChip->setPosition(at(kMachineX - 90, 262));
    bigChip->setVisible(false);
    m_bigChip = addChild(std::move(bigChip), kZBonusChips);
    auto prize = makeLabel("", 22);
    prize->setTextColor({255, 230, 90, 255});
    prize->setAnchorPoint({0.0f, 0.5f});
    prize->setPosition(at(kMachineX - 52, 262));
    prize->setVisible(false);
    m_prizeText = addChild(std::move(prize), kZBonusChips);
    for (int chip = 0; chip < 5; ++chip) {
        auto flying = engine::Sprite::create("ingame/minigame/Chip.webp");
        flying->setPosition(at(360 - 80, 230));
        flying->setVisible(false);
        m_flyingChips[ix(chip)] = addChild(std::move(flying), kZBonusChips + 1, chip);
    }
    auto sparkle = engine::Sprite::create("ingame/npc/Twinkle00.webp");
    // The prize lands on the player's own seat, wherever the table puts it.
    sparkle->setPosition(at(m_layout.seats[ix(config().humanSeat)].panel));
    sparkle->setVisible(false);
    m_sparkle = addChild(std::move(sparkle), kZBonusChips + 2);

    auto hint = engine::Label::createWithSystemFont(languageMessage(kMessageLuckyEverySeven), "Arial", 24);
    hint->enableOutline({0, 0, 0, 255}, 2.0f);
    hint->setMaxLineWidth(600);
    hint->setPosition(at(360, 690));
    hint->setVisible(false);
    m_hint = addChild(std::move(hint), kZHint);
}

void ZentavoBaseLayer::countHand() {
    if (m_table.m_bUserTimeout != 0) {
        return;  // a hand the player's clock ran out in does not count
    }
    ++m_nMiniGameCount;
    if (m_nMiniGameCount == lucky::kLamps) {
        m_nMiniGameCount = 0;
        for (int lamp = 0; lamp < lucky::kLamps; ++lamp) {
            m_lampsUnlit[ix(lamp)]->setVisible(true);
            m_lampsLit[ix(lamp)]->stopActionByTag(kTagLampBlink);
            m_lampsLit[ix(lamp)]->setVisible(false);
        }
        m_lever->stopAllActions();
        if (!m_leverAnimation) {
            return;  // the table is being left
        }
        m_lever->runAction(engine::Sequence::create(
            engine::Animate::create(m_leverAnimation),
            engine::CallFunc::create([this] { Callback_StickAnimationFinished(); })));
        return;
    }
    engine::Sprite* lamp = m_lampsLit[ix(m_nMiniGameCount - 1)];
    lamp->setVisible(true);
    lamp->stopActionByTag(kTagLampBlink);
    auto blink = engine::Blink::create(2.0, 5);
    blink->setTag(kTagLampBlink);
    lamp->runAction(std::move(blink));
}

void ZentavoBaseLayer::Callback_StickAnimationFinished() {
    m_rand.reseedFromClock();
    const int r = m_rand.rand() % 10;
    const std::array<int, lucky::kReels> stops = lucky::stopsForDraw(r);
    for (int reel = 0; reel < lucky::kReels; ++reel) {
        m_nSlotNumber[ix(reel)] = stops[ix(reel)];
        m_bSlotStop[ix(reel)] = 0;
    }
    m_nMiniGameState = 1;
    m_nMiniGameTick = 0;
}

void ZentavoBaseLayer::Callback_MiniGame_Timer(float) {
    const int t = m_nMiniGameTick;
    const int next = ++m_nMiniGameTick;
    if (m_nMiniGameState == 2) {
        playEffect("sound/slot_spin.ogg");
    }
    if (m_nMiniGameState == 1) {
        if (t == 1 || t == 3 || t == 5) {
            playEffect("sound/slot_spin.ogg");
        }
        const int reel = next == 1 ? 0 : next == 3 ? 1 : next == 5 ? 2 : -1;
        if (reel >= 0) {
            if (reel == 2) {
                m_nMiniGameState = 2;
            }
            if (!m_reels[ix(reel)]->SetSlotNumber(m_nSlotNumber[ix(reel)])) {
                Callback_SlotRollong_Done(reel);  // a stop the reel does not have: it stays where it is
            }
        }
    }
    if (m_nMiniGameState == 1 || m_nMiniGameState == 2) {
        const bool odd = next % 2 == 1;
        m_lights[1]->setVisible(odd);
        m_lights[0]->setVisible(!odd);
        m_bonusSigns[0]->setVisible(odd);
        m_bonusSigns[1]->setVisible(!odd);
    } else if (m_nMiniGameState == 3) {
        const bool odd = next % 2 == 1;
        m_lights[0]->setVisible(!odd);
        m_lights[1]->setVisible(odd);
        m_bonusSigns[0]->setVisible(false);
        m_bonusSigns[1]->setVisible(false);
        m_bigChip->setVisible(true);
        m_prizeText->setVisible(true);
        sendBonusChips();
        MiniGame_Init();
    }
}

void ZentavoBaseLayer::sendBonusChips() {
    for (int chip = 0; chip < 5; ++chip) {
        engine::Sprite* flying = m_flyingChips[ix(chip)];
        flying->stopAllActions();
        flying->setVisible(true);
        flying->setScale(1.0f);
        flying->setPosition(at(360 - 80, 230));
        const double time = 0.2 + 0.1 * chip;
        flying->runAction(engine::Sequence::create(
            engine::MoveTo::create(time, at(m_layout.seats[ix(config().humanSeat)].panel)),
            engine::CallFunc::create([this](engine::Node* node) { Callback_BonusChipMove_Finished(node); })));
        flying->runAction(engine::ScaleTo::create(0.5, 0.5f));
    }
}

void ZentavoBaseLayer::Callback_SlotRollong_Done(int reel) {
    if (reel < 0 || reel >= lucky::kReels) {
        return;
    }
    m_bSlotStop[ix(reel)] = 1;
    for (std::int8_t stopped : m_bSlotStop) {
        if (stopped == 0) {
            return;
        }
    }
    stopEffect();
    MiniGame_Result();
    m_nMiniGameState = 3;
    m_nMiniGameTick = 0;
}

void ZentavoBaseLayer::MiniGame_Result() {
    playEffect("sound/slot_result.ogg");
    const int symbol = lucky::lineSymbol(m_nSlotNumber);
    if (symbol != 0) {
        m_nMiniGameWin = symbol;
    }
    const std::int64_t prize = lucky::prizeMultiple(m_nMiniGameWin) * ex_lSmallBlindBet;
    // The bonus goes to the table stack; the bankroll only sees it when the player leaves.
    ex_lMyInGameMoney += prize;
    View_User_Ownmoney(config().humanSeat);
    ++m_miniGamesPlayed;
    ++m_miniGamesUnreported;
    m_bonusUnreported += prize;
    if (m_handOpen) {
        m_bonusThisHand += prize;
    }
    char text[32];
    Set_Bonus_Money(prize, text);
    m_prizeText->setString(text);
}

void ZentavoBaseLayer::Set_Bonus_Money(std::int64_t amount, char* text) {
    constexpr std::int64_t kMostShown = 999999999999999;
    std::snprintf(text, 32, "+%lld", static_cast<long long>(amount < kMostShown ? amount : kMostShown));
}

void ZentavoBaseLayer::MiniGame_Init() {
    m_bSlotStop = {0, 0, 0};
    m_nSlotNumber = {lucky::kIdleSlot, lucky::kIdleSlot, lucky::kIdleSlot};
    m_nMiniGameState = 0;
    m_nMiniGameTick = 0;
    m_nMiniGameWin = 0;
    for (engine::Sprite* dot : m_searchDots) {
        dot->setVisible(false);
    }
}

void ZentavoBaseLayer::Callback_BonusChipMove_Finished(engine::Node* chip) {
    chip->setVisible(false);
    chip->setScale(1.0f);
    chip->setPosition(at(360 - 80, 230));
    if (chip->tag() == 3 && m_sparkleAnimation) {  // released once the player leaves
        m_sparkle->setVisible(true);
        m_sparkle->stopAllActions();
        m_sparkle->runAction(
            engine::Sequence::create(engine::Animate::create(m_sparkleAnimation),
                                     engine::CallFunc::create([this] { Callback_BonusTwinkle_Finished(); })));
    }
}

void ZentavoBaseLayer::Callback_BonusTwinkle_Finished() {
    for (engine::Sprite* light : m_lights) {
        light->setVisible(false);
    }
    for (engine::Sprite* sign : m_bonusSigns) {
        sign->setVisible(false);
    }
    m_bigChip->setVisible(false);
    m_prizeText->setVisible(false);
    m_sparkle->setVisible(false);
}
