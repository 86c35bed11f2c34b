// The page's glue: loads the module (pathlet-web.js) after checking that the browser can run
// it, shows the loading state and any failure in plain words, registers the service worker,
// and gives the browser tests their hook, window.pathlet.
"use strict";

(() => {
  const status = document.getElementById("status");
  const canvas = document.getElementById("game");
  let firstPaint, failure;
  const ready = new Promise((resolve, reject) => {
    firstPaint = resolve;
    failure = reject;
  });
  ready.catch(() => {}); // a failure is shown on the page; waiting on it is the hook's business

  let failed = false;
  // The first failure is the one to show: what follows it is its consequences.
  const fail = (text) => {
    if (failed) return;
    failed = true;
    status.textContent = text;
    status.className = "error";
    status.hidden = false;
    failure(new Error(text));
  };

  // What the module answers (page-pre.js), once it runs.
  const api = () => (window.Module && Module.pathletApi) || null;

  // The browser tests' hook. Coordinates are CSS pixels from the canvas's top left.
  window.pathlet = {
    // Resolved once the first frame is on the canvas.
    ready,
    get framesPainted() {
      return api() ? api().framesPainted() : 0;
    },
    // The stroke that solves the drawing on screen, a point about every 4 CSS pixels; null
    // when there is none.
    solutionStroke: () => (api() ? api().solutionStroke() : null),
    // The layout record of the screen as the last frame drew it, as the simulator's `layout`
    // command writes it ({k: "layout", screen, level, elements}: dp from the screen's top
    // left); null before the game runs.
    layout: () => (api() ? api().layout() : null),
    // Every element a press reaches now, by object name: {NAME: {x, y, box: [x, y, w, h]}},
    // the centre and the box in CSS pixels from the canvas's top left, so that a test can tap
    // one by name.
    buttons: () => (api() ? api().buttons() : {}),
    // The CurrentLevelNumber the store holds; null before the game runs.
    storedLevel: () => {
      const level = api() ? api().storedLevel() : -1;
      return level < 0 ? null : level;
    },
    // The work of recent frames (the game's step and the painting), milliseconds, oldest first.
    frameTimes: () => (api() ? api().frameTimes() : []),
    // Resolved once the store is on IndexedDB, after its last write.
    flushed: () => (api() ? api().flushed() : Promise.resolve()),
  };

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("This browser cannot run Pathlet: it has no WebAssembly. Try a current Chrome, Firefox or Safari.");
    return;
  }

  window.Module = {
    canvas,
    print: (text) => console.info(text),
    printErr: (text) => console.error(text),
    pathletPainted(count) {
      if (count !== 1) return;
      status.hidden = true;
      firstPaint();
    },
    onAbort(what) {
      const how = window.pathlet.framesPainted > 0 ? "stopped" : "could not start";
      fail("Pathlet " + how + " (" + what + "). Reloading the page starts it again.");
    },
  };

  const script = document.createElement("script");
  script.src = "pathlet-web.js";
  script.onerror = () => fail("Pathlet could not be loaded. Check the connection and reload the page.");
  document.body.appendChild(script);

  // Offline play after the first visit. Browsers allow a service worker on https and on this
  // machine's own addresses only.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    ready.then(() =>
      navigator.serviceWorker
        .register("sw.js")
        .catch((error) => console.info("Offline play is off: " + error.message)),
    );
  }
})();
