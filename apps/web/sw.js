// SPDX-License-Identifier: MIT
// The page's files, kept by the browser so the game starts without a network. The build
// writes the version below from the files' contents: a new build replaces the old cache.
const CACHE = 'liftoff-isle-@LIFTOFF_WEB_VERSION@';
const FILES = ['./', 'index.html', 'liftoff.js', 'liftoff.wasm', 'liftoff.data',
               'manifest.webmanifest', 'liftoff-isle.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cache first: the files of one build belong together, and the network may be gone.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
