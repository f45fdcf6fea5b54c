// The asset root the build produced holds everything the game opens, in a form the game can load.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"

namespace {

const std::string kRoot = ZENTAVO_TEST_ASSET_ROOT;

struct AssetList {
    std::vector<std::string> files;
    std::map<std::string, std::vector<std::string>> frames;  // sheet -> frame names it must define
};

AssetList readList() {
    AssetList list;
    std::ifstream in(ZENTAVO_TEST_ASSET_LIST);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) {
            list.files.push_back(line);
        } else {
            list.frames[line.substr(0, colon)].push_back(line.substr(colon + 2));
        }
    }
    return list;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string path(const std::string& name) { return kRoot + "/" + name; }

class AssetRoot : public testing::Test {
protected:
    static void SetUpTestSuite() { s_list = readList(); }
    static AssetList s_list;
};
AssetList AssetRoot::s_list;

TEST_F(AssetRoot, HoldsEveryListedFile) {
    ASSERT_GT(s_list.files.size(), 370u) << "the list " << ZENTAVO_TEST_ASSET_LIST << " looks truncated";
    std::vector<std::string> missing;
    for (const std::string& name : s_list.files) {
        if (!engine::fileExists(path(name))) missing.push_back(name);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing under " << kRoot
                                 << ", first: " << (missing.empty() ? "" : missing.front());
}

TEST_F(AssetRoot, EveryPictureDecodes) {
    namespace fs = std::filesystem;
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
        const std::string name = entry.path().string();
        if (!endsWith(name, ".webp") && !endsWith(name, ".png")) continue;
        ++pictures;
        const auto picture = assettest::decodePicture(name);
        ASSERT_TRUE(picture.has_value()) << name << " does not decode";
        EXPECT_GT(picture->width, 0) << name;
        EXPECT_GT(picture->height, 0) << name;
        // The engine refuses anything over its budget, so none of our own may be.
        EXPECT_TRUE(engine::fitsBudget({picture->width, picture->height}, engine::kPictureBudget)) << name;
        // A picture the generator left fully transparent would show nothing at its place.
        bool visible = false;
        for (std::size_t i = 3; i < picture->rgba.size() && !visible; i += 4) visible = picture->rgba[i] > 0;
        EXPECT_TRUE(visible) << name << " is fully transparent";
    }
    EXPECT_GT(pictures, 350);
}

// A language's picture stands in for the default one of the same name, so it must have one and
// match its size; every language but English has its folder, and the Korean and Japanese titles
// leave their subtitle to the overlays.
TEST_F(AssetRoot, LocalisedPicturesReplaceDefaultsOfTheSameSize) {
    namespace fs = std::filesystem;
    const fs::path lang = fs::path(kRoot) / "lang";
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(lang)) {
        const std::string path = entry.path().string();
        if (!endsWith(path, ".webp") && !endsWith(path, ".png")) continue;
        const fs::path relative = fs::relative(entry.path(), lang);
        const fs::path name = fs::relative(relative, *relative.begin());
        const auto local = assettest::decodePicture(path);
        const auto standard = assettest::decodePicture((fs::path(kRoot) / name).string());
        ASSERT_TRUE(local && standard) << relative << " has no default picture " << name;
        EXPECT_EQ(local->width, standard->width) << relative;
        EXPECT_EQ(local->height, standard->height) << relative;
        ++pictures;
    }
    EXPECT_GT(pictures, 15 * 40);
    EXPECT_FALSE(fs::exists(lang / "en"));
    for (const char* code : {"ko", "th", "hi", "de", "ru"}) {
        EXPECT_TRUE(fs::exists(lang / code / "ingame/bet/TurnFold.webp")) << code;
    }
    // German keeps the English subtitle; these do not.
    for (const char* code : {"ko", "ja", "th", "hi", "ru"}) {
        EXPECT_TRUE(fs::exists(lang / code / "titleani/Title.webp")) << code;
    }
}

// Every sheet opens as the engine reads it: its picture matches the stated size, every frame is
// unique, inside the picture and clear of its neighbours, and every frame the game asks for exists.
TEST_F(AssetRoot, SheetsDefineEveryFrameInsideTheirTexture) {
    ASSERT_EQ(s_list.frames.size(), 3u);
    for (const auto& [sheet, wanted] : s_list.frames) {
        SCOPED_TRACE(sheet);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path(sheet).c_str()));
        const pugi::xml_node root = doc.child("spritesheet");
        ASSERT_TRUE(root);
        const std::string texture = root.attribute("texture").as_string();
        ASSERT_FALSE(texture.empty());
        EXPECT_EQ(texture.find('/'), std::string::npos);
        const std::string folder = sheet.substr(0, sheet.find_last_of('/') + 1);
        const auto picture = assettest::decodePicture(path(folder + texture));
        ASSERT_TRUE(picture.has_value()) << texture;
        EXPECT_EQ(root.attribute("width").as_int(), picture->width);
        EXPECT_EQ(root.attribute("height").as_int(), picture->height);

        struct Box {
            int x, y, w, h;
        };
        std::map<std::string, Box> frames;
        for (const pugi::xml_node f : root.children("frame")) {
            const Box b{f.attribute("x").as_int(-1), f.attribute("y").as_int(-1), f.attribute("w").as_int(0),
                        f.attribute("h").as_int(0)};
            const std::string name = f.attribute("name").as_string();
            EXPECT_TRUE(frames.emplace(name, b).second) << "duplicate frame " << name;
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.w > 0 && b.h > 0 && b.x + b.w <= picture->width &&
                        b.y + b.h <= picture->height)
                << name << " lies outside the texture";
        }
        for (const auto& [a, ba] : frames) {
            for (const auto& [b, bb] : frames) {
                if (a >= b) continue;
                const bool apart = ba.x + ba.w + 2 <= bb.x || bb.x + bb.w + 2 <= ba.x ||
                                   ba.y + ba.h + 2 <= bb.y || bb.y + bb.h + 2 <= ba.y;
                EXPECT_TRUE(apart) << a << " and " << b << " are closer than 2 pixels";
            }
        }
        for (const std::string& name : wanted)
            EXPECT_TRUE(frames.count(name)) << name << " is not in the sheet";
    }
}

// Sizes the table and screens rely on: a wrong size shows as overlapping or lost pictures.
TEST_F(AssetRoot, PicturesHaveTheSizesTheirPlacesNeed) {
    struct SizeCase {
        const char* name;
        int minW, maxW, minH, maxH;
    };
    const SizeCase cases[] = {
        {"title/Bg.webp", 720, 720, 1280, 1280},
        {"ingame/Dealer00.webp", 107, 107, 127, 127},
        {"ingame/Dealer09.webp", 107, 107, 127, 127},
        {"ingame/minigame/MiniGameObject00.webp", 62, 62, 52, 52},
        {"ingame/minigame/MiniGameObject04.webp", 62, 62, 52, 52},
        // Bonus reel symbols sit centred in 179 x 50 boxes.
        {"bonusgame/FrameNum0.webp", 1, 179, 1, 50},
        {"bonusgame/FrameNum8.webp", 1, 179, 1, 50},
        // Board cards stand 51 apart at scale 0.8: a face must not be wider than 63.
        {"ingame/CardBackSmall.webp", 20, 50, 28, 70},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = assettest::decodePicture(path(c.name));
        ASSERT_TRUE(p.has_value());
        EXPECT_GE(p->width, c.minW);
        EXPECT_LE(p->width, c.maxW);
        EXPECT_GE(p->height, c.minH);
        EXPECT_LE(p->height, c.maxH);
    }
    // The dim backdrop is shown scaled 23 x 40 and must then cover the whole 720 x 1280 screen.
    const auto dim = assettest::decodePicture(path("common/Pop_Back.webp"));
    ASSERT_TRUE(dim.has_value());
    EXPECT_GE(dim->width * 23, 720);
    EXPECT_GE(dim->height * 40, 1280);

    pugi::xml_document cards;
    ASSERT_TRUE(cards.load_file(path("gfx/card.plist").c_str()));
    for (const pugi::xml_node f : cards.child("spritesheet").children("frame")) {
        EXPECT_GE(f.attribute("w").as_int(), 56) << f.attribute("name").as_string();
        EXPECT_LE(f.attribute("w").as_int(), 63) << f.attribute("name").as_string();
        EXPECT_NEAR(f.attribute("h").as_int(), 84, 6) << f.attribute("name").as_string();
    }
    pugi::xml_document chips;
    ASSERT_TRUE(chips.load_file(path("gfx/newchip.plist").c_str()));
    for (const pugi::xml_node f : chips.child("spritesheet").children("frame")) {
        // A stack cuts 24 x 25 out of each chip.
        EXPECT_EQ(f.attribute("w").as_int(), 24) << f.attribute("name").as_string();
        EXPECT_EQ(f.attribute("h").as_int(), 25) << f.attribute("name").as_string();
    }
}

// Sector s of the wheel must sit under the pointer after a clockwise turn of s x 45 + 22.5
// degrees, so before the turn its middle lies that far counter-clockwise from the top. The
// artwork colours each multiplier differently; sample every sector's middle.
TEST_F(AssetRoot, WheelSectorsSitWhereTheSpinStops) {
    const auto wheel = assettest::decodePicture(path("bonusgame/GameCircle.webp"));
    ASSERT_TRUE(wheel.has_value());
    const int multipliers[8] = {2, 5, 10, 3, 2, 5, 2, 3};
    const double cx = wheel->width / 2.0;
    const double cy = wheel->height / 2.0;
    const double r = wheel->width * 0.2;
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE("sector " + std::to_string(s));
        const double phi = (s * 45.0 + 22.5) * 3.14159265358979 / 180.0;
        const auto* px =
            wheel->at(static_cast<int>(cx - r * std::sin(phi)), static_cast<int>(cy - r * std::cos(phi)));
        const int red = px[0];
        const int green = px[1];
        const int blue = px[2];
        switch (multipliers[s]) {
            case 2:  // blue
                EXPECT_TRUE(blue > red && blue > green && green > red);
                break;
            case 3:  // green
                EXPECT_TRUE(green > red && green > blue);
                break;
            case 5:  // purple
                EXPECT_TRUE(blue > green && red > green);
                break;
            default:  // red
                EXPECT_TRUE(red > green && red > blue);
                break;
        }
    }
}

// Seats show portraits and flags side by side; two identical pictures would read as one player
// or one country twice.
TEST_F(AssetRoot, PortraitsAndFlagsAreAllDifferent) {
    for (const char* prefix : {"npc/", "flag/"}) {
        SCOPED_TRACE(prefix);
        std::unordered_map<std::string, std::string> seen;
        int count = 0;
        for (const std::string& name : s_list.files) {
            if (name.rfind(prefix, 0) != 0) continue;
            const auto p = assettest::decodePicture(path(name));
            ASSERT_TRUE(p.has_value()) << name;
            const auto [it, fresh] = seen.emplace(std::string(p->rgba.begin(), p->rgba.end()), name);
            EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
            ++count;
        }
        EXPECT_GT(count, 30);
    }
}

// The mean colour of the ink (every pixel darker than the card's paper) in the middle of a frame,
// where a spot card's big pip sits.
struct Ink {
    double r = 0, g = 0, b = 0;
};
std::optional<Ink> pipInk(const std::string& sheet, const std::string& frameName) {
    pugi::xml_document doc;
    if (!doc.load_file(path(sheet).c_str())) return std::nullopt;
    const pugi::xml_node root = doc.child("spritesheet");
    const std::string folder = sheet.substr(0, sheet.find_last_of('/') + 1);
    const auto picture = assettest::decodePicture(path(folder + root.attribute("texture").as_string()));
    const pugi::xml_node frame = root.find_child_by_attribute("frame", "name", frameName.c_str());
    if (!picture || !frame) return std::nullopt;
    const int x0 = frame.attribute("x").as_int();
    const int y0 = frame.attribute("y").as_int();
    Ink ink;
    int count = 0;
    for (int y = 45; y < 74; ++y) {
        for (int x = 25; x < 54; ++x) {
            const std::uint8_t* px = picture->at(x0 + x, y0 + y);
            if (std::min({px[0], px[1], px[2]}) > 170 || px[3] < 250) continue;
            ink.r += px[0];
            ink.g += px[1];
            ink.b += px[2];
            ++count;
        }
    }
    if (count < 50) return std::nullopt;
    ink.r /= count;
    ink.g /= count;
    ink.b /= count;
    return ink;
}

// The four-colour sheet holds the same cards with clubs green and diamonds blue; hearts and
// spades keep the classic inks.
TEST_F(AssetRoot, TheFourColourSheetInksClubsGreenAndDiamondsBlue) {
    struct PipCase {
        const char* sheet;
        const char* frame;
        const char* colour;  // the channel that must lead: 'r', 'g', 'b', or 'k' for near black
    };
    const PipCase cases[] = {
        {"gfx/card4.plist", "C05_4.webp", "g"}, {"gfx/card4.plist", "D05_4.webp", "b"},
        {"gfx/card4.plist", "H05_4.webp", "r"}, {"gfx/card4.plist", "S05_4.webp", "k"},
        {"gfx/card.plist", "C05.webp", "k"},    {"gfx/card.plist", "D05.webp", "r"},
    };
    for (const PipCase& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.frame);
        const std::optional<Ink> ink = pipInk(c.sheet, c.frame);
        ASSERT_TRUE(ink.has_value());
        const double lead = c.colour[0] == 'r'   ? ink->r - std::max(ink->g, ink->b)
                            : c.colour[0] == 'g' ? ink->g - std::max(ink->r, ink->b)
                            : c.colour[0] == 'b' ? ink->b - std::max(ink->r, ink->g)
                                                 : 0.0;
        if (c.colour[0] == 'k') {
            EXPECT_LT(std::max({ink->r, ink->g, ink->b}), 90.0);
        } else {
            EXPECT_GT(lead, 50.0) << ink->r << " " << ink->g << " " << ink->b;
        }
    }
}

TEST_F(AssetRoot, SoundsDecodeAsOggVorbis) {
    int sounds = 0;
    for (const std::string& name : s_list.files) {
        if (!endsWith(name, ".ogg")) continue;
        ++sounds;
        SCOPED_TRACE(name);
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(path(name).c_str(), &vf), 0);
        const vorbis_info* info = ov_info(&vf, -1);
        EXPECT_TRUE(info != nullptr && info->channels > 0 && info->rate > 0);
        EXPECT_GT(ov_pcm_total(&vf, -1), 0);
        char buffer[4096];
        int section = 0;
        EXPECT_GT(ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section), 0);
        ov_clear(&vf);
    }
    EXPECT_EQ(sounds, 21);
}

TEST_F(AssetRoot, FontIsLiberationSansWithItsLicence) {
    const auto font = engine::readWholeFile(path("fonts/arial.ttf"));
    ASSERT_TRUE(font.has_value());
    ASSERT_GT(font->size(), 1000u);
    // A TrueType outline font starts with version 1.0.
    EXPECT_EQ((*font)[0], 0x00);
    EXPECT_EQ((*font)[1], 0x01);
    EXPECT_EQ((*font)[2], 0x00);
    EXPECT_EQ((*font)[3], 0x00);
    const std::string bytes(font->begin(), font->end());
    EXPECT_NE(bytes.find("Liberation"), std::string::npos);
    const auto licence = engine::readWholeFile(path("fonts/LICENSE-LiberationSans.txt"));
    ASSERT_TRUE(licence.has_value());
    std::string text(licence->begin(), licence->end());
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_NE(text.find("liberation"), std::string::npos);
    EXPECT_NE(text.find("license"), std::string::npos);
}

}  // namespace
