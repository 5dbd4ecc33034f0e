// Keeps the whole app in the browser's cache so that it starts with no network. The build writes
// its version below; a new build replaces the old cache when its worker takes over.
const VERSION = "@NYXOR_BUILD_VERSION@";
const CACHE = "nyxor-" + VERSION;
const FILES = ["./", "index.html", "nyxor.js", "nyxor.wasm", "nyxor.data", "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("nyxor-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cache first (the app's files change only with a new build); anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
