// The page around the game: takes the site's one game (web/one_tab.js), then hands the game the
// canvas and its folders, shows loading, a failed load of the saved progress (web/persist.js),
// progress not kept, a new version ready, a screen too small for the game's buttons, and other
// failures, in the browser's language until the game tells it its own, and offers
// window.meowsum for tools and tests:
// drive(line) runs one headless driver command and returns its answer as an object; toPage(x, y)
// turns design-canvas coordinates into page ones.
'use strict';
(function() {
var canvas = document.getElementById('canvas');
var loading = document.getElementById('loading');
var bar = document.getElementById('bar');
var status = document.getElementById('status');
var notice = document.getElementById('notice');
var toast = document.getElementById('toast');
var mark = document.getElementById('mark');
var update = document.getElementById('update');
var turn = document.getElementById('turn');
var designWidth = 1080, designHeight = 1920;  // engine/render/canvas_view.h
var logLines = [];
var drive = null;

// The page's own texts by language, from the catalogues (locale/*.po, the app.name and page.*
// keys), written in by scripts/web/finish-site.
var texts = @PAGE_TEXTS@;
// The browser's first language: Chinese for any "zh", else English, as the game chooses.
var browserLanguage = (navigator.languages && navigator.languages[0]) || navigator.language || '';
var language;  // the page's: set by useLanguage

// The text of `key` in the page's language ({name} filled from `args`), the first language's
// where it lacks one.
function tr(key, args) {
    var text = texts[language][key] || texts.zh[key] || key;
    return text.replace(/\{(\w+)\}/g, function(whole, name) { return args && name in args ? args[name] : whole; });
}

// Shows the text of `key` in `element`, and again in each later language.
function show(element, key, args) {
    element.dataset.text = key;
    element.dataset.args = JSON.stringify(args || {});
    element.textContent = tr(key, args);
}

// Every text of the page in `lang` from now on: its title, its messages, the app it installs as.
function useLanguage(lang) {
    language = texts[lang] ? lang : 'zh';
    document.documentElement.lang = language;
    document.title = tr('app.name');
    document.querySelector('link[rel=manifest]').href = 'manifest-' + language + '.webmanifest';
    document.querySelectorAll('[data-text]').forEach(function(element) {
        element.textContent = tr(element.dataset.text, JSON.parse(element.dataset.args || '{}'));
    });
}

// The game's language when it last ran here, so a player who chose one reads the loading in it
// too; the browser's until the game has told one. Absent where the browser keeps nothing.
var kLanguageKept = 'meowsum.language';
function keptLanguage() {
    try {
        return localStorage.getItem(kLanguageKept);
    } catch (e) {
        return null;
    }
}
function followGame(lang) {
    useLanguage(lang);
    try {
        localStorage.setItem(kLanguageKept, language);
    } catch (e) {
        // The page's texts follow the browser's language on the next load.
    }
}
useLanguage(keptLanguage() || (/^zh/i.test(browserLanguage) ? 'zh' : 'en'));

function log(text) {
    logLines.push(text);
    if (logLines.length > 200) logLines.shift();
    if (text.indexOf('first frame drawn') >= 0 && !window.meowsum.firstFrame) {
        window.meowsum.firstFrame = performance.now();
        loading.hidden = true;
        if (Module.meowsumLateFiles === 'coming') bringLateFiles();
        keepForOffline();
    }
    if (text.indexOf('meowsum: ') === 0) say('page.failed', text);  // the program's one failure line
}

// A message over the page: the key of its title, its text (a [key, args] pair, or a string as it
// stands: a failure's own words), and buttons ([label key, action] pairs; none leaves it up).
function say(title, text, buttons) {
    loading.hidden = true;
    notice.hidden = false;
    show(notice.querySelector('h1'), title);
    var p = notice.querySelector('p');
    if (Array.isArray(text)) {
        show(p, text[0], text[1]);
    } else {
        delete p.dataset.text;
        p.textContent = text;
    }
    var row = notice.querySelector('div');
    row.textContent = '';
    (buttons || []).forEach(function(b) {
        var button = document.createElement('button');
        show(button, b[0]);
        button.onclick = function() {
            notice.hidden = true;
            b[1]();
        };
        row.appendChild(button);
    });
}

function showToast(key) {
    show(toast, key);
    toast.hidden = false;
    clearTimeout(showToast.timer);
    showToast.timer = setTimeout(function() { toast.hidden = true; }, 6000);
}

// The bar counts every byte the first frame needs: the program (its size written in by
// scripts/web/finish-site) and the data file, each by the share it has arrived.
var download = {program: {done: 0, size: Number('@PROGRAM_BYTES@') || 1}, data: {done: 0, size: 1}};
function showDownload() {
    if (window.meowsum.firstFrame) return;
    var done = Math.min(download.program.done, download.program.size) + Math.min(download.data.done, download.data.size);
    var share = done / (download.program.size + download.data.size);
    bar.style.width = (share * 100).toFixed(1) + '%';
    if (share < 1) show(status, 'page.downloading', {percent: Math.floor(share * 100)});
    else show(status, 'page.preparing');
}

// Emscripten's "Downloading data... (12/34)" for the data file; any other status is the text
// under the bar once everything has arrived.
function setStatus(text) {
    if (window.meowsum.firstFrame || !text) return;
    var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (parts) {
        download.data = {done: Number(parts[1]), size: Number(parts[2])};
        showDownload();
    } else if (download.program.done >= download.program.size) {
        show(status, 'page.preparing');
    }
}

// The program is compiled while it streams in, as emscripten would, through a stream that
// counts its bytes for the bar.
function instantiateWasm(imports, receiveInstance) {
    fetch('meowsum.wasm', {credentials: 'same-origin'}).then(function(response) {
        if (!response.ok) throw new Error('meowsum.wasm: ' + response.status);
        var reader = response.body.getReader();
        var counted = new ReadableStream({
            pull: function(into) {
                return reader.read().then(function(chunk) {
                    if (chunk.done) return into.close();
                    download.program.done += chunk.value.length;
                    showDownload();
                    into.enqueue(chunk.value);
                });
            },
        });
        return WebAssembly.instantiateStreaming(new Response(counted, {headers: {'Content-Type': 'application/wasm'}}),
                                                imports);
    }).then(function(result) {
        receiveInstance(result.instance, result.module);
    }, function(e) {
        say('page.failed', 'the program cannot be loaded: ' + e);
    });
    return {};
}

// The files the first frame does not need come in a package of their own (cmake/Site.cmake):
// fetched after it, under a slim bar of their own, then added to the running program's file
// system by its loader, and the game told. Its size is written in by scripts/web/finish-site.
var late = document.getElementById('late');
var lateSize = Number('@LATE_BYTES@') || 1;
function fetchLateFiles() {
    late.hidden = false;
    var done = 0;
    return fetch('meowsum-late.data', {credentials: 'same-origin'}).then(function(response) {
        if (!response.ok) throw new Error('meowsum-late.data: ' + response.status);
        var reader = response.body.getReader(), chunks = [];
        return (function read() {
            return reader.read().then(function(chunk) {
                if (chunk.done) return new Blob(chunks).arrayBuffer();
                chunks.push(chunk.value);
                done += chunk.value.length;
                late.firstChild.style.width = (Math.min(done / lateSize, 1) * 100).toFixed(1) + '%';
                return read();
            });
        })();
    }).catch(function(e) {
        late.hidden = true;
        log('the late files cannot be loaded: ' + e);
        throw e;
    });
}

// The late package, fetched again when it failed (a first visit that went offline): as soon as
// the browser is online again, else half a minute later. A failure is logged each time.
function bringLateFiles() {
    fetchLateFiles().then(addLateFiles, function() {
        var timer;
        var again = function() {
            window.removeEventListener('online', again);
            clearTimeout(timer);
            bringLateFiles();
        };
        timer = setTimeout(again, 30000);
        window.addEventListener('online', again);
    });
}

// Runs the late package's loader on the fetched package: at once when the program runs, else
// before it starts. Resolves once its files are in.
function addLateFiles(data) {
    Module.getPreloadedPackage = function(name) { return name === 'meowsum-late.data' ? data : null; };
    return new Promise(function(done) {
        var script = document.createElement('script');
        script.src = 'meowsum-late.js';
        script.onload = function() {
            late.hidden = true;
            if (Module.meowsumLateFiles === 'coming') Module._meowsum_late_files_arrived();
            Module.meowsumLateFiles = 'in';
            done();
        };
        document.body.appendChild(script);
    });
}

window.meowsum = {
    ready: false,
    firstFrame: 0,
    log: logLines,
    drive: function(line) {
        if (!drive) return {ok: false, error: 'the game has not started'};
        var answer = drive(line);
        return answer ? JSON.parse(answer) : null;
    },
    // Where a point of the design canvas is on the page, in CSS pixels.
    toPage: function(x, y) {
        var fit = canvasFit();
        return {x: fit.left + x * fit.scale, y: fit.top + y * fit.scale};
    },
};

// The design canvas fitted inside the safe area as the game fits it (the probe in index.html is
// the one engine/render/safe_area_browser.cpp reads): its top-left corner on the page and its
// CSS pixels a design pixel.
function canvasFit() {
    var box = canvas.getBoundingClientRect();
    var style = getComputedStyle(document.getElementById('meowsum-safe-area'));
    var inset = function(side) { return Math.round(parseFloat(style[side]) || 0); };
    var left = inset('paddingLeft'), top = inset('paddingTop');
    var w = box.width - left - inset('paddingRight'), h = box.height - top - inset('paddingBottom');
    var scale = Math.min(w / designWidth, h / designHeight);
    return {left: box.left + left + (w - designWidth * scale) / 2, top: box.top + top + (h - designHeight * scale) / 2,
            scale: scale};
}

// The game's smallest button is 90 design pixels high (tools/scenegen/game_scene.py); drawn
// below 24 CSS pixels, a finger no longer hits it surely. On a screen that would draw it so
// (a phone held sideways, a window too low) a card takes the game's place until it is turned.
var smallestButton = 90, smallestTarget = 24;
function checkFit() {
    var small = canvasFit().scale * smallestButton < smallestTarget;
    turn.hidden = !small;
    turn.classList.toggle('sideways', innerWidth > innerHeight && matchMedia('(pointer: coarse)').matches);
}
window.addEventListener('resize', checkFit);
checkFit();

window.Module = {
    canvas: canvas,
    // index.html?scene=NAME starts another scene, as --scene does (the save-data test screen).
    arguments: ['--data', '/data', '--save-dir', '/save', '--system-language', browserLanguage].concat(
        new URLSearchParams(location.search).has('scene')
            ? ['--scene', new URLSearchParams(location.search).get('scene')] : []),
    print: log,
    printErr: log,
    onRuntimeInitialized: function() {
        drive = Module.cwrap('meowsum_drive', 'string', ['string']);
        window.meowsum.ready = true;
    },
    onAbort: function(what) {
        say('page.failed', String(what));
    },
    // The game's language, at its start and at each switch (app/window_loop_browser.cpp).
    meowsumLanguage: followGame,
    // The day's share line (engine/io/clipboard_browser.cpp): onto the clipboard, as the card's
    // tip says; false where the browser has none to give.
    meowsumShareText: function(text) {
        if (!navigator.clipboard || !navigator.clipboard.writeText) return false;
        navigator.clipboard.writeText(text).catch(function(e) {
            log('the share line was not copied: ' + e);
        });
        return true;
    },
    setStatus: setStatus,
    instantiateWasm: instantiateWasm,
    // What web/persist.js tells the player.
    saveFolderPage: {
        // kind: 'absent' (no IndexedDB), 'timeout' or 'error'.
        loadFailed: function(kind, retry, playUnsaved) {
            var why = {absent: 'page.store_absent', timeout: 'page.store_timeout', error: 'page.store_error'};
            say('page.load_failed', ['page.load_failed_text', {why: tr(why[kind] || why.error)}],
                [['page.retry', function() {
                    loading.hidden = false;
                    retry();
                }], ['page.play_unsaved', function() {
                    loading.hidden = false;
                    document.body.classList.add('unsaved');
                    playUnsaved();
                }]]);
        },
        writeFailed: function() {
            showToast('page.write_failed');
        },
        // Why the progress is not kept, shown until it is: 'choice' (the player plays without
        // saving), 'write' (a write-back failed), or null (all kept).
        markUnsaved: function(why) {
            var text = {choice: 'page.unsaved_choice', write: 'page.unsaved_write'};
            if (text[why]) show(mark, text[why]);
            mark.hidden = !text[why];
        },
    },
};
window.addEventListener('error', function(e) { log('error: ' + e.message); });

// The site kept for the next start without a network (web/service_worker.js), fetched once the
// game is up so that it never slows the first frame.
function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service_worker.js').then(watchForUpdates, function(e) {
        log('the site cannot be kept for offline play: ' + e);
    });
}

// A new version the service worker has kept waits while this page runs the old one: the player
// is told, and asks for it with a tap. An open tab or an installed app looks for one whenever it
// comes back to the front, as the browser does at each start.
function watchForUpdates(registration) {
    var offer = function(worker) {
        // With no version active before it, the version just kept is this page's own.
        if (worker && registration.active && worker !== registration.active) offerUpdate(worker);
    };
    offer(registration.waiting);
    registration.addEventListener('updatefound', function() {
        var worker = registration.installing;
        worker.addEventListener('statechange', function() {
            if (worker.state === 'installed') offer(worker);
        });
    });
    document.addEventListener('visibilitychange', function() {
        if (!document.hidden) registration.update().catch(function() {});
    });
}

// The tap waits for the save folder's write-back to end (web/persist.js), so nothing kept is
// cut off; then the new version takes over and the page starts again on it.
function offerUpdate(worker) {
    update.hidden = false;
    update.onclick = function() {
        update.onclick = null;
        show(update, 'page.updating');
        // A page of the first visit has no controller to change: the new version's activation says it.
        var reload = function() { location.reload(); };
        navigator.serviceWorker.addEventListener('controllerchange', reload);
        worker.addEventListener('statechange', function() {
            if (worker.state === 'activated') reload();
        });
        (function whenSaved() {
            if (window.Module && Module.saveFolderBusy && Module.saveFolderBusy()) return setTimeout(whenSaved, 50);
            // A page of the first visit runs on no version of the worker's, which lets the new
            // one take over by itself as soon as it is kept.
            if (worker.state === 'activated') reload();
            else worker.postMessage('take-over');
        })();
    };
}

// On a phone the browser's own bars take a good part of the screen: the first touch of the game
// asks for the whole of it (an installed app has it already). The browser may refuse; no matter.
function fullscreenOnFirstTouch() {
    var phone = window.matchMedia('(pointer: coarse)').matches &&
        !window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
    if (!phone || !document.documentElement.requestFullscreen) return;
    canvas.addEventListener('pointerup', function ask(e) {
        if (e.pointerType !== 'touch') return;
        canvas.removeEventListener('pointerup', ask);
        document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(function() {});
    });
}

function startGame() {
    fullscreenOnFirstTouch();
    notice.hidden = true;
    loading.hidden = false;
    var start = function() {
        var script = document.createElement('script');
        script.src = 'meowsum.js';
        document.body.appendChild(script);
    };
    // Another scene than the game's (the save-data test screen, among the late files) starts
    // with every file in place.
    if (new URLSearchParams(location.search).has('scene')) {
        fetchLateFiles().then(addLateFiles).then(start, function(e) {
            say('page.failed', 'the late files cannot be loaded: ' + e);
        });
    } else {
        Module.meowsumLateFiles = 'coming';
        start();
    }
}

window.meowsumOneTab(startGame, function() {
    say('page.another_tab', ['page.another_tab_text']);
});
})();
