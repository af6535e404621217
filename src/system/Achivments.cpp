#include "system/Achivments.h"

#include <cmath>

#include "lang.h"
#include "platform/record_store.h"
#include "system/SystemFeedback.h"
#include "system/full_game.h"

const std::array<const char*, Achivments::count> Achivments::ach_names = {
    "Butcher", "Elder Beholder", "Bodhi",  "hunger",        "hardcore", "rogue", "huntress",
    "cleric",  "VampireLord",    "SlimeLord", "Leoric", "HellHoundLord", "Lilith", "Void"};

Achivments& Achivments::getInstance() {
    static Achivments instance;
    return instance;
}

Achivments::Achivments() {
    takeDisplayNames();
    load();
}

void Achivments::takeDisplayNames() {
    ach_display.assign(lang::ach_display.begin(), lang::ach_display.end());
}

namespace {
// A stored counter as a whole number; anything else (text, fraction, below zero) is 0, so a
// damaged record never lights a picture.
uint32_t storedCounter(const platform::Value& v) {
    if (!v.isNumber()) return 0;
    const double d = v.asNumber();
    if (d < 0 || d != std::floor(d) || d > 4294967295.0) return 0;
    return static_cast<uint32_t>(d);
}
}  // namespace

void Achivments::load() {
    const platform::RecordPtr record = platform::recordStore().get(record_name);
    ach_values.clear();
    if (platform::field(*record, "saved").asBool()) {
        if (const platform::ListPtr values = platform::field(*record, "values").asList()) {
            for (const platform::Value& v : *values) ach_values.push_back(storedCounter(v));
        }
    } else {
        ach_values.assign(count, 0);
    }
    loaded = true;
}

void Achivments::save() {
    if (!loaded) return;
    const platform::RecordPtr record = platform::recordStore().get(record_name);
    auto values = std::make_shared<platform::ValueList>(ach_values.size());
    for (size_t i = 0; i < ach_values.size(); ++i) (*values)[i] = platform::Value(static_cast<double>(ach_values[i]));
    (*record)["saved"] = true;
    (*record)["values"] = platform::Value(values);
}

void Achivments::getAch(const std::string& name) {
    if (reports_.size() == report_memory) reports_.erase(reports_.begin());
    reports_.push_back(name);
    if (full_game::on()) earn(name);
}

bool Achivments::earn(const std::string& name) {
    size_t i = 0;
    while (i < count && name != ach_names[i]) ++i;
    if (i == count) return false;  // a monster's name, "normal": no achievement
    if (!loaded) load();
    if (earned(i)) return false;
    if (ach_values.size() < count) ach_values.resize(count, 0);
    ach_values[i] = 1;
    system_feedback::log(lang::achivments_[0] + lang::ach_display[i] + lang::achivments_[1]);
    save();
    platform::recordStore().flush(record_name);
    return true;
}

uint32_t Achivments::AchValue(const std::string& name) const {
    for (size_t i = 0; i < count; ++i) {
        if (name == ach_names[i]) return i < ach_values.size() ? ach_values[i] : 0;
    }
    return 0;
}

void Achivments::clear() {
    reports_.clear();
    takeDisplayNames();
    load();
}
