/*
 * Joins a stored setting with an in-memory switch that is lost at exit; either one turns the
 * feature on, and storing false clears both.
 */
#include "system/full_game.h"

#include "system/settings_record.h"

namespace full_game {

namespace {
const char* kKey = "full_game";
bool g_forRun = false;
}  // namespace

bool stored() {
    const platform::Value v = platform::field(*settings_record::record(), kKey);
    return v.isBool() && v.asBool();
}

bool on() { return g_forRun || stored(); }

void store(bool value) {
    settings_record::store(kKey, value);
    if (!value) g_forRun = false;
}

void setForRun(bool value) { g_forRun = value; }

}  // namespace full_game
