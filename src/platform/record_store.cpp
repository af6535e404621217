/*
 * Keeps decoded records in open_, above storage that holds them as encoded text. get() hands out a
 * shared record, callers change it in place, and flush() encodes it and saves it; until then the
 * storage does not see the change. The memory store keeps its texts in maps, and one current store
 * serves the whole program.
 */
#include "platform/record_store.h"

#include "platform/debug_log.h"

namespace platform {

RecordPtr RecordStore::get(const std::string& name) {
    auto it = open_.find(name);
    if (it != open_.end()) return it->second;
    RecordPtr record;
    if (auto text = load(name)) {
        record = decode(*text);
        if (!record) rejected(name);
    }
    // An absent or unreadable record becomes an empty one, kept in open_ so that later calls share
    // the same object.
    if (!record) record = std::make_shared<ValueRecord>();
    open_[name] = record;
    return record;
}

// A name opened by get() counts as existing even when nothing is stored under it.
bool RecordStore::exists(const std::string& name) {
    if (open_.count(name)) return true;
    auto text = load(name);
    return text && decode(*text) != nullptr;
}

void RecordStore::flush(const std::string& name) {
    auto it = open_.find(name);
    // A name not yet open is loaded first, so flushing an absent one saves an empty record.
    const RecordPtr record = it != open_.end() ? it->second : get(name);
    const std::string text = encode(*record);
    if (text.empty()) {
        DebugLog::write("Record '" + name + "' nests too deeply to be written; the stored copy stays as it was");
        return;
    }
    save(name, text);
}

void RecordStore::remove(const std::string& name) {
    open_.erase(name);
    erase(name);
}

RecordPtr RecordStore::backup(const std::string& name) {
    auto text = loadBackup(name);
    return text ? decode(*text) : nullptr;
}

// Dropping the open copy makes the next get() go back to storage.
void RecordStore::setAside(const std::string& name) {
    open_.erase(name);
    if (load(name)) rejected(name);
}

void RecordStore::rejected(const std::string& name) {
    DebugLog::write("Record '" + name + "' is unreadable and is treated as absent");
}

std::optional<std::string> MemoryRecordStore::storedText(const std::string& name) const {
    auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemoryRecordStore::load(const std::string& name) {
    return storedText(name);
}

void MemoryRecordStore::save(const std::string& name, const std::string& text) {
    auto it = texts_.find(name);
    // One older text is kept: after saving A, B and C, the backup is B.
    if (it != texts_.end()) previous_[name] = std::move(it->second);
    texts_[name] = text;
}

std::optional<std::string> MemoryRecordStore::loadBackup(const std::string& name) {
    auto it = previous_.find(name);
    if (it == previous_.end()) return std::nullopt;
    return it->second;
}

void MemoryRecordStore::rejected(const std::string& name) {
    RecordStore::rejected(name);
    auto it = texts_.find(name);
    if (it == texts_.end()) return;
    // Moved out of texts_, the bad text is no longer found by load(), while previous_ still serves
    // backup().
    aside_.emplace_back(name, std::move(it->second));
    texts_.erase(it);
}

namespace {
std::unique_ptr<RecordStore>& currentStore() {
    static std::unique_ptr<RecordStore> store = std::make_unique<MemoryRecordStore>();
    return store;
}
}  // namespace

RecordStore& recordStore() { return *currentStore(); }

// Null installs a fresh memory store, so recordStore() has one to return. References taken earlier
// belong to the old store and last only as long as the caller keeps the result.
std::unique_ptr<RecordStore> setRecordStore(std::unique_ptr<RecordStore> store) {
    auto old = std::move(currentStore());
    currentStore() = store ? std::move(store) : std::make_unique<MemoryRecordStore>();
    return old;
}

}  // namespace platform
