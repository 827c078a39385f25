// The page around the game: hands it the canvas and its folders, shows loading and failure, and
// offers window.meowsum for tools and tests: drive(line) runs one headless driver command and
// returns its answer as an object; toPage(x, y) turns design-canvas coordinates into page ones.
'use strict';
(function() {
var canvas = document.getElementById('canvas');
var status = document.getElementById('status');
var designWidth = 1080, designHeight = 1920;  // engine/render/canvas_view.h
var logLines = [];
var drive = null;

function log(text) {
    logLines.push(text);
    if (logLines.length > 200) logLines.shift();
    if (text.indexOf('first frame drawn') >= 0 && !window.meowsum.firstFrame) {
        window.meowsum.firstFrame = performance.now();
        status.style.display = 'none';
    }
    if (text.indexOf('meowsum: ') === 0) status.textContent = text;  // the program's one failure line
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
    // Where a point of the letter-boxed design canvas is on the page, in CSS pixels.
    toPage: function(x, y) {
        var box = canvas.getBoundingClientRect();
        var scale = Math.min(box.width / designWidth, box.height / designHeight);
        return {
            x: box.left + (box.width - designWidth * scale) / 2 + x * scale,
            y: box.top + (box.height - designHeight * scale) / 2 + y * scale,
        };
    },
};

window.Module = {
    canvas: canvas,
    // index.html?scene=NAME starts another scene, as --scene does (the save-data test screen).
    arguments: ['--data', '/data', '--save-dir', '/save'].concat(
        new URLSearchParams(location.search).has('scene')
            ? ['--scene', new URLSearchParams(location.search).get('scene')] : []),
    print: log,
    printErr: log,
    onRuntimeInitialized: function() {
        drive = Module.cwrap('meowsum_drive', 'string', ['string']);
        window.meowsum.ready = true;
    },
    onAbort: function(what) {
        status.style.display = '';
        status.textContent = '出错了：' + what;
    },
    setStatus: function(text) {
        if (!window.meowsum.firstFrame) status.textContent = text || '加载中…';
    },
};
window.addEventListener('error', function(e) { log('error: ' + e.message); });
})();
