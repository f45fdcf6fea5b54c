#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "PopupHost.h"
#include "app/HostEvents.h"
#include "app/PlayerState.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "screens/EventPopup.h"
#include "screens/ShopPanel.h"
#include "screens/ShopPopup.h"

namespace {

using Captions = std::array<std::string, 6>;  // the five rows, then the offer

class ShopPopups : public testsupport::PopupHostFixture {
protected:
    ShopPopup* openShop() {
        ShopPopup* shown = host->open(ShopPopup::create(host));
        frames(1);
        return shown;
    }
    EventPopup* openOffer() {
        EventPopup* shown = host->open(EventPopup::create(host));
        frames(1);
        return shown;
    }
    // What the shop's five price labels and the offer's price label say.
    Captions captions() {
        Captions out;
        ShopPopup* shop = openShop();
        for (int i = 0; i < kShopRows; ++i) {
            out[static_cast<std::size_t>(i)] =
                shop->panel().priceLabels[static_cast<std::size_t>(i)]->string();
        }
        host->removeChild(shop);
        EventPopup* offer = openOffer();
        out[5] = offer->priceLabel()->string();
        host->removeChild(offer);
        host->held = nullptr;
        frames(1);
        return out;
    }
    static void fillSlot(int slot, const std::string& bytes) {
        std::memset(ex_szChargeMoney[slot], 0, sizeof ex_szChargeMoney[slot]);
        std::memcpy(ex_szChargeMoney[slot], bytes.data(),
                    std::min(bytes.size(), sizeof ex_szChargeMoney[slot]));
    }
};

const std::string kBuy = "BUY";
const std::string kWon = "\xE2\x82\xA9";  // the won sign, three bytes of UTF-8

// Price lists as the host sends them, read by the game's own parser, and what every label says.
struct PriceListCase {
    const char* name;
    bool sent;  // false: the host never sent a list
    std::string list;
    Captions shown;
};

TEST_F(ShopPopups, PriceLabelsShowTheHostsPricesAndBuyWhereAPriceIsUnsound) {
    const std::string fifteen = "$1,234,567.8901";                // 15 bytes: fits a slot
    const std::string sixteen = "$12,345,678.9012";               // 16 bytes: one too many
    const std::string cut = "12,345,678,90" + kWon.substr(0, 2);  // 15 bytes ending inside a character
    const PriceListCase cases[] = {
        {"no list yet", false, "", {kBuy, kBuy, kBuy, kBuy, kBuy, kBuy}},
        {"six prices",
         true,
         "$0.99|$4.99|$9.99|$19.99|$49.99|$2.99",
         {"$0.99", "$4.99", "$9.99", "$19.99", "$49.99", "$2.99"}},
        {"the sandbox store",
         true,
         "Free|Free|Free|Free|Free|Free",
         {"Free", "Free", "Free", "Free", "Free", "Free"}},
        {"an empty list", true, "", {kBuy, kBuy, kBuy, kBuy, kBuy, kBuy}},
        {"no separator at all: one price, the offer's, and no prices known",
         true,
         "$0.99",
         {kBuy, kBuy, kBuy, kBuy, kBuy, kBuy}},
        {"three prices: rows 0 and 1 and the offer", true, "$1|$2|$3", {"$1", "$2", kBuy, kBuy, kBuy, "$3"}},
        {"an empty first price: no prices known",
         true,
         "|$2|$3|$4|$5|$6",
         {kBuy, kBuy, kBuy, kBuy, kBuy, kBuy}},
        {"an empty price in the middle", true, "$1||$3|$4|$5|$6", {"$1", kBuy, "$3", "$4", "$5", "$6"}},
        {"15 and 16 characters",
         true,
         "$1|" + fifteen + "|" + sixteen + "|$4|$5|$6",
         {"$1", fifteen, kBuy, "$4", "$5", "$6"}},
        {"UTF-8 whole, and cut inside a character",
         true,
         "1,100" + kWon + "|" + cut + "|$3|$4|$5|" + kWon + "9,900",
         {"1,100" + kWon, kBuy, "$3", "$4", "$5", kWon + "9,900"}},
    };
    for (const PriceListCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(ex_szChargeMoney, 0, sizeof ex_szChargeMoney);
        if (c.sent) {
            setChargePrices(c.list.c_str());
        }
        EXPECT_EQ(captions(), c.shown);
    }
}

// Slots filled by hand, as nothing but the parser should: the labels still never read past a slot.
TEST_F(ShopPopups, PriceLabelsNeverReadPastTheirSlotNorShowBrokenText) {
    struct Case {
        const char* name;
        int slot;
        std::string bytes;  // the first 16 go into the slot, unterminated when 16 or more
        std::string shown;  // what that slot's label says
    };
    const Case cases[] = {
        {"a slot of 16 bytes and no terminator", 2, "ABCDEFGHIJKLMNOP", kBuy},
        {"a lone continuation byte", 3,
         "\x80"
         "12",
         kBuy},
        {"an overlong slash", 3, "\xC0\xAF", kBuy},
        {"a surrogate", 4, "\xED\xA0\x80", kBuy},
        {"beyond U+10FFFF", 4, "\xF4\x90\x80\x80", kBuy},
        {"a four-byte character, whole", 4,
         "\xF0\x9F\x92\xB0"
         "5",
         "\xF0\x9F\x92\xB0"
         "5"},
        {"an unterminated offer slot", 5, std::string(16, '9'), kBuy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setChargePrices("r0|r1|r2|r3|r4|r5");
        fillSlot(c.slot, c.bytes);
        Captions expected = {"r0", "r1", "r2", "r3", "r4", "r5"};
        expected[static_cast<std::size_t>(c.slot)] = c.shown;
        EXPECT_EQ(captions(), expected);
    }
    // Slot 0 itself unsound: no prices are known, so nothing shows a price.
    setChargePrices("r0|r1|r2|r3|r4|r5");
    fillSlot(0, std::string(16, 'x'));
    EXPECT_EQ(captions(), (Captions{kBuy, kBuy, kBuy, kBuy, kBuy, kBuy}));
}

TEST_F(ShopPopups, ShopBuyAsksTheHostForItsRowsPackAndReports) {
    for (int row = 0; row < kShopRows; ++row) {
        SCOPED_TRACE(row);
        host->reports.clear();
        hostCalls.clear();
        ShopPopup* shop = openShop();
        audio.clear();
        tap(shop->panel().buyButtons[static_cast<std::size_t>(row)]);
        const auto charges = hostCalls.callsNamed("doCharge");
        ASSERT_EQ(charges.size(), 1u);
        EXPECT_EQ(std::get<std::int32_t>(charges[0].arguments.at(0)), row);
        EXPECT_EQ(host->reports, std::vector<std::string>{"ShopBuyMoney"});
        EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{"sound/button.ogg"});
        EXPECT_EQ(host->held, nullptr);
    }
}

TEST_F(ShopPopups, ShopCloseReportsAndBuysNothing) {
    audio.clear();
    ShopPopup* shop = openShop();
    EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{"sound/popup.ogg"});
    tap(shop->panel().closeButton);
    EXPECT_EQ(host->reports, std::vector<std::string>{"ShopPopupClose"});
    EXPECT_TRUE(hostCalls.callsNamed("doCharge").empty());
    EXPECT_TRUE(host->ownMenu->isEnabled());
}

TEST_F(ShopPopups, OfferBuySellsPackFiveAndCloseSellsNothing) {
    struct Case {
        const char* name;
        bool buy;
        const char* report;
        std::size_t charges;
    };
    const Case cases[] = {{"Buy", true, "EventBuyMoney", 1}, {"Close", false, "EventPopupClose", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->reports.clear();
        hostCalls.clear();
        EventPopup* offer = openOffer();
        tap(c.buy ? offer->buyButton() : offer->closeButton());
        const auto charges = hostCalls.callsNamed("doCharge");
        ASSERT_EQ(charges.size(), c.charges);
        if (c.buy) {
            EXPECT_EQ(std::get<std::int32_t>(charges[0].arguments.at(0)), 5);
        }
        EXPECT_EQ(host->reports, std::vector<std::string>{c.report});
        EXPECT_EQ(host->held, nullptr);
    }
}

TEST_F(ShopPopups, OfferSaysMessageZeroInYellowOnItsPanel) {
    EventPopup* offer = openOffer();
    EXPECT_EQ(offer->message()->string(), "Buy chips in special price!");
    EXPECT_EQ(offer->message()->parent(), offer->panel());
    EXPECT_EQ(offer->message()->textColor(), (engine::Color4B{255, 255, 0, 255}));
    // The price lies on the Buy button.
    EXPECT_EQ(centreOf(offer->priceLabel()).x, centreOf(offer->buyButton()).x);
    EXPECT_NEAR(centreOf(offer->priceLabel()).y, centreOf(offer->buyButton()).y, 1.0f);
}

}  // namespace
