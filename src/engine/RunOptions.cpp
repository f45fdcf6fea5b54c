#include "engine/RunOptions.h"

#include <charconv>
#include <cstdio>

#include "engine/Clock.h"

namespace engine {
namespace {

template <class T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

bool RunOptions::parse(const std::vector<std::string>& args, std::string& error) {
    RunOptions o = *this;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--window") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !number(v.substr(0, x), w) || !number(v.substr(x + 1), h) ||
                w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--window wants WIDTHxHEIGHT, like 450x800, not '" + v + "'";
                return false;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--script") {
            if (!value(v)) return false;
            o.scriptFile = v;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            long long n = 0;
            if (!number(v, n) || n < 0) {
                error = "--frames wants a whole number of frames, not '" + v + "'";
                return false;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint32_t s = 0;
            if (!number(v, s)) {
                error = "--seed wants a number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            o.seed = s;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            o.assetRoot = v;
        } else if (a == "--clock") {
            if (!value(v)) return false;
            VirtualClock probe;
            if (!probe.setLocal(v.c_str())) {
                error = "--clock wants \"YYYY-MM-DD HH:MM:SS\", not '" + v + "'";
                return false;
            }
            o.clockStart = v;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    *this = o;
    return true;
}

const char* runOptionsHelp() {
    return "  --headless             no window and no sound; a virtual clock, frames as fast as possible\n"
           "  --window WxH           window size in pixels (default 450x800)\n"
           "  --script FILE          run a script of waits, taps, drags, keys, screenshots and tree dumps\n"
           "  --frames N             run N frames, then end\n"
           "  --seed N               start the shared random generator from N\n"
           "  --assets DIR           open pictures, sounds and fonts from DIR\n"
           "  --clock \"Y-M-D h:m:s\"  headless clock start (default 2026-01-01 12:00:00)\n";
}

}  // namespace engine
