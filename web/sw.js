// Keeps every file of the game, so a second visit plays with no network.
// make-page.py fills in the list and a version that changes with any file:
// a new build is a new cache, and the old one is dropped once it is active.
const version = "@VERSION@";
const files = @FILES@;

self.addEventListener("install", event => {
  event.waitUntil(caches.open(version).then(cache => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name !== version).map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cache first: these files change only with a new version. The page's own
// address is kept with its query dropped, since the query holds the flags.
self.addEventListener("fetch", event => {
  if (event.request.method !== "GET")
    return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin)
    return;
  url.search = "";
  event.respondWith(caches.open(version)
    .then(cache => cache.match(url.href))
    .then(kept => kept || fetch(event.request)));
});
