// Keeps the game on the phone: every file of one build in a cache named after the build,
// served from there first, so that the game starts without the network after one visit.
// A new build served is a new version of this file (its name and list change): it fills
// its own cache, takes over and drops the old one; the next start runs the new build.
// The saved game lives in IndexedDB, which this never touches.
const CACHE = "morvath-@build@";
const FILES = @files@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    // The page has just downloaded these: the hashed ones come from the browser's cache, the
    // others (sent as "no-cache") are checked with the server.
    .then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("morvath-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page itself is kept under its folder's name, whatever the query asked for.
  const key = request.mode === "navigate" ? "./" : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: request.mode === "navigate" }))
    .then((hit) => hit || fetch(request)));
});
