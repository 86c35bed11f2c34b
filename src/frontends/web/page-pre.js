// What pathlet-web does before its main runs, and what it gives the page (a --pre-js of the
// module):
// - the data folder /data is IndexedDB's (IDBFS), loaded before main so the store starts from
//   what the last visit saved, and saved again whenever the module asks (after each write of
//   the store, and when the page is hidden), one copy at a time;
// - settings.json beside the page, when there is one, is the app's settings file: copied into
//   the data folder before main reads it (none there: the app's defaults, nothing sent);
// - the font is loaded before main, so the first frame's text is drawn in it;
// - Module.pathletApi answers the page's test hook (web/pathlet.js).

const PathletDataDirectory = "/data";
const PathletSettingsBytes = 64 * 1024;

Module.pathletAudio = new PathletAudio();

Module.pathletSaving = { busy: false, again: false, waiters: [] };
Module.pathletSaveData = function () {
  const saving = Module.pathletSaving;
  if (saving.busy) {
    saving.again = true;
    return;
  }
  saving.busy = true;
  FS.syncfs(false, (error) => {
    if (error) console.error("Store: cannot save the data folder to IndexedDB: " + error);
    saving.busy = false;
    if (saving.again) {
      saving.again = false;
      Module.pathletSaveData();
      return;
    }
    const waiters = saving.waiters;
    saving.waiters = [];
    for (const resolve of waiters) resolve();
  });
};

// The page's settings.json into the data folder. A page without one (404) leaves the app its
// defaults; an answer that cannot be had (offline, with no copy kept by the service worker)
// keeps the copy of the last visit.
async function pathletCopySettings() {
  const path = PathletDataDirectory + "/settings.json";
  let response;
  try {
    response = await fetch("settings.json", { cache: "no-store", signal: AbortSignal.timeout(5000) });
  } catch (error) {
    return;
  }
  if (response.status === 404) {
    if (FS.analyzePath(path).exists) FS.unlink(path);
    return;
  }
  if (!response.ok) {
    console.error("Settings: settings.json answered HTTP status " + response.status + "; not used");
    return;
  }
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (bytes.length > PathletSettingsBytes) {
    console.error("Settings: settings.json is over " + PathletSettingsBytes + " bytes; not used");
    return;
  }
  FS.writeFile(path, bytes);
}

Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(() => {
  addRunDependency("pathlet-data");
  FS.mkdir(PathletDataDirectory);
  FS.mount(IDBFS, {}, PathletDataDirectory);
  FS.syncfs(true, (error) => {
    // Without IndexedDB (a private window of some browsers) the game runs from memory.
    if (error) console.error("Store: cannot load the data folder from IndexedDB: " + error);
    pathletCopySettings()
      .catch((e) => console.error("Settings: cannot copy settings.json: " + e))
      .finally(() => removeRunDependency("pathlet-data"));
  });

  addRunDependency("pathlet-font");
  const font = new FontFace(PathletFontFamily, "url(DejaVuSans.ttf)");
  font
    .load()
    .then((loaded) => document.fonts.add(loaded))
    .catch((e) => console.error("Text: cannot load DejaVuSans.ttf (" + e + "); a fallback draws it"))
    .finally(() => removeRunDependency("pathlet-font"));
});

// Reads a count and then that many floats, as the module's exports hand them back.
function pathletFloats(pointer) {
  const at = pointer >>> 2;
  return HEAPF32.subarray(at + 1, at + 1 + HEAPF32[at]);
}

// Reads the JSON text an export hands back.
function pathletJson(pointer) {
  return JSON.parse(UTF8ToString(pointer));
}

Module.pathletApi = {
  framesPainted: () => (Module.pathletPainter ? Module.pathletPainter.painted : 0),
  solutionStroke() {
    const floats = pathletFloats(Module._pathlet_solution_stroke(4));
    if (floats.length === 0) return null;
    const points = [];
    for (let i = 0; i + 1 < floats.length; i += 2) points.push({ x: floats[i], y: floats[i + 1] });
    return points;
  },
  layout: () => pathletJson(Module._pathlet_layout()),
  buttons: () => pathletJson(Module._pathlet_buttons()),
  storedLevel: () => Module._pathlet_stored_level(),
  frameTimes: () => Array.from(pathletFloats(Module._pathlet_frame_times())),
  flushed() {
    const saving = Module.pathletSaving;
    if (!saving.busy) return Promise.resolve();
    return new Promise((resolve) => saving.waiters.push(resolve));
  },
};
