// Web Audio for pathlet-web (a --pre-js of the module), driven by WebAudioBackend through
// page-library.js. A voice is a gain into the speakers; its own clip and its one-shots are
// buffer sources into it. Browsers keep an audio context silent until the player's first
// gesture: until then effects are dropped (played late they would come in a heap), while a
// looping clip, the music, is started and sounds from that gesture on.

class PathletAudio {
  constructor() {
    this.ctx = null;
    this.buffers = new Map(); // name -> AudioBuffer; undefined while loading, null if it failed
    this.voices = new Map();
    this.unlocked = false;
    this.visible = true;
    this.unlock = () => {
      const ctx = this.context();
      if (!ctx) return;
      this.unlocked = true;
      if (this.visible) ctx.resume();
      for (const type of PathletAudio.gestures) window.removeEventListener(type, this.unlock, true);
    };
    for (const type of PathletAudio.gestures) window.addEventListener(type, this.unlock, true);
  }

  context() {
    if (this.ctx) return this.ctx;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      if (!this.silent) console.info("Sound: this browser has no Web Audio; playing silently");
      this.silent = true;
      return null;
    }
    this.ctx = new Context();
    return this.ctx;
  }

  load(name) {
    const ctx = this.context();
    if (!ctx || this.buffers.has(name)) return;
    this.buffers.set(name, undefined);
    const url = "sounds/" + encodeURIComponent(name) + ".wav";
    fetch(url)
      .then((response) => {
        if (!response.ok) throw new Error("HTTP status " + response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => ctx.decodeAudioData(bytes))
      .then((buffer) => {
        this.buffers.set(name, buffer);
        for (const voice of this.voices.values())
          if (voice.main && voice.main.name === name && voice.main.waiting) this.start(voice);
      })
      .catch((error) => {
        this.buffers.set(name, null);
        console.error(`Sound: cannot load ${url}: ${error.message || error}`);
      });
  }

  open(id) {
    const ctx = this.context();
    if (!ctx) return;
    const gain = ctx.createGain();
    gain.connect(ctx.destination);
    this.voices.set(id, { gain, main: null, shots: new Set() });
  }

  close(id) {
    const voice = this.voices.get(id);
    if (!voice) return;
    this.stop(id);
    voice.gain.disconnect();
    this.voices.delete(id);
  }

  // Starts the voice's clip from where it stands (its offset).
  start(voice) {
    const main = voice.main;
    const buffer = this.buffers.get(main.name);
    main.waiting = buffer === undefined && !main.paused;
    if (buffer === null) main.ended = true;
    if (!buffer || main.paused) return;
    if (!this.unlocked && !main.loop) {
      main.ended = true;
      return;
    }
    const source = this.ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = main.loop;
    source.connect(voice.gain);
    source.onended = () => {
      if (main.source !== source) return;
      main.source = null;
      main.ended = true;
    };
    const offset = main.offset % buffer.duration;
    source.start(0, offset);
    main.source = source;
    main.startedAt = this.ctx.currentTime - offset;
  }

  halt(main) {
    if (!main || !main.source) return;
    const source = main.source;
    main.source = null;
    source.stop();
    source.disconnect();
  }

  play(id, name, loop) {
    const voice = this.voices.get(id);
    if (!voice) return;
    this.halt(voice.main);
    voice.main = { name, loop, source: null, offset: 0, startedAt: 0, paused: false, ended: false };
    this.start(voice);
  }

  shot(id, name, gain) {
    const voice = this.voices.get(id);
    const buffer = this.buffers.get(name);
    if (!voice || !buffer || !this.unlocked) return;
    const source = this.ctx.createBufferSource();
    source.buffer = buffer;
    const scale = this.ctx.createGain();
    scale.gain.value = gain;
    source.connect(scale);
    scale.connect(voice.gain);
    source.onended = () => {
      voice.shots.delete(source);
      scale.disconnect();
    };
    voice.shots.add(source);
    source.start();
  }

  stopShots(voice) {
    for (const source of voice.shots) {
      source.onended = null;
      source.stop();
      source.disconnect();
    }
    voice.shots.clear();
  }

  // A one-shot is short: pausing drops it rather than keeping its place.
  pause(id) {
    const voice = this.voices.get(id);
    if (!voice) return;
    this.stopShots(voice);
    const main = voice.main;
    if (!main || main.paused) return;
    if (main.source) main.offset = this.ctx.currentTime - main.startedAt;
    this.halt(main);
    main.paused = true;
  }

  resume(id) {
    const voice = this.voices.get(id);
    if (!voice || !voice.main || !voice.main.paused) return;
    voice.main.paused = false;
    if (!voice.main.ended) this.start(voice);
  }

  stop(id) {
    const voice = this.voices.get(id);
    if (!voice) return;
    this.stopShots(voice);
    this.halt(voice.main);
    voice.main = null;
  }

  // Looping off lets the pass under way play to its end.
  loop(id, loop) {
    const voice = this.voices.get(id);
    if (!voice || !voice.main) return;
    voice.main.loop = loop;
    if (voice.main.source) voice.main.source.loop = loop;
  }

  gain(id, value) {
    const voice = this.voices.get(id);
    if (voice) voice.gain.gain.value = value;
  }

  playing(id) {
    const voice = this.voices.get(id);
    if (!voice) return false;
    const main = voice.main;
    return (main !== null && !main.paused && !main.ended) || voice.shots.size > 0;
  }

  // A hidden page makes no sound; it comes back when the page is shown, if it had started.
  setVisible(visible) {
    this.visible = visible;
    if (!this.ctx || !this.unlocked) return;
    if (visible) this.ctx.resume();
    else this.ctx.suspend();
  }
}
PathletAudio.gestures = ["pointerdown", "pointerup", "keydown", "touchend", "click"];
