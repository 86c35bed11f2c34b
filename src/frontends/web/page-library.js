// The page's side of pathlet-web's calls (frontends/web/internal/PageCalls.h): an Emscripten
// library, linked with --js-library. Each is a thin call into the page's objects, which the
// module's --pre-js files define (page-painter.js, page-audio.js, page-events.js, page-pre.js).
mergeInto(LibraryManager.library, {
  pathlet_page_paint: function (words, count) {
    const painter = Module.pathletPainter;
    painter.paint(HEAPU8, HEAPU32, HEAPF32, words, count);
    if (Module.pathletPainted) Module.pathletPainted(painter.painted);
  },

  pathlet_page_attach__deps: ["malloc", "free"],
  pathlet_page_attach: function () {
    const canvas = Module.canvas || document.getElementById("game");
    Module.canvas = canvas;
    Module.pathletPainter = new PathletPainter(canvas, () => Module._pathlet_repaint());
    new PathletCanvas(canvas).attach();
  },

  pathlet_page_search: function () {
    return allocateUTF8(location.search || "");
  },

  pathlet_page_log: function (error, text) {
    if (error) console.error(UTF8ToString(text));
    else console.info(UTF8ToString(text));
  },

  pathlet_page_vibrate: function (spans, count) {
    if (typeof navigator.vibrate !== "function") return;
    const pattern = Array.from(HEAPF64.subarray(spans >>> 3, (spans >>> 3) + count));
    navigator.vibrate(pattern);
  },

  pathlet_page_open: function (url) {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  },

  pathlet_page_save_data: function () {
    Module.pathletSaveData();
  },

  pathlet_audio_load: function (name) {
    Module.pathletAudio.load(UTF8ToString(name));
  },
  pathlet_audio_open: function (voice) {
    Module.pathletAudio.open(voice);
  },
  pathlet_audio_close: function (voice) {
    Module.pathletAudio.close(voice);
  },
  pathlet_audio_play: function (voice, name, loop) {
    Module.pathletAudio.play(voice, UTF8ToString(name), loop !== 0);
  },
  pathlet_audio_shot: function (voice, name, gain) {
    Module.pathletAudio.shot(voice, UTF8ToString(name), gain);
  },
  pathlet_audio_pause: function (voice) {
    Module.pathletAudio.pause(voice);
  },
  pathlet_audio_resume: function (voice) {
    Module.pathletAudio.resume(voice);
  },
  pathlet_audio_stop: function (voice) {
    Module.pathletAudio.stop(voice);
  },
  pathlet_audio_loop: function (voice, loop) {
    Module.pathletAudio.loop(voice, loop !== 0);
  },
  pathlet_audio_gain: function (voice, gain) {
    Module.pathletAudio.gain(voice, gain);
  },
  pathlet_audio_playing: function (voice) {
    return Module.pathletAudio.playing(voice) ? 1 : 0;
  },
});
