#include "GameOptions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/FileSystem.h"
#include "shell/ScreenRegistry.h"
#include "table/TableKinds.h"

namespace {

// The seat counts of the game's tables, smallest first, joined: "5|9", "5 or 9".
std::string seatCounts(const char* separator, const char* last) {
    std::vector<int> counts;
    for (const TableKind& kind : tableKinds()) {
        counts.push_back(kind.config->seatCount);
    }
    std::sort(counts.begin(), counts.end());
    std::string text;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        text += (k == 0 ? "" : k + 1 == counts.size() ? last : separator) + std::to_string(counts[k]);
    }
    return text;
}

using engine::CommandOption;

// A flag or a plain text value, stored as given.
CommandOption flag(std::string name, std::string help, bool& target) {
    return {std::move(name), "", std::move(help), [&target](const std::string&, std::string&) {
                target = true;
                return true;
            }};
}

CommandOption text(std::string name, std::string value, std::string help, std::string& target) {
    return {std::move(name), std::move(value), std::move(help),
            [&target](const std::string& v, std::string&) {
                target = v;
                return true;
            }};
}

template <class T>
CommandOption number(std::string name, std::string value, std::string help, long long low, long long high,
                     std::string wrong, T& target) {
    return {std::move(name), std::move(value), std::move(help),
            [&target, low, high, wrong = std::move(wrong)](const std::string& v, std::string& error) {
                long long read = 0;
                if (!engine::parseWholeNumber(v, low, high, read)) {
                    error = wrong + ", not '" + v + "'";
                    return false;
                }
                target = static_cast<T>(read);
                return true;
            }};
}

void addGameOptions(engine::CommandLine& line, GameOptions& o) {
    line.add(flag("--version", "print the version and exit", o.version));
    line.add(flag("--help", "print this help", o.help));
    line.add(flag("-h", "", o.help));  // the short form, not listed
    line.add({"--data-dir", "DIR", "keep the save files in DIR instead of " + engine::defaultWritablePath(),
              [&o](const std::string& v, std::string& error) {
                  // Never the default in disguise: a script's empty variable would play on the
                  // player's own save files.
                  if (v.empty()) {
                      error = "--data-dir takes the path of a folder, not ''";
                      return false;
                  }
                  o.dataDir = v;
                  return true;
              }});
    line.add({"--scene", "NAME", "start at a screen: " + directScreenHelp(),
              [&o](const std::string& v, std::string& error) {
                  if (directScreenNamed(v) == nullptr) {
                      error = "unknown scene '" + v + "' (" + directScreenNames() + ")";
                      return false;
                  }
                  o.scene = v;
                  return true;
              }});
    line.add(number("--stake-row", "R", "stakes row 0..29 of the table opened (default 0)", 0, 29,
                    "--stake-row takes a row from 0 to 29", o.stakeRow));
    line.add(
        text("--hand-history", "FILE",
             "append every finished hand to FILE instead of the day's file in the data folder's history/",
             o.historyFile));
    line.add({"--lang", "TAG", "play in the language of TAG (de-DE, ko, zh-TW) instead of the locale's",
              [&o](const std::string& v, std::string& error) {
                  if (v.empty() || v.size() > 15) {
                      error = "--lang takes a language tag of 1 to 15 characters, not '" + v + "'";
                      return false;
                  }
                  o.language = v;
                  return true;
              }});
    line.add({"--country", "CC", "the player's country (DE, kr) for the flag instead of the locale's",
              [&o](const std::string& v, std::string& error) {
                  const bool letters =
                      !v.empty() && v.size() <= 3 &&
                      v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") ==
                          std::string::npos;
                  if (!letters) {
                      error = "--country takes 1 to 3 letters, not '" + v + "'";
                      return false;
                  }
                  o.country = v;
                  return true;
              }});
    line.add({"--more-feed", "URL",
              std::string("the more-games feed's address, or off for none (default: ") + kDefaultMoreFeed +
                  " in a window, none headless)",
              [&o](const std::string& v, std::string& error) {
                  const bool web = v.starts_with("http://") || v.starts_with("https://");
                  if (v != "off" && !web) {
                      error = "--more-feed takes an http:// or https:// address or off, not '" + v + "'";
                      return false;
                  }
                  o.moreFeed = v;
                  return true;
              }});
    line.add(text("--installed", "FILE", "report the packages listed in FILE (one a line) as installed",
                  o.installedFile));
    line.add(text("--cross-list", "FILE", "fill the lobby's promotion list from FILE (see docs/feeds.md)",
                  o.crossList));
    line.add(
        {"--store", "sandbox|none",
         "sandbox: the free sandbox store sells the chip packs (tests); none (default): no packs are sold",
         [&o](const std::string& v, std::string& error) {
             if (v != "sandbox" && v != "none") {
                 error = "--store takes sandbox or none, not '" + v + "'";
                 return false;
             }
             o.sandboxStore = v == "sandbox";
             return true;
         }});
    line.add({"--simulate", "", "play headless hands with a simulated player and report the books",
              [&o](const std::string&, std::string&) {
                  o.simulate = true;
                  o.engine.headless = true;
                  return true;
              }});
    line.add({"--seats", seatCounts("|", "|"), "the simulated table (default 9)",
              [&o](const std::string& v, std::string& error) {
                  const TableKind* kind = nullptr;
                  for (const TableKind& each : tableKinds()) {
                      kind = v == std::to_string(each.config->seatCount) ? &each : kind;
                  }
                  if (kind == nullptr) {
                      error = "--seats takes " + seatCounts(", ", " or ") + ", not '" + v + "'";
                      return false;
                  }
                  o.simulation.seats = kind->config->seatCount;
                  return true;
              }});
    line.add(number("--hands", "N", "hands the simulation settles (default 100)", 1, 100000000,
                    "--hands takes a number of hands from 1 to 100000000", o.simulation.hands));
    line.add({"--speed", "1|1.5|2|3", "the simulated table's pace (default 1)",
              [&o](const std::string& v, std::string& error) {
                  if (v != "1" && v != "1.5" && v != "2" && v != "3") {
                      error = "--speed takes 1, 1.5, 2 or 3, not '" + v + "'";
                      return false;
                  }
                  o.simulation.speed = std::stod(v);
                  return true;
              }});
    line.add(number("--bankroll", "N", "the simulation starts with a bankroll of N chips", 0,
                    4000000000000000000LL, "--bankroll takes a number of chips from 0",
                    o.simulation.bankroll));
    line.add(text("--report", "FILE", "write the simulation's report as JSON (it is printed too)",
                  o.simulation.reportFile));
    line.add(flag("--simulate-busts",
                  "the simulated player shoves and busts often, and buys chips through the sandbox store "
                  "after every other bust",
                  o.simulation.bustOften));
    line.add(number("--kill-after-allin", "N",
                    "the simulation kills itself right after the player's Nth all-in (the kill trials)", 1,
                    1000000, "--kill-after-allin takes a number of all-ins from 1",
                    o.simulation.killAfterAllins));
    line.add({"--aids", "all",
              "the simulated player plays with every table control and the misclick guard on",
              [&o](const std::string& v, std::string& error) {
                  if (v != "all") {
                      error = "--aids takes all, not '" + v + "'";
                      return false;
                  }
                  o.simulation.allAids = true;
                  return true;
              }});
    line.add({"--opponents", "classic|sharp|mixed",
              "who decides for the simulated table's computer seats: the book's players (default), the "
              "Sharp level, or both, seat by seat in turn (each level's result is reported)",
              [&o](const std::string& v, std::string& error) {
                  if (v != "classic" && v != "sharp" && v != "mixed") {
                      error = "--opponents takes classic, sharp or mixed, not '" + v + "'";
                      return false;
                  }
                  o.simulation.opponents = v == "sharp"   ? OpponentLevel::Sharp
                                           : v == "mixed" ? OpponentLevel::Mixed
                                                          : OpponentLevel::Classic;
                  return true;
              }});
    line.add(text("--chips-log", "FILE",
                  "append the chips the player holds to FILE before every save of them (the kill trials)",
                  o.simulation.chipsLog));
}

}  // namespace

bool parseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error) {
    GameOptions read = options;
    engine::CommandLine line;
    addGameOptions(line, read);
    read.engine.addTo(line);
    if (!line.parse(args, error)) {
        return false;
    }
    if (read.engine.seed) {
        read.simulation.seed = *read.engine.seed;
    } else if (read.simulate) {
        read.engine.seed = read.simulation.seed;  // a simulation plays the same hands every run
    }
    read.simulation.stakeRow = read.stakeRow;
    read.simulation.historyFile = read.historyFile;
    options = read;
    return true;
}

std::string moreFeedAddress(const GameOptions& options) {
    if (options.moreFeed) {
        return *options.moreFeed == "off" ? std::string() : *options.moreFeed;
    }
    return options.engine.headless || options.simulate ? std::string() : std::string(kDefaultMoreFeed);
}

std::string gameOptionsHelp() {
    GameOptions options;
    engine::CommandLine line;
    addGameOptions(line, options);
    options.engine.addTo(line);
    // The export and the verifier are commands of their own (main.cpp reads them before any option).
    return "usage: zentavo [options]\n"
           "       zentavo --export-history pokerstars FILE...  (our hand histories in the layout of the\n"
           "               online room's hand text, to standard output; see docs/hand-history.md)\n"
           "       zentavo --verify-history FILE...   check hand histories against their deck commitments\n"
           "       zentavo --check-save DIR [--chips-log FILE]   each save file in DIR: absent, valid or\n"
           "               corrupt, the temporaries left, and the bankroll the next start gives\n"
           "       zentavo --sum-reports FILE...   add up simulation reports (the soak)\n" +
           line.help();
}
