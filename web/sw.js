// The service worker that makes Gridguard play offline: it keeps one build of the game
// (every file the page loads) in a cache named after that build, and serves the page from
// it, so a visit after the first starts without the network. tools/web_finish.py writes the
// build's files and their hash in place of the two markers below; a new build is therefore a
// new worker, which the browser finds on the next visit, stores whole, and puts in charge,
// deleting the old build's cache. Files outside the build go to the network as usual.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'gridguard-' + BUILD;
const PREFIX = 'gridguard-';

self.addEventListener('install', (event) => {
  // 'no-cache' asks the server again (a 304 when the browser's copy is current), so the
  // stored build is the one the server has now, never an older copy from the HTTP cache.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's file a request asks for, or null: the page itself for any address in the
// worker's folder (a query such as ?designer=1 or a #level= link changes no file).
function buildFile(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) return 'index.html';
  return FILES.includes(name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const file = buildFile(event.request);
  if (!file) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(file)).then((hit) => hit || fetch(event.request)));
});
