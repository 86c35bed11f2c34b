#pragma once

#include <cstdint>

// What the module asks of the page: the functions of page-library.js, linked in with
// --js-library. Each runs at once on the page's one thread; none blocks.
extern "C" {
// Paints one frame's buffer (DrawListWire) on the canvas.
void pathlet_page_paint(const std::uint32_t* words, int count);
// Lays out the canvas, listens to the page's events and reports the canvas at once
// (pathlet_canvas_changed), then whenever it changes.
void pathlet_page_attach();
// location.search, in memory the caller frees.
char* pathlet_page_search();
// One log line on the browser's console: an error or an info line.
void pathlet_page_log(int error, const char* text);
// navigator.vibrate with a pattern of alternating on and off spans, starting with on.
void pathlet_page_vibrate(const double* spans, int count);
// A new tab on an address that engine::Browser has checked.
void pathlet_page_open(const char* url);
// Copies the data folder to IndexedDB (one copy at a time; a request while one is under way
// makes one more after it).
void pathlet_page_save_data();

// Web Audio, by the backend's voice numbers and the clips' names (sounds/NAME.wav).
void pathlet_audio_load(const char* name);
void pathlet_audio_open(int voice);
void pathlet_audio_close(int voice);
void pathlet_audio_play(int voice, const char* name, int loop);
void pathlet_audio_shot(int voice, const char* name, double gain);
void pathlet_audio_pause(int voice);
void pathlet_audio_resume(int voice);
void pathlet_audio_stop(int voice);
void pathlet_audio_loop(int voice, int loop);
void pathlet_audio_gain(int voice, double gain);
int pathlet_audio_playing(int voice);
}
