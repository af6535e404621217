#include "platform/web/web_record_store.h"

#include <emscripten.h>

namespace platform::web {

// Copies of the folder never overlap: IDBFS reads the whole folder for each one, and two at
// once could store an older state after a newer one.
EM_JS(void, morvath_sync_idb, (), {
    const s = Module.morvathStorage;
    if (!s) return;
    const run = function() {
        s.busy = true;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) {
                s.errors++;
                console.warn("Morvath: the saved records could not be stored in IndexedDB: " + err);
            } else {
                s.synced++;
            }
            if (s.again) {
                s.again = false;
                run();
            }
        });
    };
    s.requested++;
    if (s.busy) s.again = true; else run();
});

void syncToIndexedDb() { morvath_sync_idb(); }

void WebRecordStore::completed(const std::string& name) {
    FileRecordStore::completed(name);
    syncToIndexedDb();
}

void WebRecordStore::erase(const std::string& name) {
    FileRecordStore::erase(name);
    syncToIndexedDb();
}

void WebRecordStore::rejected(const std::string& name) {
    FileRecordStore::rejected(name);
    syncToIndexedDb();
}

}  // namespace platform::web
