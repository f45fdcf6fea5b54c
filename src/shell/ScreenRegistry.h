#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ScreenRouter;
namespace engine {
class Scene;
}

// One screen a run can start at directly: --scene NAME checks and lists these rows, and the
// router builds the first screen and decodes its pictures ahead from the same row.
struct DirectScreen {
    std::string name;  // the word after --scene: "lobby", "table9"
    // What --help says it is, after its name ("out of chips"); empty: the name says it. Rows in
    // a run with the same words (the tables) share one mention after the last of them.
    std::string help;
    // Builds it as the first screen of the run.
    std::function<std::unique_ptr<engine::Scene>(ScreenRouter& router)> open;
    // The asset folders whose pictures are decoded while the window opens.
    std::vector<std::string> pictureFolders;
};

// Every screen that can be opened directly: the side screens, then one row per table kind,
// fewest seats first. Built once; the rows live as long as the program.
[[nodiscard]] std::span<const DirectScreen> directScreens();
// ... the row of that name, or null.
[[nodiscard]] const DirectScreen* directScreenNamed(std::string_view name);
// The folders of the start screen (the logo, or first the consent screen), which leads to the
// day's bonus or the lobby: the lobby's boards and popups are built with it.
[[nodiscard]] const std::vector<std::string>& startScreenPictureFolders();

// "lobby, bonus, ... table5 or table9": every name, for the command line's error.
[[nodiscard]] std::string directScreenNames();
// The same with each row's help words, for --help.
[[nodiscard]] std::string directScreenHelp();
