#pragma once
// Warnings and errors of one compile run, each with the file and line it concerns.
#include <iostream>
#include <mutex>
#include <string>

namespace assetc {

class Diagnostics {
public:
    void warn(const std::string& where, const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++warnings_;
        std::cerr << where << ": warning: " << what << '\n';
    }
    void error(const std::string& where, const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++errors_;
        std::cerr << where << ": error: " << what << '\n';
    }
    int warnings() const { return warnings_; }
    int errors() const { return errors_; }

private:
    std::mutex mutex_;
    int warnings_ = 0;
    int errors_ = 0;
};

}  // namespace assetc
