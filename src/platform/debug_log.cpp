/*
 * Sends each diagnostic line to the sink if one is set, and otherwise to standard error unless
 * quiet.
 */
#include "platform/debug_log.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {
bool g_quiet = false;
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}
// One slot serves every capture, so only one capture may be alive at a time.
std::function<void(std::string_view)> g_saved_for_capture;
}  // namespace

void DebugLog::write(std::string_view line) {
    // A sink comes before the quiet flag, so captures also work when quiet.
    if (sink()) {
        sink()(line);
        return;
    }
    if (g_quiet) return;
    // The length is passed along because a string_view need not end in a zero.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void DebugLog::setQuiet(bool quiet) { g_quiet = quiet; }

void DebugLog::setSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

DebugLogCapture::DebugLogCapture() {
    g_saved_for_capture = sink();
    sink() = [this](std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
    };
}

DebugLogCapture::~DebugLogCapture() { sink() = std::move(g_saved_for_capture); }

}  // namespace platform
