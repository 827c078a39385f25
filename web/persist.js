// Built into meowsum.js ahead of the program: the save folder (progress store, save files, key
// store, analytics records) lives in the page's IndexedDB. It is loaded before the game starts,
// written back after each frame in which the game committed something (the game calls
// Module.persistSaveFolder, engine/io/persistent_folder.h), and again when the page is hidden or
// closed. A write-back is one IndexedDB transaction: the store keeps the last whole one.
//
// Nothing is ever written back over a folder that was not loaded: should the load fail or not
// answer in time, the game waits for the page (Module.saveFolderPage, web/page.js) to retry or
// to let the player play without saving. The toolchain's IDBFS reports neither an aborted
// transaction (a full quota) nor a hung one, so the load watches its own transactions.
//
// A write-back is made whole in the task of the commit: the files changed since the last one
// are read and put in a transaction at once. A transaction whose requests are all made is
// carried out by the browser even when the page goes at once (a reload, a closed tab); the
// toolchain's sync first reads the store's list of files, and a tab closed during that round
// trip loses the commit. Transactions of one store are carried out in the order made, so
// write-backs may overlap.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
    var folder = '/save';
    var loadSeconds = 4, writeSeconds = 10;
    var page = Module['saveFolderPage'];
    // 'loading', then 'kept' (loaded: written back after changes) or 'unsaved' (never written).
    var state = 'loading';
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);

    // The load under way: IDBFS's read-write transactions are watched from their start, for an
    // abort (a full quota) never reaches its callback.
    var current = null;
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function(name, callback) {
        getDB(name, function(error, db) {
            if (db && !db.meowsumWatched) {
                db.meowsumWatched = true;
                // Closed by the browser (its storage cleared, say): the next write-back opens it anew.
                db.addEventListener('close', function() {
                    if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
                });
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

    function load() {
        state = 'loading';
        new Promise(function(ok, no) {
            var outcomes = [];
            current = {watch: function(t) {
                outcomes.push(outcome(t));
                outcomes[outcomes.length - 1].catch(no);
            }};
            setTimeout(function() {
                no(failure('timeout', 'IndexedDB did not answer within ' + loadSeconds + ' s'));
            }, loadSeconds * 1000);
            // (IDBFS's own check would abort the whole program.)
            if (typeof indexedDB === 'undefined' || !indexedDB) return no(failure('absent', 'this browser offers no IndexedDB'));
            FS.syncfs(true, function(error) {
                if (error) return no(error);
                Promise.all(outcomes).then(ok, no);
            });
        }).then(function() {
            current = null;
            state = 'kept';
            files().forEach(function(file, path) {
                stored.set(path, file.mtime);
                sent.set(path, {node: file.node, mtime: file.mtime});
            });
            removeRunDependency('save-folder');
        }, function(error) {
            current = null;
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
        page.markUnsaved('choice');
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

    // Every file and folder below the save folder: path -> {node, mtime (ms), mode}.
    function files() {
        var found = new Map();
        (function walk(path) {
            FS.readdir(path).forEach(function(name) {
                if (name === '.' || name === '..') return;
                var child = path + '/' + name;
                var stat = FS.stat(child);
                found.set(child, {node: FS.lookupPath(child).node, mtime: stat.mtime.getTime(), mode: stat.mode});
                if (FS.isDir(stat.mode)) walk(child);
            });
        })(folder);
        return found;
    }

    // What the store holds (path -> mtime), and what has been sent to it, taken back where a
    // write-back failed (path -> {node, mtime, bytes}).
    var stored = new Map(), sent = new Map();
    // The paths whose last write-back failed and that no later one has carried to the store.
    var unkept = new Set();
    var pending = 0, queued = false, told = false, written = 0;

    // A file is sent again when it is another node (renamed over the path) or has another mtime.
    // One read in the millisecond of its change may change again with the same mtime: its bytes
    // as sent are kept and compared.
    function changes() {
        var now = files(), list = [];
        now.forEach(function(file, path) {
            var was = sent.get(path);
            if (!was || was.node !== file.node || was.mtime !== file.mtime ||
                (was.bytes && !sameBytes(was.bytes, MEMFS.getFileDataAsTypedArray(file.node))))
                list.push({path: path, file: file});
        });
        sent.forEach(function(was, path) {
            if (!now.has(path)) list.push({path: path, file: null});
        });
        return list;
    }

    function sameBytes(a, b) {
        if (a.length !== b.length) return false;
        for (var i = 0; i < a.length; ++i)
            if (a[i] !== b[i]) return false;
        return true;
    }

    function entry(file) {
        var record = {timestamp: new Date(file.mtime), mode: file.mode};
        // A copy of the used bytes: the file's array has room to grow, which the store would keep too.
        if (FS.isFile(file.mode)) record.contents = MEMFS.getFileDataAsTypedArray(file.node).slice();
        return record;
    }

    function writeBack() {
        if (state !== 'kept') return;
        var list = changes();
        if (!list.length) return;
        var at = Date.now();
        list.forEach(function(c) {
            if (!c.file) return sent.delete(c.path);
            c.entry = entry(c.file);
            var was = {node: c.file.node, mtime: c.file.mtime};
            if (c.entry.contents && c.file.mtime >= at) was.bytes = c.entry.contents;
            sent.set(c.path, was);
        });
        ++pending;
        IDBFS.getDB(folder, function(error, db) {  // at once: the load's connection stays open
            if (error) return ended(list, error);
            var t;
            try {
                t = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
                var store = t.objectStore(IDBFS.DB_STORE_NAME);
                list.forEach(function(c) {
                    if (c.file) store.put(c.entry, c.path);
                    else store.delete(c.path);
                });
            } catch (e) {
                if (t) t.abort();
                return ended(list, e);
            }
            var timer = setTimeout(function() {
                ended(list, failure('timeout', 'IndexedDB did not answer within ' + writeSeconds + ' s'));
            }, writeSeconds * 1000);
            t.addEventListener('complete', function() {
                clearTimeout(timer);
                ended(list, null);
            });
            t.addEventListener('abort', function() {
                clearTimeout(timer);
                ended(list, t.error || new Error('the transaction was aborted'));
            });
        });
    }

    // Once per write-back: a late commit after a timeout still counts as kept.
    function ended(list, error) {
        if (list.ended && error) return;
        if (!list.ended) --pending;
        list.ended = true;
        if (error) {
            // What was not written stays newer than the store: the next write-back sends it again.
            list.forEach(function(c) {
                unkept.add(c.path);
                if (stored.has(c.path)) sent.set(c.path, {node: null, mtime: stored.get(c.path)});
                else sent.delete(c.path);
            });
            Module['printErr']('the progress cannot be kept: ' + error);
            if (!told) page.writeFailed(String(error && error.message || error));
            told = true;
            page.markUnsaved('write');
            return;
        }
        ++written;
        list.forEach(function(c) {
            if (c.file) stored.set(c.path, c.file.mtime);
            else stored.delete(c.path);
            unkept.delete(c.path);
        });
        if (told && !unkept.size) {
            told = false;
            page.markUnsaved(null);
        }
    }

    // Called from inside a frame: the write-back runs once the frame's code has, still in its task.
    Module['persistSaveFolder'] = function() {
        if (queued) return;
        queued = true;
        queueMicrotask(function() {
            queued = false;
            writeBack();
        });
    };
    // For tests and tools: true while a write-back runs or waits; how many reached the store.
    Module['saveFolderBusy'] = function() { return pending > 0 || queued; };
    Module['saveFolderWritten'] = function() { return written; };
    // 'loading', 'kept', 'failed' (waiting for the player) or 'unsaved'.
    Module['saveFolderState'] = function() { return state; };

    // After the first win: the browser may clear a site's storage when the disk runs low, unless
    // asked to keep it. Once a page life; a refusal changes nothing but the log.
    var askedToKeep = false;
    Module['keepSaveFolder'] = function() {
        if (askedToKeep || state !== 'kept') return;
        askedToKeep = true;
        if (!navigator.storage || !navigator.storage.persist) return;
        navigator.storage.persist().then(function(kept) {
            if (!kept) Module['print']('the browser keeps the saved progress only while it has room');
        }, function(e) {
            Module['print']('the browser was not asked to keep the saved progress: ' + e);
        });
    };

    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') writeBack();
    });
    window.addEventListener('pagehide', writeBack);
    // Leaving asks first while something would be lost: progress never kept, or a write-back
    // still on its way.
    window.addEventListener('beforeunload', function(event) {
        writeBack();
        if (state !== 'unsaved' && !unkept.size && !Module['saveFolderBusy']()) return;
        event.preventDefault();
        event.returnValue = '';
    });

    addRunDependency('save-folder');
    load();
});
