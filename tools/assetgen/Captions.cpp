/*
 * Loads the caption tables of all languages and checks them against the English one. Each file is
 * parsed line by line into a map by key, with a side list of keys and line numbers that lets later
 * messages name the place. Faults in the files are collected as text in the caller's list and do
 * not stop the loading, so one run reports them together.
 */
#include "Captions.h"

#include <set>
#include <sstream>

#include "engine/FileSystem.h"

namespace assetgen {

namespace {

// "\n" in the table breaks the caption's line.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Needs a character after the backslash, so a backslash at the very end is kept as it is,
        // and so is one before another letter: A\nB becomes three characters, A\tB stays four.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Parses one file; an empty table (with a problem) when it is missing.
CaptionTable parse(const std::string& dataDir, const std::string& code, std::vector<std::string>& problems,
                   std::vector<std::pair<std::string, int>>& order) {
    CaptionTable table;
    table.code = code;
    const std::string file = "texts/captions/" + code + ".txt";
    const auto bytes = engine::readWholeFile(dataDir + "/" + file);
    if (!bytes) {
        problems.push_back(file + ": missing (every language needs its caption file)");
        return table;
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    // Counting in the loop header keeps the number right for blank, comment and rejected lines
    // too, which leave by continue.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (tab == std::string::npos || tab == 0 || tab + 1 >= line.size()) {
            problems.push_back(where + "not KEY<TAB>CAPTION: " + line);
            continue;
        }
        Caption c;
        c.key = line.substr(0, tab);
        // A second tab starts the shorter wording: in KEY<TAB>Long text<TAB>Short the tabs are at
        // 3 and 13, so the text is 13 - 3 - 1 = 9 characters.
        const std::size_t second = line.find('\t', tab + 1);
        c.text = unescape(
            line.substr(tab + 1, second == std::string::npos ? std::string::npos : second - tab - 1));
        if (second != std::string::npos) c.shorter = unescape(line.substr(second + 1));
        c.family = scriptFamily(code);
        if (table.byKey.count(c.key) != 0) {
            problems.push_back(where + "key " + c.key + " given twice");
            continue;
        }
        // Has to come before the next line, which moves c away; the list keeps file order, which
        // the sorted map loses.
        order.emplace_back(c.key, number);
        table.byKey.emplace(c.key, std::move(c));
    }
    return table;
}

}  // namespace

std::string scriptFamily(const std::string& code) {
    // Chinese, Japanese and Korean share code points but draw many of them differently, hence a
    // family for each.
    if (code == "ko") return "Noto Sans CJK KR";
    if (code == "ja") return "Noto Sans CJK JP";
    if (code == "zh_hans") return "Noto Sans CJK SC";
    if (code == "zh_hant") return "Noto Sans CJK TC";
    if (code == "th") return "Noto Sans Thai";
    if (code == "hi") return "Noto Sans Devanagari";
    return "";
}

std::vector<CaptionTable> loadCaptions(const std::string& dataDir, std::vector<std::string>& problems) {
    std::vector<CaptionTable> tables;
    std::vector<std::pair<std::string, int>> englishOrder;
    // Parsed ahead of the loop because "ko" comes before "en" in the list and already needs the
    // English keys.
    const CaptionTable english = parse(dataDir, "en", problems, englishOrder);
    for (const char* code : kLanguageCodes) {
        if (std::string(code) == "en") {
            tables.push_back(english);
            continue;
        }
        std::vector<std::pair<std::string, int>> order;
        CaptionTable table = parse(dataDir, code, problems, order);
        // Skipping the comparison gives a missing file one message instead of one for each English
        // key; the empty table still keeps its place in the result.
        if (table.byKey.empty()) {
            tables.push_back(std::move(table));
            continue;
        }
        const std::string file = "texts/captions/" + std::string(code) + ".txt";
        for (const auto& [key, number] : order) {
            if (english.byKey.count(key) == 0) {
                problems.push_back(file + ":" + std::to_string(number) + ": unknown key " + key +
                                   " (not in en.txt)");
            }
        }
        for (const auto& [key, number] : englishOrder) {
            if (table.byKey.count(key) == 0) {
                problems.push_back(file + ": missing key " + key + " (en.txt line " + std::to_string(number) +
                                   ")");
            }
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

}  // namespace assetgen
