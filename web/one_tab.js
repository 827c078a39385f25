// One game per site, as the desktop's lock on its save folder: two tabs would each write back
// their own copy of the progress and the last one would win. meowsumOneTab(start, waiting) calls
// start() once this tab holds the site's game, or waiting() first when another tab holds it, and
// start() when that tab is gone. The Web Locks API where there is one; else a BroadcastChannel
// roll call, asked again every few seconds while another tab holds the game (a closing tab's
// farewell may never be sent); with neither, the game starts.
'use strict';
window.meowsumOneTab = function(start, waiting) {
    var name = 'meowsum-game';
    var forever = function() { return new Promise(function() {}); };  // held until the page goes
    if (navigator.locks && navigator.locks.request) {
        navigator.locks.request(name, {ifAvailable: true}, function(lock) {
            if (lock) {
                start();
                return forever();
            }
            waiting();
            navigator.locks.request(name, function() {
                start();
                return forever();
            });
        });
        return;
    }
    if (typeof BroadcastChannel === 'undefined') {
        start();
        return;
    }
    // Each tab asks who holds the game and listens a moment; a holder answers. Tabs asking at
    // once leave it to the one with the smallest number.
    var channel = new BroadcastChannel(name);
    var me = Math.random();
    var holding = false, asking = false, told = false, taken = false, rivals = [], next = null;
    function claimIn(ms) {
        clearTimeout(next);
        next = setTimeout(claim, ms);
    }
    channel.onmessage = function(event) {
        var m = event.data || {};
        if (m.ask !== undefined) {
            if (holding) channel.postMessage({here: true});
            else if (asking) rivals.push(m.ask);
        } else if (m.here && asking) {
            taken = true;
        } else if (m.gone && !holding && !asking) {
            claimIn(Math.random() * 100);
        }
    };
    function claim() {
        asking = true;
        taken = false;
        rivals = [];
        channel.postMessage({ask: me});
        setTimeout(function() {
            asking = false;
            if (taken || rivals.some(function(r) { return r < me; })) {
                if (!told) waiting();
                told = true;
                claimIn(2000);
                return;
            }
            holding = true;
            window.addEventListener('pagehide', function() { channel.postMessage({gone: true}); });
            start();
        }, 300);
    }
    claim();
};
