// SPDX-License-Identifier: GPL-3.0-or-later
// The page's files kept in the browser, one cache a release: the drill opens with no network once it has been
// opened. A new release's worker fills its own cache, and once every tab of the old one is closed it takes
// over and drops the caches of the other releases.
"use strict";
const prefix = "tavrolin-";
const cacheName = prefix + "@PROJECT_VERSION@";
const files = [@TAVROLIN_OFFLINE_FILES@];

// From the server itself, not from the browser's HTTP cache, which may still hold the files of the release before.
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, {cache: "reload"})))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(prefix) && name !== cacheName).map((name) => caches.delete(name)))));
});

// Each file from the cache where it is there, else from the network; the folder itself is its index.html.
self.addEventListener("fetch", (event) => {
  const request = event.request.url === self.registration.scope ? "index.html" : event.request;
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request))
    .then((kept) => kept || fetch(event.request)));
});
