// Built into meowsum.js ahead of the program: the save folder (progress store, save files, key
// store, analytics records) lives in the page's IndexedDB. It is loaded before the game starts,
// written back after each frame in which the game committed something (the game calls
// Module.persistSaveFolder, engine/io/persistent_folder.h), and again when the page is hidden or
// closed. A write-back is one IndexedDB transaction: the store keeps the last whole one.
//
// Nothing is ever written back over a folder that was not loaded: should the load fail or not
// answer in time, the game waits for the page (Module.saveFolderPage, web/page.js) to retry or
// to let the player play without saving. The toolchain's IDBFS reports neither an aborted
// transaction (a full quota) nor a hung one, so each write-back watches its own transaction.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
    var folder = '/save';
    var loadSeconds = 4, writeSeconds = 10;
    var page = Module['saveFolderPage'];
    // 'loading', then 'kept' (loaded: written back after changes) or 'unsaved' (never written).
    var state = 'loading';
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);

    // The sync under way: IDBFS's read-write transactions are watched from their start, for an
    // abort (a full quota) never reaches its callback.
    var current = null;
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function(name, callback) {
        getDB(name, function(error, db) {
            if (db && !db.meowsumWatched) {
                db.meowsumWatched = true;
                var transaction = db.transaction;
                db.transaction = function(stores, mode) {
                    var t = transaction.apply(db, arguments);
                    if (mode === 'readwrite' && current) current.watch(t);
                    return t;
                };
            }
            callback(error, db);
        });
    };
    // A load given up on may still answer: it must not fill the folder under a running game.
    ['storeLocalEntry', 'removeLocalEntry'].forEach(function(name) {
        var change = IDBFS[name];
        IDBFS[name] = function(path, entry, callback) {
            if (state !== 'loading') return (callback || entry)(new Error('the load was given up'));
            return change.apply(null, arguments);
        };
    });

    function outcome(t) {
        return new Promise(function(ok, no) {
            t.addEventListener('complete', ok);
            t.addEventListener('abort', function() { no(t.error || new Error('the transaction was aborted')); });
        });
    }

    // kind: 'absent', 'timeout'; any other failure has none ('error').
    function failure(kind, text) {
        var e = new Error(text);
        e.kind = kind;
        return e;
    }

    // One whole sync: resolves once IndexedDB has committed it; rejects on an error, an aborted
    // transaction, or no answer within the time given.
    function sync(populate, seconds) {
        return new Promise(function(ok, no) {
            var outcomes = [];
            var mine = current = {watch: function(t) {
                outcomes.push(outcome(t));
                outcomes[outcomes.length - 1].catch(no);
            }};
            var timer = setTimeout(function() {
                no(failure('timeout', 'IndexedDB did not answer within ' + seconds + ' s'));
            }, seconds * 1000);
            function end() {
                clearTimeout(timer);
                if (current === mine) current = null;
            }
            var finish = function(f) { return function(v) { end(); f(v); }; };
            ok = finish(ok);
            no = finish(no);
            // (IDBFS's own check would abort the whole program.)
            if (typeof indexedDB === 'undefined' || !indexedDB) return no(failure('absent', 'this browser offers no IndexedDB'));
            FS.syncfs(populate, function(error) {
                if (error) return no(error);
                Promise.all(outcomes).then(ok, no);
            });
        });
    }

    function load() {
        state = 'loading';
        sync(true, loadSeconds).then(function() {
            state = 'kept';
            removeRunDependency('save-folder');
        }, function(error) {
            state = 'failed';
            Module['printErr']('the saved progress cannot be read: ' + error);
            page.loadFailed((error && error.kind) || 'error', load, playUnsaved);
        });
    }
    // The player's choice after a failed load: a new game that keeps nothing, so whatever the
    // browser still holds is there for the next visit.
    function playUnsaved() {
        state = 'unsaved';
        emptyFolder(folder);
        removeRunDependency('save-folder');
    }
    function emptyFolder(path) {
        FS.readdir(path).forEach(function(name) {
            if (name === '.' || name === '..') return;
            var child = path + '/' + name;
            if (FS.isDir(FS.stat(child).mode)) {
                emptyFolder(child);
                FS.rmdir(child);
            } else {
                FS.unlink(child);
            }
        });
    }

    var writing = false, again = false, queued = false, told = false, written = 0;
    function writeBack() {
        if (state !== 'kept') return;
        if (writing) {
            again = true;
            return;
        }
        writing = true;
        sync(false, writeSeconds).then(function() {
            told = false;
            ++written;
        }, function(error) {
            // What was not written stays newer than the store: the next write-back sends it again.
            Module['printErr']('the progress cannot be kept: ' + error);
            if (!told) page.writeFailed(String(error && error.message || error));
            told = true;
        }).then(function() {
            writing = false;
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
    // For tests and tools: true while a write-back runs or waits; how many reached the store.
    Module['saveFolderBusy'] = function() { return writing || again || queued; };
    Module['saveFolderWritten'] = function() { return written; };
    // 'loading', 'kept', 'failed' (waiting for the player) or 'unsaved'.
    Module['saveFolderState'] = function() { return state; };
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') writeBack();
    });
    window.addEventListener('pagehide', writeBack);

    addRunDependency('save-folder');
    load();
});
