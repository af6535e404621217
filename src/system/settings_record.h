#pragma once
// The settings record "morvath_settings": "music" and "sound" (true or absent means on),
// "zoom" (the map's zoom factor) and "full_game". Every reader takes the record through
// record(), which checks it against the fields' table first: a record of a wrong type or
// out of bounds is damaged, is set aside, and the record before its last write is taken
// in its place when that one passes; otherwise the settings read as absent (defaults).
#include "platform/record_fields.h"
#include "platform/record_value.h"

namespace settings_record {

inline constexpr const char* name = "morvath_settings";

// The stored values, for the table's rows.
struct Values {
    bool music = true;
    bool sound = true;
    double zoom = 1;
    bool full_game = false;
};
const platform::RecordTable<Values>& fields();

// The checked record (the store's own, so that changes to it are kept).
platform::RecordPtr record();
// Writes one key and flushes the record; a value its row refuses (a zoom that is not a
// finite number between the bounds) is not written, and false is returned.
bool store(const char* key, const platform::Value& value);

}  // namespace settings_record
