#include "engine/RunOptions.h"

#include <charconv>

#include "engine/Clock.h"
#include "engine/CommandLine.h"

namespace engine {
namespace {

template <class T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

void RunOptions::addTo(CommandLine& line) {
    line.add({"--headless", "", "no window and no sound; a virtual clock, frames as fast as possible",
              [this](const std::string&, std::string&) {
                  headless = true;
                  return true;
              }});
    line.add({"--window", "WxH",
              "window size in pixels (default: the last run's, at first 60 % of the screen's height)",
              [this](const std::string& v, std::string& error) {
                  const auto x = v.find('x');
                  int w = 0, h = 0;
                  if (x == std::string::npos || !number(v.substr(0, x), w) || !number(v.substr(x + 1), h) ||
                      w < 1 || h < 1 || w > 16384 || h > 16384) {
                      error = "--window wants WIDTHxHEIGHT, like 450x800, not '" + v + "'";
                      return false;
                  }
                  windowWidth = w;
                  windowHeight = h;
                  return true;
              }});
    line.add({"--fullscreen", "", "start fullscreen (F11 switches in the game)",
              [this](const std::string&, std::string&) {
                  fullscreen = true;
                  return true;
              }});
    line.add({"--script", "FILE", "run a script of waits, taps, drags, keys, screenshots and tree dumps",
              [this](const std::string& v, std::string&) {
                  scriptFile = v;
                  return true;
              }});
    line.add({"--frames", "N", "run N frames, then end", [this](const std::string& v, std::string& error) {
                  long long n = 0;
                  if (!number(v, n) || n < 0) {
                      error = "--frames wants a whole number of frames, not '" + v + "'";
                      return false;
                  }
                  frames = n;
                  return true;
              }});
    line.add({"--seed", "N", "start the random generators from N (0 to 4294967295)",
              [this](const std::string& v, std::string& error) {
                  std::uint32_t s = 0;
                  if (!number(v, s)) {
                      error = "--seed wants a number from 0 to 4294967295, not '" + v + "'";
                      return false;
                  }
                  seed = s;
                  return true;
              }});
    line.add({"--assets", "DIR", "open pictures, sounds and fonts from DIR",
              [this](const std::string& v, std::string&) {
                  assetRoot = v;
                  return true;
              }});
    line.add({"--report-first-frame", "",
              "print the wall-clock time (microseconds) the first frame was shown",
              [this](const std::string&, std::string&) {
                  reportFirstFrame = true;
                  return true;
              }});
    line.add({"--renderer", "KIND",
              "draw with the software or the hardware renderer (default: software where there is no GPU)",
              [this](const std::string& v, std::string& error) {
                  if (v == "software") {
                      renderer = RendererChoice::Software;
                  } else if (v == "hardware") {
                      renderer = RendererChoice::Hardware;
                  } else {
                      error = "--renderer wants software or hardware, not '" + v + "'";
                      return false;
                  }
                  return true;
              }});
    line.add({"--clock", "\"Y-M-D h:m:s\"", "headless clock start (default 2026-01-01 12:00:00)",
              [this](const std::string& v, std::string& error) {
                  VirtualClock probe;
                  if (!probe.setLocal(v.c_str())) {
                      error = "--clock wants \"YYYY-MM-DD HH:MM:SS\", not '" + v + "'";
                      return false;
                  }
                  clockStart = v;
                  return true;
              }});
}

bool RunOptions::parse(const std::vector<std::string>& args, std::string& error) {
    RunOptions read = *this;
    CommandLine line;
    read.addTo(line);
    if (!line.parse(args, error)) {
        return false;
    }
    *this = read;
    return true;
}

std::string runOptionsHelp() {
    RunOptions options;
    CommandLine line;
    options.addTo(line);
    return line.help();
}

}  // namespace engine
