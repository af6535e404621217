// A libFuzzer target for what reads stored records: the record store's decoder on any text,
// then the saved-game loader's checks on what decodes, and a whole continued game made from
// what passes them. Crashes, leaks, hangs and broken round trips are faults.
//   scripts/fuzz-saves [SECONDS]
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "platform/record_store.h"
#include "system/level_maker.h"
#include "system/save_game.h"
#include "system/save_game_form.h"
#include "system/skillholder.h"
#include "ui/Inventory.h"
#include "ui/Log.h"

namespace {

// The codec keeps cycles (a list that holds itself reads back as one), and a cycle of shared
// values is never freed by itself: whoever drops a cyclic record breaks it first. The game
// writes none from its own data; the fuzzer makes plenty, and they are broken here so that a
// leak it reports is one of the readers' own.
void breakCycles(const platform::Value& v, std::set<const void*>& seen) {
    if (auto list = v.asList()) {
        if (!seen.insert(list.get()).second) return;
        for (const auto& item : *list) breakCycles(item, seen);
        list->clear();
    } else if (auto record = v.asRecord()) {
        if (!seen.insert(record.get()).second) return;
        for (const auto& [key, item] : *record) breakCycles(item, seen);
        record->clear();
    }
}
void breakCycles(const platform::RecordPtr& record) {
    std::set<const void*> seen;
    if (record) breakCycles(platform::Value(record), seen);
}

// A record that decodes encodes to text that decodes to the same record.
void roundTrip(const platform::ValueRecord& record) {
    const std::string text = platform::RecordStore::encode(record);
    const platform::RecordPtr again = platform::RecordStore::decode(text);
    if (!again || platform::RecordStore::encode(*again) != text) std::abort();
    breakCycles(again);
}

// The game continued from a saved game that passed the checks, as the main menu's Continue
// makes it: the stored text is the store's "morvath" record.
void continueFrom(const std::string& text) {
    auto store = std::make_unique<platform::MemoryRecordStore>();
    platform::setRecordStore(std::move(store));
    platform::RecordStore& records = platform::recordStore();
    const platform::RecordPtr stored = platform::RecordStore::decode(text);
    *records.get("morvath") = *stored;
    records.flush("morvath");
    records.forgetAll();
    skillholder::getInstance().clear();
    Log::getInstance().clear();
    Inventory::getInstance().clear();
    Player::_allowInstance = true;
    auto level = std::make_shared<level_maker>(true, 2, 0);
    level->clear();
    breakCycles(stored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::DebugLog::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::RecordPtr record = platform::RecordStore::decode(text);
    if (!record) return 0;
    roundTrip(*record);
    const bool accepted = save_game::readGame(*record).game.has_value();
    breakCycles(record);
    if (accepted) continueFrom(text);
    return 0;
}
