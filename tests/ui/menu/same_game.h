#pragma once
// Comparing the dumps of two games played one after the other in one run. The message log
// outlives a game: the later game's log shows its own lines, newest first, and below them
// the last lines of the games before, ten lines in all. Everything else must be the same.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace testing_support {

inline ::testing::AssertionResult sameGameButTheLogsEarlierLines(nlohmann::json later, nlohmann::json first) {
    const nlohmann::json& own = first["log"];
    const nlohmann::json& shown = later["log"];
    if (!own.is_array() || !shown.is_array()) return ::testing::AssertionFailure() << "a dump without a log";
    if (shown.size() < own.size())
        return ::testing::AssertionFailure() << "the later log has " << shown.size() << " lines, the first " << own.size();
    for (size_t i = 0; i < own.size(); ++i)
        if (shown[i] != own[i])
            return ::testing::AssertionFailure() << "log line " << i << ": " << shown[i] << ", first: " << own[i];
    later.erase("log");
    first.erase("log");
    if (later != first)
        return ::testing::AssertionFailure() << nlohmann::json::diff(first, later).dump().substr(0, 3000);
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
