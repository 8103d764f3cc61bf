// SPDX-License-Identifier: GPL-3.0-or-later
// Served from https or from this machine, the page can be installed (manifest.webmanifest) and keeps its files
// in the browser (sw.js), so that it opens again with no network. Opened from a folder it offers neither: its
// files are on the disk already, and a browser would refuse to read the manifest of a file:// page.
"use strict";
if (window.isSecureContext && location.protocol !== "file:") {
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  // Once the page is up, so that taking the files does not hold up the first exercise; where the browser
  // refuses (a private window), the page works as it does over plain http.
  if ("serviceWorker" in navigator)
    addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
}
