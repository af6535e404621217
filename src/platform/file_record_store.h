#pragma once
// Records as JSON files, one per record (NAME.json) in a folder.
//
// A flush never leaves a broken record, whatever stops the program: the text goes to a
// temporary file of its own (so two programs sharing the folder never write one file),
// which is synced to the disk; the record in place is kept as NAME.json.prev (a hard link,
// so it costs no copy); the temporary file is renamed over NAME.json and the folder is
// synced, which makes the rename itself last. A crash at any moment leaves the old
// record or the new one, and the one before it as the backup.
//
// A file that cannot be read as a record is renamed aside (NAME.json.bad, NAME.json.bad1,
// ...) with a diagnostic line and read as absent; the same for a record that its reader
// refuses (setAside). A folder that cannot be written is reported once, not at every flush.
// A flush of the very text the file holds writes nothing.
#include <functional>
#include <string>

#include "platform/record_store.h"

namespace platform {

class FileRecordStore : public RecordStore {
public:
    explicit FileRecordStore(std::string folder);
    const std::string& folder() const { return folder_; }
    std::string pathOf(const std::string& name) const;
    std::string backupPathOf(const std::string& name) const { return pathOf(name) + ".prev"; }

    // The moments of a flush, in order.
    enum class Step { written, backedUp, renamed, synced };
    // Test seam: runs at each step; a throw from it stands for a crash at that moment.
    std::function<void(Step)> atStep;

protected:
    std::optional<std::string> load(const std::string& name) override;
    void save(const std::string& name, const std::string& text) override;
    void erase(const std::string& name) override;
    std::optional<std::string> loadBackup(const std::string& name) override;
    void rejected(const std::string& name) override;
    // Every flush that reached the disk ends here (a store that copies the folder elsewhere
    // hooks in here).
    virtual void completed(const std::string& name);

private:
    std::string folder_;
    bool failureReported_ = false;

    void reach(Step step) {
        if (atStep) atStep(step);
    }
    static bool holds(const std::string& path, const std::string& text);
    void keepBackup(const std::string& path, const std::string& temp);
    void syncFolder();
    void failed(const std::string& what);
    void removeStaleTemporaries();
};

}  // namespace platform
