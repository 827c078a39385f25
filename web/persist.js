// Built into meowsum.js ahead of the program: the save folder (progress store, save files, key
// store, analytics records) lives in the page's IndexedDB. It is loaded before the game starts,
// written back after each frame in which the game committed something (the game calls
// Module.persistSaveFolder, engine/io/persistent_folder.h), and again when the page is hidden or
// closed. A write-back is one IndexedDB transaction: the store keeps the last whole one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
    var folder = '/save';
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);

    addRunDependency('save-folder');
    FS.syncfs(true, function(error) {
        if (error) Module['printErr']('the saved progress cannot be read: ' + error);
        removeRunDependency('save-folder');
    });

    var writing = false, again = false, queued = false;
    function writeBack() {
        if (writing) {
            again = true;
            return;
        }
        writing = true;
        FS.syncfs(false, function(error) {
            writing = false;
            if (error) Module['printErr']('the progress cannot be kept: ' + error);
            if (again) {
                again = false;
                writeBack();
            }
        });
    }
    // Called from inside a frame: the write-back waits for the frame to end, once for all its commits.
    Module['persistSaveFolder'] = function() {
        if (queued) return;
        queued = true;
        queueMicrotask(function() {
            queued = false;
            writeBack();
        });
    };
    // For tests and tools: true while a write-back runs or waits.
  Module['saveFolderBusy'] = function () { return writing || again || queued; };
  document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') writeBack();
    });
    window.addEventListener('pagehide', writeBack);
});
