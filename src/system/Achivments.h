#pragma once
// The achievement keeper. The game reports boss kills, every kill by the monster's shown
// name, and the final victory here. Reports change no stored value; the keys that mean
// something are listed in ach_names.
#include <array>
#include <string>
#include <vector>

class Achivments {
public:
    static constexpr size_t count = 14;
    // The achievement keys, in index order.
    static const std::array<const char*, count> ach_names;

    static Achivments& getInstance();

    // A report that the event name has happened. It records nothing durable.
    void getAch(const std::string& name);

    // The latest names reported since the last clear(), oldest first (at most report_memory),
    // for dumps and tests.
    static constexpr size_t report_memory = 100;
    const std::vector<std::string>& reports() const { return reports_; }
    void clear() { reports_.clear(); }

private:
    Achivments() = default;
    std::vector<std::string> reports_;
};
