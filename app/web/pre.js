// The page's side of the game's storage: SDL keeps the save folder under /libsdl in memory; the
// browser's database (IDBFS) is mounted there and read back before the game starts, and written
// after every save. Storage the browser refuses (private mode, quota) leaves the game playing
// from memory, with one line in the log.
Module.scStoreReady = false;
Module.scStoreRefused = false;
Module.scStoreRefusedOnce = function (why) {
  if (Module.scStoreRefused) return;
  Module.scStoreRefused = true;
  err("Save: the browser keeps no storage for this page (" + why + "); progress will not be kept");
};
Module.scMountStore = function () {
  var done = function () { Module.scStoreReady = true; };
  try {
    FS.mkdir("/libsdl");
    FS.mount(IDBFS, {}, "/libsdl");
    FS.syncfs(true, function (e) {
      if (e) Module.scStoreRefusedOnce(e && e.message ? e.message : String(e));
      done();
    });
  } catch (e) {
    Module.scStoreRefusedOnce(e && e.message ? e.message : String(e));
    done();
  }
};
// One write at a time; a save that comes while one is running is written after it.
Module.scSyncing = false;
Module.scSyncAgain = false;
Module.scSyncStore = function () {
  if (Module.scStoreRefused) return;
  if (Module.scSyncing) { Module.scSyncAgain = true; return; }
  Module.scSyncing = true;
  try {
    FS.syncfs(false, function (e) {
      Module.scSyncing = false;
      if (e) { Module.scStoreRefusedOnce(e && e.message ? e.message : String(e)); return; }
      Module.scSyncs = (Module.scSyncs || 0) + 1;
      if (Module.scSyncAgain) { Module.scSyncAgain = false; Module.scSyncStore(); }
    });
  } catch (e) {
    Module.scSyncing = false;
    Module.scStoreRefusedOnce(e && e.message ? e.message : String(e));
  }
};
