// Keeps the whole site in the browser's cache so that the game starts without a network. The
// site's build writes VERSION (a digest of every other file) and FILES (scripts/web/finish-site).
// A new version is fetched whole beside the running one and takes over at the next start, once
// no page of the old one is open, or at once when the page's update card asks (the page reloads
// on it): a game never mixes files of two versions.
'use strict';
const VERSION = '@VERSION@';
const FILES = ['./'].concat(@FILES@);
const CACHE = 'meowsum-' + VERSION;

self.addEventListener('install', (event) => {
    // Straight from the network: a response the HTTP cache kept could be the old version's.
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))));
});

// The player tapped the update card, and the page's write-back has ended.
self.addEventListener('message', (event) => {
    if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys().then((names) => Promise.all(
        names.filter((n) => n.startsWith('meowsum-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    // The page's address carries its query (?scene=...): any of them is the same page.
    const url = new URL(event.request.url);
    const key = event.request.mode === 'navigate' ? url.origin + url.pathname : event.request;
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(key)).then((kept) => kept || fetch(event.request)));
});
