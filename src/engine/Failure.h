#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What went wrong, for the exception being handled (call it inside a catch block): "out of memory"
// for std::bad_alloc, what() for any other standard exception, "an unknown error" for the rest.
[[nodiscard]] std::string describeCurrentException();

// The status of a run that an exception ended.
inline constexpr int kStatusFailed = 2;

// Runs body and returns its status. An exception that escapes it ends as one line on err, named
// after what was being done ("checking the save folder"): "NAME: out of memory while checking the
// save folder" or "NAME: checking the save folder failed: WHAT" (NAME the game's), and status 2,
// never an abort. main() runs everything through it.
[[nodiscard]] int runReportingFailures(std::string_view doing, const std::function<int()>& body,
                                       std::FILE* err);

}  // namespace engine
