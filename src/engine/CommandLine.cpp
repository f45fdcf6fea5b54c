/*
 * Keeps a table of options and drives both parsing and the help text from it. Parsing looks up
 * each argument by exact name and applies it at once, so options before a bad one have already
 * taken effect when it returns false.
 */
#include "engine/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace engine {

void CommandLine::add(CommandOption option) { m_options.push_back(std::move(option)); }

bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const auto option = std::find_if(m_options.begin(), m_options.end(),
                                         [&name](const CommandOption& o) { return o.name == name; });
        if (option == m_options.end()) {
            error = "unknown option '" + name + "'";
            return false;
        }
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // Steps past the value so the loop does not read it as an option; whatever follows is
            // taken, even "--help".
            value = args[++i];
        }
        if (option->apply && !option->apply(value, error)) {
            return false;
        }
    }
    return true;
}

std::string CommandLine::help() const {
    std::size_t width = 0;
    for (const CommandOption& o : m_options) {
        // "--data-dir" with "DIR" needs 10 + 1 + 3 = 14 columns.
        width = std::max(width, o.name.size() + (o.value.empty() ? 0 : o.value.size() + 1));
    }
    std::string text;
    for (const CommandOption& o : m_options) {
        if (o.help.empty()) {
            continue;  // a short form of another option
        }
        std::string left = o.name + (o.value.empty() ? "" : " " + o.value);
        left.resize(width, ' ');
        text += "  " + left + "  " + o.help + "\n";
    }
    return text;
}

bool parseWholeNumber(const std::string& text, long long low, long long high, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // stop != end rejects "12x", where reading stops early. from_chars does read a leading minus,
    // so low decides about "-5". On failure out keeps its old value.
    if (text.empty() || ec != std::errc() || stop != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace engine
