// The page's offline copy: the site's files are cached when this worker installs and served
// from the cache from then on. Each build names its own cache (bundle.py fills in the version
// and the files), so a new build replaces the old copy at the next visit; copies of the lesson
// in other folders of the same server keep theirs.
'use strict';
const SCOPE = self.registration.scope;
const CACHE = 'petalys-@VERSION@ ' + SCOPE;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => names.filter((n) => n.startsWith('petalys-') && n.endsWith(' ' + SCOPE) && n !== CACHE))
    .then((old) => Promise.all(old.map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
