#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class CommandLine;

// How the window draws: chosen at start from what the display offers, or forced.
enum class RendererChoice {
    Automatic,  // the GPU's renderer; SDL's software one where OpenGL itself runs in software
    Software,   // SDL's software renderer on the window's surface, changed rectangles only
    Hardware,   // the GPU's renderer even where it is emulated
};

// The command line of the game, as far as the engine is concerned.
struct RunOptions {
    bool headless = false;  // --headless
    int windowWidth = 0;    // --window WxH; 0: the last run's size, or the platform's default
    int windowHeight = 0;
    bool fullscreen = false;                              // --fullscreen
    std::string scriptFile;                               // --script FILE
    long long frames = -1;                                // --frames N; -1 for no limit
    std::optional<std::uint32_t> seed;                    // --seed N
    std::string assetRoot;                                // --assets DIR
    std::string clockStart = "2026-01-01 12:00:00";       // --clock "YYYY-MM-DD HH:MM:SS" (headless)
    bool reportFirstFrame = false;                        // --report-first-frame
    RendererChoice renderer = RendererChoice::Automatic;  // --renderer software|hardware

    // Adds the engine's options to a command line; what it reads goes into this object, which
    // must outlive the parse.
    void addTo(CommandLine& line);
    // Reads only the engine's options; on an unknown option or a bad value, error says which and
    // the result is false (the options are then left as they were).
    [[nodiscard]] bool parse(const std::vector<std::string>& args, std::string& error);
};

// The lines --help prints for the engine's options.
[[nodiscard]] std::string runOptionsHelp();

}  // namespace engine
