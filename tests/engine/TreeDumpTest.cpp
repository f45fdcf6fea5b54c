#include <gtest/gtest.h>
#include <json/json.h>

#include "EngineTestScene.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TreeDump.h"

using namespace engine;

namespace {

Json::Value parse(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    return root;
}

}  // namespace

TEST(TreeDump, NodesCarryTheirTopLeftPositionsSizesAndKindFields) {
    Director director;
    auto layer = std::make_unique<Layer>();
    Sprite* sprite = layer->addChild(Sprite::create("title/missing.webp"), 0, 7);
    sprite->setContentSize({100, 40});
    sprite->setPosition(200, 1000);  // anchor at the centre
    sprite->setScale(2.0f);
    sprite->setName("logo");
    Label* label = layer->addChild(Label::createWithSystemFont("STAKES", "Arial", 20));
    label->setVisible(false);
    Menu* menu = layer->addChild(Menu::create());
    MenuItemImage* item = menu->addItem(MenuItemImage::create("ingame/Back00.webp"), 0, 0);
    item->setEnabled(false);
    item->setOpacity(128);
    director.runScene(Scene::createWith(std::move(layer)));

    const Json::Value root = parse(treeDumpJson(director));
    EXPECT_EQ(root["scene"].asString(), "Layer");
    const Json::Value& scene = root["root"];
    EXPECT_EQ(scene["type"].asString(), "Scene");
    ASSERT_EQ(scene["children"].size(), 1u);
    const Json::Value& kids = scene["children"][0]["children"];
    ASSERT_EQ(kids.size(), 3u);

    const Json::Value& s = kids[0];
    EXPECT_EQ(s["type"].asString(), "Sprite");
    EXPECT_EQ(s["tag"].asInt(), 7);
    EXPECT_EQ(s["name"].asString(), "logo");
    EXPECT_EQ(s["image"].asString(), "title/missing.webp");
    EXPECT_DOUBLE_EQ(s["x"].asDouble(), 200.0);
    EXPECT_DOUBLE_EQ(s["y"].asDouble(), 280.0) << "y counts down from the top of the visible area";
    EXPECT_DOUBLE_EQ(s["w"].asDouble(), 200.0) << "sizes are as drawn, scale included";
    EXPECT_DOUBLE_EQ(s["h"].asDouble(), 80.0);
    EXPECT_TRUE(s["visible"].asBool());
    EXPECT_EQ(s["opacity"].asInt(), 255);
    EXPECT_TRUE(s["children"].isArray());

    const Json::Value& l = kids[1];
    EXPECT_EQ(l["type"].asString(), "Label");
    EXPECT_EQ(l["text"].asString(), "STAKES");
    EXPECT_FALSE(l["visible"].asBool());
    EXPECT_FALSE(l.isMember("name")) << "name only when set";
    EXPECT_FALSE(l.isMember("image"));

    const Json::Value& m = kids[2];
    EXPECT_EQ(m["type"].asString(), "Menu");
    const Json::Value& i = m["children"][0];
    EXPECT_EQ(i["type"].asString(), "MenuItemImage");
    EXPECT_EQ(i["image"].asString(), "ingame/Back00.webp");
    EXPECT_FALSE(i["enabled"].asBool());
    EXPECT_EQ(i["opacity"].asInt(), 128);
    EXPECT_FALSE(m.isMember("enabled")) << "enabled belongs to menu items";
}
