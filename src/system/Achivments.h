#pragma once
// The achievement keeper: one value per achievement (1 earned, 0 not), kept in the stored
// record "morvath_ach". The game reports boss kills, every kill by the monster's shown name
// and the final victory here. As the game is offered by default a report changes no value,
// so an achievement is lit only when the stored record already marks it; with the full
// game on (system/full_game.h) a report of an achievement's key earns it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Achivments {
public:
    static constexpr size_t count = 14;
    // The achievement keys, in index order; the index is also the position in "values".
    static const std::array<const char*, count> ach_names;
    // The name of the stored record and its two keys.
    static constexpr const char* record_name = "morvath_ach";

    // Built at the first call: takes the display names and reads the values.
    static Achivments& getInstance();

    // The display names, by index, from the tables in force when they were taken.
    std::vector<std::string> ach_display;
    // The values by index as stored; a stored list may be shorter (or longer) than count.
    std::vector<uint32_t> ach_values;
    bool loaded = false;

    // Reads the values: the stored "values" when "saved" is true, else count zeros. A stored
    // entry that is not a whole number from 0 up counts as 0.
    void load();
    // Writes "saved" = true and "values" into the record (when loaded); does not flush.
    void save();
    // A report that the event name has happened. With the full game off it records
    // nothing durable; with it on it earns the achievement of that key (earn).
    void getAch(const std::string& name);
    // Earns the achievement with key name the first time: its value becomes 1, the log
    // says "You got " + its name + " achievement!", and the record is written and flushed
    // at once. False for a name that is no key or an achievement already earned.
    bool earn(const std::string& name);
    // The value of the achievement with key name, or 0 for no key or no stored value.
    uint32_t AchValue(const std::string& name) const;
    // Whether achievement i is earned: its value exists and is 1.
    bool earned(size_t i) const { return i < ach_values.size() && ach_values[i] == 1; }

    // The latest names reported since the last clear(), oldest first (at most report_memory),
    // for dumps and tests.
    static constexpr size_t report_memory = 100;
    const std::vector<std::string>& reports() const { return reports_; }
    // Forgets the reports, takes the display names from the tables in force and reads the
    // values again (between games and tests).
    void clear();

private:
    Achivments();
    void takeDisplayNames();
    std::vector<std::string> reports_;
};
