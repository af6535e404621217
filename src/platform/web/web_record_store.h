#pragma once
// Records in the browser: JSON files in a folder that the page mounts on IndexedDB. Every
// flush is written to the folder as on the desktop and, once it is complete, the folder is
// copied to IndexedDB, so a reload (or a phone that drops the page) finds the records as they
// were last flushed. Removing a record or setting a bad one aside is copied the same way.
#include <string>

#include "platform/file_record_store.h"

namespace platform::web {

class WebRecordStore : public FileRecordStore {
public:
    explicit WebRecordStore(std::string folder) : FileRecordStore(std::move(folder)) {}

protected:
    void completed(const std::string& name) override;
    void erase(const std::string& name) override;
    void rejected(const std::string& name) override;
};

// Starts copying the data folder to IndexedDB; a copy asked for while one runs follows it.
void syncToIndexedDb();

}  // namespace platform::web
