/*
 * Builds the rows of directly openable screens and answers the questions asked about them: lookup
 * by name, the list of names and the help text. Four fixed rows come first, then one row for each
 * table kind. A row holds no router; its callback calls back into whichever ScreenRouter it is
 * handed. Lookup, names and help walk the same static vector, so a row added in buildScreens()
 * appears in all three.
 */
#include "shell/ScreenRegistry.h"

#include <algorithm>

#include "engine/Scene.h"
#include "shell/ScreenRouter.h"
#include "table/TableKinds.h"

namespace {

// What the lobby draws as it opens, with the boards it builds; the options' pictures wait for
// their popup.
const std::vector<std::string> kLobbyFolders = {"title", "titleani", "setting", "shop", "common"};

// Takes the first list by value, so kLobbyFolders itself stays unchanged. kStartFolders is built
// from it at load time, which works because kLobbyFolders is defined earlier in the same file.
std::vector<std::string> withFolders(std::vector<std::string> folders, const std::vector<std::string>& more) {
    folders.insert(folders.end(), more.begin(), more.end());
    return folders;
}

// The logo leads to the day's bonus game or the lobby; the consent screen may come first.
const std::vector<std::string> kStartFolders = withFolders(kLobbyFolders, {"bonusgame", "gdpr"});

// "a, b, c or d".
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t k = 0; k < words.size(); ++k) {
        // The first word is tested before the last, so a single word gets no " or " in front of
        // it.
        text += (k == 0 ? "" : k + 1 == words.size() ? " or " : ", ") + words[k];
    }
    return text;
}

std::vector<DirectScreen> buildScreens() {
    // The bonus game and the statistics lead back to the lobby, so they decode its pictures.
    std::vector<DirectScreen> screens = {
        {"lobby", "", [](ScreenRouter& router) { return router.lobby(); }, kLobbyFolders},
        {"bonus", "", [](ScreenRouter& router) { return router.bonusGame(false); },
         withFolders(kLobbyFolders, {"bonusgame"})},
        {"allin",
         "out of chips",
         [](ScreenRouter& router) { return router.outOfChips(); },
         {"title", "allin", "shop", "common", "event"}},
        {"stats", "the statistics", [](ScreenRouter& router) { return router.statistics(); }, kLobbyFolders},
    };
    std::vector<const TableKind*> kinds;
    for (const TableKind& kind : tableKinds()) {
        // The rows keep these pointers for the rest of the run, so the kinds must stay at their
        // addresses. Sorting pointers leaves the order of tableKinds() alone.
        kinds.push_back(&kind);
    }
    std::sort(kinds.begin(), kinds.end(), [](const TableKind* a, const TableKind* b) {
        return a->config->seatCount < b->config->seatCount;
    });
    std::vector<std::string> seats;
    for (const TableKind* kind : kinds) {
        seats.push_back(std::to_string(kind->config->seatCount));
    }
    const std::string tableHelp = "a table of " + joined(seats) + " seats";
    for (const TableKind* kind : kinds) {
        screens.push_back({kind->name,
                           tableHelp,
                           [kind](ScreenRouter& router) { return router.openFirstTable(*kind); },
                           {"ingame", "pause"}});
    }
    return screens;
}

}  // namespace

std::span<const DirectScreen> directScreens() {
    static const std::vector<DirectScreen> screens = buildScreens();
    return screens;
}

const DirectScreen* directScreenNamed(std::string_view name) {
    for (const DirectScreen& screen : directScreens()) {
        if (screen.name == name) {
            return &screen;
        }
    }
    return nullptr;
}

const std::vector<std::string>& startScreenPictureFolders() { return kStartFolders; }

std::string directScreenNames() {
    std::vector<std::string> names;
    for (const DirectScreen& screen : directScreens()) {
        names.push_back(screen.name);
    }
    return joined(names);
}

std::string directScreenHelp() {
    const std::span<const DirectScreen> screens = directScreens();
    std::vector<std::string> entries;
    for (std::size_t k = 0; k < screens.size(); ++k) {
        std::string entry = screens[k].name;
        // The size test comes first and keeps k + 1 inside the span. With kinds of 5 and 9 seats
        // named table5 and table9, table5 sees equal words after it and stays bare, while table9
        // is last, giving "table5 or table9 (a table of 5 or 9 seats)".
        const bool lastOfItsWords = k + 1 == screens.size() || screens[k + 1].help != screens[k].help;
        if (!screens[k].help.empty() && lastOfItsWords) {
            entry += " (" + screens[k].help + ")";
        }
        entries.push_back(std::move(entry));
    }
    return joined(entries);
}
