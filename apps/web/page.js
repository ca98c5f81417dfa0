// SPDX-License-Identifier: MIT
// The page's side of the browser game (linked in as Module's pre-js): the save folder on
// IndexedDB, the log on the console, downloads, the back button, hiding and showing.
Module.noExitRuntime = true;

// Log lines are "[info] ...", "[warning] ...", "[error] ..." on standard error.
Module.printErr = function (line) {
  if (line.startsWith('[error]')) console.error(line);
  else if (line.startsWith('[warning]')) console.warn(line);
  else console.log(line);
};
Module.print = function (line) { console.log(line); };

// --- the save: /save is IndexedDB's, copied from it once at start and to it after writes ---
Module.liftoffSaved = 0;  // copies made; a test or the page may watch it ("liftoff-saved")
Module.liftoffSyncing = false;
Module.liftoffSyncAgain = false;
Module.liftoffMountSave = function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  FS.syncfs(true, function (err) {
    if (err) console.error('[error] the save could not be read from the browser: ' + err);
    Module._liftoff_start();
  });
};
Module.liftoffSync = function () {
  if (Module.liftoffSyncing) {
    Module.liftoffSyncAgain = true;
    return;
  }
  Module.liftoffSyncing = true;
  FS.syncfs(false, function (err) {
    Module.liftoffSyncing = false;
    if (err) {
      console.error('[error] the save could not be kept in the browser: ' + err);
    } else {
      Module.liftoffSaved++;
      window.dispatchEvent(new CustomEvent('liftoff-saved', { detail: Module.liftoffSaved }));
    }
    if (Module.liftoffSyncAgain) {
      Module.liftoffSyncAgain = false;
      Module.liftoffSync();
    }
  });
};
// Reloads once the last copy is in IndexedDB.
Module.liftoffReload = function () {
  Module.liftoffSync();
  const wait = function () {
    if (Module.liftoffSyncing || Module.liftoffSyncAgain) setTimeout(wait, 10);
    else location.reload();
  };
  wait();
};

// --- hiding: every exit of a page is a kill, so what an orderly end keeps is kept now --------
// The wall clock the game's time away reads, UTC seconds; a test may move it.
Module.liftoffNow = function () { return Date.now() / 1000; };
Module.liftoffHiddenAt = null;
document.addEventListener('visibilitychange', function () {
  if (!Module._liftoff_suspend) return;
  if (document.visibilityState === 'hidden') {
    // Browsers stop a hidden page's animation frames (or nearly); the game stops with them.
    Module.liftoffHiddenAt = Module.liftoffNow();
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    Module._liftoff_suspend();
    Module.liftoffSync();
  } else if (Module.liftoffHiddenAt !== null) {
    Module._liftoff_resume(Module.liftoffNow() - Module.liftoffHiddenAt);
    Module.liftoffHiddenAt = null;
    if (Module.resumeMainLoop) Module.resumeMainLoop();
  }
});
window.addEventListener('pagehide', function () {
  if (!Module._liftoff_suspend) return;
  Module._liftoff_suspend();
  Module.liftoffSync();
});

// --- the back button closes the top window, as Escape does; with none open it leaves -------
// The page's own history entry is added at the player's touch or key: browsers skip an entry
// a page added without one when the back button is pressed.
Module.liftoffArmed = false;
Module.liftoffArmBack = function () {
  if (Module.liftoffArmed) return;
  Module.liftoffArmed = true;
  history.pushState({ liftoff: true }, '');
};
Module.liftoffStarted = function () {
  document.body.classList.add('started');
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, Module.liftoffArmBack, { capture: true, passive: true });
  window.addEventListener('popstate', function () {
    Module.liftoffArmed = false;
    if (!Module._liftoff_back()) history.back();
  });
};
Module.liftoffFailed = function () {
  document.body.classList.add('failed');
};

// --- downloads and uploads: the same save file as the desktop's --export and --import -------
Module.liftoffDownload = function (path, name, type) {
  const bytes = FS.readFile(path);
  FS.unlink(path);
  const url = URL.createObjectURL(new Blob([bytes], { type: type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
};
Module.liftoffExport = function () {
  const target = '/tmp/liftoff-export.db';
  try { FS.unlink(target); } catch (e) {}
  if (!Module.ccall('liftoff_export', 'number', ['string'], [target])) {
    alert('The save could not be exported: see the console.');
    return;
  }
  const stamp = new Date().toISOString().replace(/[-:]/g, '').slice(0, 15);
  Module.liftoffDownload(target, 'liftoff-save-' + stamp + '.db', 'application/octet-stream');
};
Module.liftoffImport = function (file) {
  file.arrayBuffer().then(function (buffer) {
    const source = '/tmp/liftoff-import.db';
    FS.writeFile(source, new Uint8Array(buffer));
    const reason = Module.ccall('liftoff_import', 'string', ['string'], [source]);
    try { FS.unlink(source); } catch (e) {}
    if (reason) alert('This file is not a save: ' + reason + '. Nothing was changed.');
    Module.liftoffReload();
  });
};
