#include "engine/TreeDump.h"

#include <json/json.h>

#include <cmath>
#include <cstdint>
#include <span>

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

// Hundredths are plenty for positions and keep dumps stable across compilers.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

Json::Value dumpNode(const Node& node, const Director& director) {
    Json::Value out(Json::objectValue);
    out["type"] = node.typeName();
    out["tag"] = node.tag();
    if (!node.name().empty()) out["name"] = node.name();
    out["visible"] = node.isVisible();
    const Size size = node.contentSize();
    const Vec2 anchor =
        node.convertToWorldSpace({node.anchorPoint().x * size.width, node.anchorPoint().y * size.height});
    const Vec2 origin = director.visibleOrigin();
    const float top = origin.y + director.visibleSize().height;
    out["x"] = rounded(anchor.x - origin.x);
    out["y"] = rounded(top - anchor.y);
    const Rect box = node.worldBoundingBox();
    out["w"] = rounded(box.size.width);
    out["h"] = rounded(box.size.height);
    out["opacity"] = node.opacity();
    if (const auto* item = dynamic_cast<const MenuItemImage*>(&node)) {
        out["image"] = item->normalImage();
        out["enabled"] = item->isEnabled();
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        out["image"] = sprite->imageName();
    }
    if (const auto* label = dynamic_cast<const Label*>(&node)) out["text"] = label->string();
    Json::Value children(Json::arrayValue);
    for (const auto& child : node.children()) children.append(dumpNode(*child, director));
    out["children"] = children;
    return out;
}

}  // namespace

std::string treeDumpJson(const Director& director) {
    Json::Value root(Json::objectValue);
    const Scene* scene = director.runningScene();
    root["scene"] = scene ? scene->screenName() : "";
    root["root"] = scene ? dumpNode(*scene, director) : Json::Value(Json::nullValue);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    return Json::writeString(builder, root) + "\n";
}

bool writeTreeDump(const Director& director, const std::string& path) {
    const std::string text = treeDumpJson(director);
    return writeFileAtomically(path,
                               std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
