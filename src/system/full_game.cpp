/*
 * Joins a flag kept in memory for this run with the stored switch: either one is enough, and a
 * stored value that is no boolean counts as off.
 */
#include "system/full_game.h"

#include "platform/record_store.h"

namespace full_game {

namespace {
const char* kRecord = "morvath_settings";
const char* kKey = "full_game";
bool g_forRun = false;
}  // namespace

bool stored() {
    const platform::Value v = platform::field(*platform::recordStore().get(kRecord), kKey);
    return v.isBool() && v.asBool();
}

bool on() { return g_forRun || stored(); }

void store(bool value) {
    (*platform::recordStore().get(kRecord))[kKey] = value;
    platform::recordStore().flush(kRecord);
    if (!value) g_forRun = false;
}

void setForRun(bool value) { g_forRun = value; }

}  // namespace full_game
