#include "system/Achivments.h"

const std::array<const char*, Achivments::count> Achivments::ach_names = {
    "Butcher", "Elder Beholder", "Bodhi",  "hunger",        "hardcore", "rogue", "huntress",
    "cleric",  "VampireLord",    "SlimeLord", "Leoric", "HellHoundLord", "Lilith", "Void"};

Achivments& Achivments::getInstance() {
    static Achivments instance;
    return instance;
}

void Achivments::getAch(const std::string& name) {
    if (reports_.size() == report_memory) reports_.erase(reports_.begin());
    reports_.push_back(name);
}
