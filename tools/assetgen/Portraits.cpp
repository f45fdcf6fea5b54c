#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "Draw.h"
#include "Face.h"
#include "Groups.h"
#include "Rng.h"

namespace assetgen {

namespace {

constexpr int kSize = 64;

const std::array<std::uint32_t, 8> kSkins = {0xffdcc0, 0xf3c39c, 0xe0a878, 0xc98a5a,
                                             0xa8683e, 0x8a5230, 0x6a3a20, 0xf0c8a8};
const std::array<std::uint32_t, 9> kHair = {0x1a1410, 0x3a2412, 0x6a4020, 0xa06a30, 0xd8b060,
                                            0xf0d890, 0x8a2a12, 0x9a9aa0, 0x2a1a30};
const std::array<std::uint32_t, 10> kClothes = {0x1f2a4a, 0x6a1a2a, 0x2a5a3a, 0x3a3a3a, 0xd8d0c0,
                                                0x6a3a8a, 0xc06a20, 0x2a7aa0, 0xa01a5a, 0x4a3020};
const std::array<std::uint32_t, 8> kBackgrounds = {0x3a2a52, 0x1f4a3a, 0x4a2a2a, 0x24385a,
                                                   0x4a3a1a, 0x2a4a4a, 0x4a2a44, 0x30303a};
const std::array<std::uint32_t, 4> kEyes = {0x3a2a1a, 0x2a5a8a, 0x3a6a3a, 0x6a4a2a};

struct Person {
    std::string name;
    bool female = false;
};

std::vector<Person> readPeople(AssetWriter& out) {
    std::vector<Person> people;
    std::istringstream in(out.readData("portraits.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Person p;
        std::string gender;
        fields >> p.name >> gender;
        p.female = gender == "f";
        people.push_back(p);
    }
    return people;
}

// Looks are picked from the portrait number so that neighbours differ: skin, hair and clothes
// walk their lists at different strides, and a seeded generator adds the rest.
FaceLook lookFor(int index, bool female) {
    Rng rng(0xface0000u + static_cast<std::uint64_t>(index));
    FaceLook l;
    l.female = female;
    l.skin = hex(kSkins[static_cast<std::size_t>(index * 3 + index / 8) % kSkins.size()]);
    std::size_t hair = static_cast<std::size_t>(index * 5 + 1) % kHair.size();
    if (hair == 7 && female) hair = 4;  // keep grey hair for a few of the men
    l.hair = hex(kHair[hair]);
    l.eyes = hex(kEyes[static_cast<std::size_t>(rng.below(4))]);
    l.clothes = hex(kClothes[static_cast<std::size_t>(index * 7 + 3) % kClothes.size()]);
    l.background = hex(kBackgrounds[static_cast<std::size_t>(index) % kBackgrounds.size()]);
    l.smile = rng.uniform(0.2, 1.0);
    if (female) {
        static const std::array<int, 6> styles = {3, 4, 5, 6, 7, 3};
        l.hairStyle = styles[static_cast<std::size_t>(index / 2 + rng.below(2)) % styles.size()];
        l.outfit = std::array<int, 3>{2, 1, 3}[static_cast<std::size_t>(rng.below(3))];
        l.earrings = rng.below(2) == 0;
        l.glasses = rng.below(6) == 0;
    } else {
        static const std::array<int, 5> styles = {0, 1, 2, 6, 8};
        l.hairStyle = styles[static_cast<std::size_t>(index / 2 + rng.below(3)) % styles.size()];
        l.outfit = std::array<int, 4>{0, 1, 3, 0}[static_cast<std::size_t>(rng.below(4))];
        l.beard = std::array<int, 6>{0, 0, 1, 2, 3, 0}[static_cast<std::size_t>(rng.below(6))];
        l.glasses = rng.below(4) == 0;
    }
    return l;
}

Canvas portrait(const FaceLook& look) {
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 1, 1, kSize - 2, kSize - 2, 8);
    cairo_save(cr);
    cairo_clip(cr);
    // Frame the head a little closer than the full bust so faces read at seat size.
    cairo_scale(cr, kSize / 88.0, kSize / 88.0);
    cairo_translate(cr, -6, -2);
    drawBust(cr, look, true);
    cairo_restore(cr);
    draw::roundedRect(cr, 1, 1, kSize - 2, kSize - 2, 8);
    draw::setColor(cr, hex(0xe8c060));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

// The empty-seat portrait: a grey silhouette.
Canvas nobody() {
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    draw::roundedRect(cr, 1, 1, kSize - 2, kSize - 2, 8);
    draw::verticalGradient(cr, 0, kSize, hex(0x5a5a66), hex(0x2a2a32));
    cairo_fill(cr);
    draw::circle(cr, 32, 25, 12);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 10, 62);
    cairo_curve_to(cr, 12, 44, 52, 44, 54, 62);
    cairo_close_path(cr);
    draw::setColor(cr, hex(0x9a9aa8));
    cairo_fill(cr);
    draw::roundedRect(cr, 1, 1, kSize - 2, kSize - 2, 8);
    draw::setColor(cr, hex(0xb0b0b8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

}  // namespace

void generatePortraits(AssetWriter& out) {
    const std::vector<Person> people = readPeople(out);
    if (people.size() != 60) {
        out.fail("assets/portraits.txt must list 60 players, has " + std::to_string(people.size()));
        return;
    }
    for (int i = 0; i < 60; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "npc/npc%02d.webp", i);
        (void)out.picture(name, portrait(lookFor(i, people[static_cast<std::size_t>(i)].female)));
    }
    (void)out.picture("npc/none.webp", nobody());
}

}  // namespace assetgen
