#pragma once
// The local record store: named records of values, read by name, changed in memory and
// written when flushed. Within one record a list or record reached twice is written
// once and read back as one value, so sharing (and even cycles) survive a round trip.
//
//   RecordPtr saved = platform::recordStore().get("morvath");
//   (*saved)["level"] = 3u;
//   platform::recordStore().flush("morvath");
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/record_value.h"

namespace platform {

class RecordStore {
public:
    virtual ~RecordStore() = default;

    // The record by name: read from storage on first use, then the same object until
    // forget(). An absent or unreadable record comes back empty.
    RecordPtr get(const std::string& name);
    // Whether storage holds a readable record of that name (or it is in memory).
    bool exists(const std::string& name);
    // Writes the record's current contents to storage.
    void flush(const std::string& name);
    // Drops the in-memory copy; the next get() reads storage again.
    void forget(const std::string& name) { open_.erase(name); }
    void forgetAll() { open_.clear(); }
    // Deletes the record from memory and storage.
    void remove(const std::string& name);

    // The record as it was before its last flush, read afresh (not kept open), or nullptr
    // when there is none or it is unreadable. A reader that finds the record itself
    // unusable can go on from here.
    RecordPtr backup(const std::string& name);
    // For a record that decodes but that its reader refuses: the stored copy is kept
    // aside as an unreadable one would be, and the record reads as absent from now on.
    void setAside(const std::string& name);

    // The bounds of a record, far beyond what the game stores (the saved game of a hero at
    // depth 25 is 150 KB: 229,000 values, references expanded, nested 5 deep), so that no
    // stored file can make a reader crash, stall or swell:
    // - lists and records nest no deeper than this, counted through shared values as well
    //   as in the text, so that reading, freeing and writing stay within any stack;
    static constexpr int kMaxNesting = 100;
    // - no more values than this, a shared value counted once for every place that holds
    //   it, so that code reading through the references builds no more than this;
    static constexpr uint64_t kMaxValues = 2000000;
    // - no longer text than this, which also bounds what reading builds (about 65 MB at
    //   most, for a text of nothing but empty records).
    static constexpr size_t kMaxBytes = size_t(1) << 20;

    // The text form of a record and back. decode gives nullptr for text that is not a
    // record or goes beyond the bounds; encode gives empty text for a record nested too
    // deeply to be written.
    static std::string encode(const ValueRecord& record);
    static RecordPtr decode(const std::string& text);
    // Whether encode can write the record (it nests within kMaxNesting).
    static bool writable(const ValueRecord& record);

protected:
    // Storage: the encoded text of a record, nullopt when absent or unreadable.
    virtual std::optional<std::string> load(const std::string& name) = 0;
    virtual void save(const std::string& name, const std::string& text) = 0;
    virtual void erase(const std::string& name) = 0;
    // The text of the previous version of a record, nullopt when none is kept.
    virtual std::optional<std::string> loadBackup(const std::string&) { return std::nullopt; }
    // Called when stored text does not decode; the store reads the record as absent.
    virtual void rejected(const std::string& name);

private:
    std::map<std::string, RecordPtr> open_;
};

// Records kept in memory as encoded text, for tests and headless runs.
class MemoryRecordStore : public RecordStore {
public:
    std::optional<std::string> storedText(const std::string& name) const;
    void setStoredText(const std::string& name, std::string text) { texts_[name] = std::move(text); }
    // The texts kept aside as unreadable, oldest first.
    const std::vector<std::pair<std::string, std::string>>& setAsideTexts() const { return aside_; }

protected:
    std::optional<std::string> load(const std::string& name) override;
    void save(const std::string& name, const std::string& text) override;
    void erase(const std::string& name) override { texts_.erase(name); }
    std::optional<std::string> loadBackup(const std::string& name) override;
    void rejected(const std::string& name) override;

private:
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::string> previous_;
    std::vector<std::pair<std::string, std::string>> aside_;
};

// The store the game uses. Until a host installs one it is a memory store.
RecordStore& recordStore();
std::unique_ptr<RecordStore> setRecordStore(std::unique_ptr<RecordStore> store);

}  // namespace platform
