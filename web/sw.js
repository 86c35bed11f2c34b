// Pathlet's service worker: keeps the page, its script, the module, the font, the sounds, the
// icons and the last settings, so that the game starts without a network after the first visit. The build fills
// in its name and files (src/frontends/web/ServiceWorker.cmake): a new build is a new cache,
// installed beside the old one and taking over from it, and the old one is dropped.
const BUILD = "@PATHLET_BUILD@";
const FILES = "@PATHLET_FILES@".split(",");
const CACHE = "pathlet-" + BUILD;

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache, which may still hold the last build's files.
  const requests = ["./", ...FILES].map((url) => new Request(url, { cache: "reload" }));
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(requests))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((name) => name.startsWith("pathlet-") && name !== CACHE).map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  // Other origins are the remote configuration's and the collector's.
  if (url.origin !== self.location.origin) return;
  // The settings are the deployment's: from the network while there is one, else the copy kept
  // the last time.
  if (url.pathname.endsWith("/settings.json")) {
    event.respondWith(
      caches.open(CACHE).then((cache) =>
        fetch(request)
          .then((answer) => {
            if (answer.ok) cache.put(url.pathname, answer.clone());
            return answer;
          })
          .catch(() => cache.match(url.pathname).then((kept) => kept || Response.error())),
      ),
    );
    return;
  }
  // The page opened with a query (?level=N) is the same page.
  const options = { ignoreSearch: request.mode === "navigate" };
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(request, options))
      .then((kept) => kept || fetch(request)),
  );
});
