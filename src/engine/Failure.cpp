#include "engine/Failure.h"

#include <exception>
#include <new>

#include "engine/AppIdentity.h"

namespace engine {

std::string describeCurrentException() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown error";
    }
}

int runReportingFailures(std::string_view doing, const std::function<int()>& body, std::FILE* err) {
    const std::string& name = appIdentity().name;
    const int shownLength = static_cast<int>(doing.size());
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // Nothing more is allocated for this line: the memory has just run out.
        std::fprintf(err, "%s: out of memory while %.*s\n", name.c_str(), shownLength, doing.data());
    } catch (...) {
        const std::string what = describeCurrentException();
        std::fprintf(err, "%s: %.*s failed: %s\n", name.c_str(), shownLength, doing.data(), what.c_str());
    }
    return kStatusFailed;
}

}  // namespace engine
