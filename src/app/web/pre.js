// Runs before the game starts: mounts the data folder on IndexedDB and reads the stored
// records into it, holding the start until they are there.
Module.morvathStorage = { busy: false, again: false, requested: 0, synced: 0, errors: 0, loaded: false };
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("morvath-records");
    FS.syncfs(true, function(err) {
        if (err) console.warn("Morvath: no stored records could be read from IndexedDB: " + err);
        Module.morvathStorage.loaded = !err;
        removeRunDependency("morvath-records");
    });
});
