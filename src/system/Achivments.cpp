/*
 * Keeps the achievement values in memory in step with a stored record. A report enters through
 * getAch, which remembers the name and, with the full game on, passes it to earn; that marks the
 * value, logs a line and has save fill the record before it is flushed. Loading checks the record
 * against the same field table that writes it, falls back to the backup if it is damaged, and
 * copies the result into ach_values. One index serves ach_names, the display names and the values,
 * so their orders must agree.
 */
#include "system/Achivments.h"

#include "lang.h"
#include "platform/debug_log.h"
#include "platform/record_fields.h"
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

struct Stored {
    bool saved = false;
    std::vector<uint32_t> values;
};

// An empty string means the list is good. Up to 14 entries pass, so a shorter list is accepted;
// each entry is held to 0 to 4294967295, the range of the uint32_t it is later cast to.
std::string valuesFault(const platform::Value& v) {
    const platform::ValueList& list = *v.asList();
    if (list.size() > Achivments::count) return "holds more than one value per achievement";
    for (const platform::Value& value : list) {
        const std::string fault = platform::record_fields::fault(platform::FieldType::whole, 0, 4294967295.0, value);
        if (!fault.empty()) return "holds a value that " + fault;
    }
    return "";
}

platform::RecordField<Stored> valuesField() {
    platform::RecordField<Stored> f;
    f.key = "values";
    f.type = platform::FieldType::list;
    f.why = "one whole number per achievement, 1 for earned";
    f.missing = platform::Missing::keep;
    f.contents = valuesFault;
    f.get = [](const Stored& s) {
        auto list = std::make_shared<platform::ValueList>(s.values.size());
        for (size_t i = 0; i < s.values.size(); ++i) (*list)[i] = platform::Value(static_cast<double>(s.values[i]));
        return platform::Value(list);
    };
    f.set = [](Stored& s, const platform::Value& v) {
        // Appends, so the Stored being filled must start with an empty list, as the one in load
        // does.
        for (const platform::Value& value : *v.asList()) s.values.push_back(static_cast<uint32_t>(value.asNumber()));
    };
    return f;
}

const platform::RecordTable<Stored>& storedFields() {
    static const platform::RecordTable<Stored> table = {
        platform::member<&Stored::saved>("saved", platform::Missing::keep),
        valuesField(),
    };
    return table;
}

// The record checked; a damaged one is set aside for the one before its last write, or
// for none.
platform::RecordPtr checkedRecord() {
    platform::RecordStore& store = platform::recordStore();
    platform::RecordPtr record = store.get(Achivments::record_name);
    const std::string fault = platform::checkFields(storedFields(), *record);
    if (fault.empty()) return record;
    platform::DebugLog::write("The achievements are damaged (" + fault + "); they are set aside");
    const platform::RecordPtr before = store.backup(Achivments::record_name);
    store.setAside(Achivments::record_name);
    record = store.get(Achivments::record_name);
    // The backup must pass the same check before it replaces the contents of the record; otherwise
    // the record fetched after setAside is used as it came.
    if (before && platform::checkFields(storedFields(), *before).empty()) *record = *before;
    return record;
}

}  // namespace

void Achivments::load() {
    Stored stored;
    platform::restoreFields(storedFields(), *checkedRecord(), stored);
    ach_values.clear();
    // A saved list keeps its own length: with two stored entries, AchValue gives 0 for the key at
    // index 5.
    if (stored.saved) {
        ach_values = std::move(stored.values);
    } else {
        ach_values.assign(count, 0);
    }
    loaded = true;
}

void Achivments::save() {
    if (!loaded) return;
    const platform::RecordPtr record = platform::recordStore().get(record_name);
    platform::writeFields(storedFields(), Stored{true, ach_values}, *record);
}

void Achivments::getAch(const std::string& name) {
    // With 100 names held, the oldest is dropped before the 101st is added.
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
    // With 3 stored values and i = 7, the list grows to 14, the new entries being 0, before index
    // 7 is set.
    if (ach_values.size() < count) ach_values.resize(count, 0);
    ach_values[i] = 1;
    system_feedback::log(lang::achivments_[0] + lang::ach_display[i] + lang::achivments_[1]);
    // Must precede the flush, as it puts the new value into the record.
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
