/*
 * Checks node geometry, child order, opacity and drawing. The transform test sends points to world
 * space and back through a rotated parent and a scaled child; the others check how z, visibility
 * and the parent's opacity decide what is drawn, in which order and how strongly.
 */
#include <gtest/gtest.h>

#include "EngineTestScene.h"
#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Rotation goes through floating-point trigonometry, so points are compared with a tolerance.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

}  // namespace

TEST(Node, TransformsHonourAnchorScaleAndClockwiseRotation) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setRotation(90.0f);  // clockwise: the parent's x axis now points down the screen
    Node* child = parent->addChild(Node::create());
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setScale(2.0f);
    child->setPosition(10, 0);
    // The child's centre sits 10 units along the parent's x axis: straight down from (100, 200).
    expectNear(child->convertToWorldSpace({20, 10}), {100, 190});
    // Its right edge's centre is 40 more units along that axis.
    expectNear(child->convertToWorldSpace({40, 10}), {100, 150});
    expectNear(child->convertToNodeSpace({100, 150}), {40, 10});
    // The point lies exactly on the box's right edge, local x 40 of width 40, and still counts as
    // a hit.
    EXPECT_TRUE(child->hitTest({100, 150}));
    // The point is 30 to the right of the centre, while the box reaches 20: height 20 * scale 2 /
    // 2.
    EXPECT_FALSE(child->hitTest({130, 190})) << "a rotated box is 40 wide across the screen, not 80";
    const Rect box = child->worldBoundingBox();
    // Scaling makes the box 80 x 40, and the quarter turn swaps its sides.
    EXPECT_NEAR(box.size.width, 40.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 80.0f, 1e-3f);
}

TEST(Node, EqualZKeepsTheOrderOfAddingAndOpacityCascades) {
    auto root = Node::create();
    // The arguments after the node are z and tag. Adding b before a shows that z outranks the
    // order of adding.
    Node* b = root->addChild(Node::create(), 1, 2);
    Node* a = root->addChild(Node::create(), 0, 1);
    Node* c = root->addChild(Node::create(), 1, 3);
    const auto& kids = root->children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0].get(), a);
    EXPECT_EQ(kids[1].get(), b);
    EXPECT_EQ(kids[2].get(), c);
    root->setOpacity(128);
    b->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, stored as 64.
    EXPECT_EQ(b->displayedOpacity(), 64);
    root->setCascadeOpacity(false);
    EXPECT_EQ(b->displayedOpacity(), 128);
    EXPECT_EQ(root->childByTag(3), c);
}

TEST(Node, DrawingSkipsHiddenBranchesAndDrawsNegativeZFirst) {
    EngineTestScene t;
    auto texture = Texture::white();
    Sprite* front = t.scene()->addChild(Sprite::createWithTexture(texture), 1);
    Sprite* back = t.scene()->addChild(Sprite::createWithTexture(texture), -1);
    Node* hidden = t.scene()->addChild(Node::create());
    hidden->addChild(Sprite::createWithTexture(texture));
    hidden->setVisible(false);
    front->setPosition(10, 10);
    back->setPosition(20, 20);
    DrawList list;
    t.director().buildDrawList(list);
    ASSERT_EQ(list.vertices().size(), 8u) << "two quads: the hidden branch draws nothing";
    // The quad's first corner lies half a unit left of the sprite's position, so x 20 gives 19.5
    // and x 10 gives 9.5 below.
    EXPECT_NEAR(list.vertices()[0].position.x, 19.5f, 1e-3f) << "the z -1 sprite comes first";
    EXPECT_NEAR(list.vertices()[4].position.x, 9.5f, 1e-3f);
}
