#include <sstream>
#include <string>

#include "Draw.h"
#include "Groups.h"

namespace assetgen {

namespace {

// The font that covers each script; Latin and Cyrillic use Liberation Sans.
std::string familyFor(const std::string& code) {
    const std::string family = scriptFamily(code);
    return family.empty() ? "Liberation Sans" : family;
}

Canvas countdownText(const std::string& s, const std::string& family) {
    Canvas c(520, 64);
    draw::TextStyle t;
    t.family = family;
    t.size = 34;
    t.color = hex(0xfff2d0);
    t.outlineWidth = 2.5;
    t.outline = hex(0x1a0a00);
    t.shadowOffset = 2;
    draw::text(c.cr(), s, 260, 32, t, 500);
    return c;
}

}  // namespace

void generateTexts(AssetWriter& out) {
    std::istringstream in(out.readData("texts/countdown.txt"));
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            out.fail("texts/countdown.txt: a line without a tab: " + line);
            continue;
        }
        const std::string code = line.substr(0, tab);
        (void)out.picture("ingame/countdown/text_" + code + ".webp",
                          countdownText(line.substr(tab + 1), familyFor(code)));
        ++count;
    }
    if (count != 16) out.fail("texts/countdown.txt must hold 16 languages, has " + std::to_string(count));
}

}  // namespace assetgen
