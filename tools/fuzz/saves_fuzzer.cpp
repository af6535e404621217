// A libFuzzer target for what reads stored records: the record store's decoder on any text,
// then the saved-game loader's checks on what decodes, and a whole continued game made from
// what passes them. Crashes, leaks, hangs and broken round trips are faults. Records that
// hold themselves are left to free themselves, as the store's reader promises.
//   scripts/fuzz-saves [SECONDS]
#include <cstdint>
#include <cstdlib>
#include <memory>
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
#include "ui/menu/game_assembly.h"

namespace {

// A record that decodes encodes to text that decodes to the same record.
void roundTrip(const platform::ValueRecord& record) {
    const std::string text = platform::RecordStore::encode(record);
    const platform::RecordPtr again = platform::RecordStore::decode(text);
    if (!again || platform::RecordStore::encode(*again) != text) std::abort();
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
    game_assembly::endRun();
    game_assembly::makeLevel(true, 2, 0);
    game_assembly::tearDown();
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
    if (accepted) continueFrom(text);
    return 0;
}
