#pragma once
// Diagnostic lines for developers. They go to standard error, or nowhere when quiet;
// tests may capture them to check that a diagnostic was written.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class DebugLog {
public:
    static void write(std::string_view line);
    static void setQuiet(bool quiet);
    // Replaces the sink (nullptr restores standard error). Used by tests to capture lines.
    static void setSink(std::function<void(std::string_view)> sink);
};

// Collects diagnostic lines while alive; restores the previous sink on destruction.
class DebugLogCapture {
public:
    DebugLogCapture();
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;
    const std::string& text() const { return text_; }
    bool contains(std::string_view s) const { return text_.find(s) != std::string::npos; }

private:
    std::string text_;
};

}  // namespace platform
