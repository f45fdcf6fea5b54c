#pragma once

#include <string>

namespace engine {

class Director;
class Node;

// The running scene as JSON: {"scene": screen class, "root": node}; each node has "type", "tag",
// "name" (when set), "visible", "x", "y" (its anchor point on screen, from the top-left of the
// visible area), "w", "h" (its size on screen), "opacity", "image" (sprites and buttons), "text"
// (labels), "enabled" (menu items) and "children".
[[nodiscard]] std::string treeDumpJson(const Director& director);
[[nodiscard]] bool writeTreeDump(const Director& director, const std::string& path);

}  // namespace engine
