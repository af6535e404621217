/*
 * One table of rows serves both directions here: record() checks the whole stored record against
 * it, while store() checks a single key before the record is touched. A write fetches its target
 * through record() as well, so a damaged record is replaced before the new value goes in.
 */
#include "system/settings_record.h"

#include "platform/debug_log.h"
#include "platform/record_store.h"

using platform::member;
using platform::Missing;

namespace settings_record {

const platform::RecordTable<Values>& fields() {
    static const platform::RecordTable<Values> table = {
        member<&Values::music>("music", Missing::keep),
        member<&Values::sound>("sound", Missing::keep),
        member<&Values::zoom>("zoom", 0.4, 2, "the map's scale: a pinch keeps it from 0.4 to 2, the steps within",
                              Missing::keep),
        member<&Values::full_game>("full_game", Missing::keep),
    };
    return table;
}

platform::RecordPtr record() {
    platform::RecordStore& store = platform::recordStore();
    platform::RecordPtr current = store.get(name);
    const std::string fault = platform::checkFields(fields(), *current);
    if (fault.empty()) return current;
    platform::DebugLog::write(std::string("The settings are damaged (") + fault + "); they are set aside");
    const platform::RecordPtr before = store.backup(name);
    store.setAside(name);
    current = store.get(name);
    // The earlier values are copied into the record the store now holds, so the caller's later
    // changes land in what flush() writes.
    if (before && platform::checkFields(fields(), *before).empty()) {
        platform::DebugLog::write("The settings before the last change are used");
        *current = *before;
    }
    return current;
}

bool store(const char* key, const platform::Value& value) {
    // The value is tried in a record of its own: a zoom of 3 exceeds the row's 2, is logged, and
    // leaves the settings as they were.
    platform::ValueRecord one{{key, value}};
    const std::string fault = platform::checkFields(fields(), one);
    if (!fault.empty()) {
        platform::DebugLog::write(std::string("A setting is not stored: ") + fault);
        return false;
    }
    (*record())[key] = value;
    platform::recordStore().flush(name);
    return true;
}

}  // namespace settings_record
