#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One option of a command line: its name, the name of its value (empty for a switch), the line
// --help prints for it, and what it does with its value.
struct CommandOption {
    std::string name;   // "--data-dir"
    std::string value;  // "DIR"; empty when the option takes no value
    std::string help;   // empty: not listed (a short form of another option)
    // Takes the value (empty for a switch); on a bad value returns false with error saying why.
    std::function<bool(const std::string& value, std::string& error)> apply;
};

// A table of options read from a command line, with the help text made from the same table.
class CommandLine {
public:
    void add(CommandOption option);
    // Reads args in order. An unknown option, a missing value ("option --data-dir needs a value")
    // or a bad value ends the reading with false and error saying which.
    [[nodiscard]] bool parse(const std::vector<std::string>& args, std::string& error) const;
    // One line per listed option, in the order they were added, the help texts in one column.
    [[nodiscard]] std::string help() const;

private:
    std::vector<CommandOption> m_options;
};

// Reads a whole decimal number from low to high; false for anything else (signs, spaces, overflow).
[[nodiscard]] bool parseWholeNumber(const std::string& text, long long low, long long high, long long& out);

}  // namespace engine
