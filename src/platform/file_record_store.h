#pragma once
// Records as JSON files, one per record (NAME.json) in a folder. A flush writes a
// temporary file, syncs it and renames it over the old one, so a crash leaves either
// the old record or the new one. A file that cannot be read as a record is renamed
// aside (NAME.json.bad, NAME.json.bad1, ...) with a diagnostic line and read as absent.
#include <functional>
#include <string>

#include "platform/record_store.h"

namespace platform {

class FileRecordStore : public RecordStore {
public:
    explicit FileRecordStore(std::string folder);
    const std::string& folder() const { return folder_; }
    std::string pathOf(const std::string& name) const;

    // Test seam: runs after the temporary file is written and before the rename; a
    // throw from it stands for a crash at that moment.
    std::function<void()> beforeRename;

protected:
    std::optional<std::string> load(const std::string& name) override;
    void save(const std::string& name, const std::string& text) override;
    void erase(const std::string& name) override;
    void rejected(const std::string& name) override;

private:
    std::string folder_;
};

}  // namespace platform
