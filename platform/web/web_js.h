#pragma once
// The page's side of the web backend (the platform/web/*_lib.js libraries, linked with
// --js-library). Only the files of platform/web call these.
#include <cstdint>

extern "C" {
// --- picture -------------------------------------------------------------------------------
void velk_canvas_size(double* css_w, double* css_h, double* dpr);
// Drops every uploaded art bitmap; the next uploads are made at this scale.
void velk_forget_art(int scale);
void velk_upload_art(int art, int frame, const void* rgba, int w, int h);
void velk_upload_atlas(const void* rgba, int w, int h);
// Asks the art worker for the glyph atlas at that scale; false when there is no worker.
int velk_request_atlas(int scale);
// 1 once the asked-for atlas is with the painter, 0 while on its way, -1 when it cannot come.
int velk_has_atlas();
// Asks the art worker for a frame at the scale of the last velk_forget_art (queued in order).
void velk_request_art(int art, int frame);
// Sends the queued requests (replacing any still waiting); false when there is no worker.
// more: another list follows, so the worker stays once this one is made.
int velk_send_art_requests(int more);
// True while an art worker runs.
int velk_art_worker_running();
// 1 when that frame is there to paint (made here or by the worker), 2 when the worker found
// it has no pixels, 0 while neither.
int velk_has_art(int art, int frame);
// Paints a frame's words over the whole canvas (cleared to the colour first), the picture
// moved by the shake (logical pixels) unless the player asked for reduced motion.
void velk_paint(const float* words, int count, int clear_r, int clear_g, int clear_b,
                double shake_x, double shake_y);
// A short vibration where the device has one, unless the player asked for reduced motion.
void velk_buzz(int ms);
// --- sound ---------------------------------------------------------------------------------
void velk_audio_open(int sample_rate);
void velk_audio_push(const std::int16_t* samples, int count, int channels);
// True when a sound worker can mix (the page then sends it the calls instead of samples).
int velk_sound_worker();
// A run of sound calls for the sound worker, in order (kept until it has started).
void velk_sound_calls(const char* calls, int length);
// --- storage -------------------------------------------------------------------------------
// The stored text as *length bytes (malloc'd, the caller frees it) or null; *status 0 none,
// 1 found, 2 the browser refused to read. Any text comes through whole: NUL is a byte like
// another, a lone surrogate its own three bytes.
char* velk_storage_get(const char* key, int* status, int* length);
// Stores `length` bytes as the item's text (the reverse of velk_storage_get); 1 when stored,
// 0 with the reason in *error (malloc'd) when the browser refused.
int velk_storage_set(const char* key, const char* text, int length, char** error);
// How many times another tab changed one of the game's items (storage events).
double velk_storage_changes();
// --- page ----------------------------------------------------------------------------------
// A fresh seed of 53 bits from the browser's crypto.getRandomValues.
double velk_fresh_seed();
// The page address's query ("?level=3"), malloc'd.
char* velk_page_query();
void velk_first_frame_drawn();
// --- a phone held sideways, and EXIT (turn_and_exit_lib.js) ---------------------------------
// True while a touch-first device shows the page sideways.
int velk_sideways();
// Whether this tab plays: one tab of the game at a time does, the others show a card. 1 it
// plays, 0 the card is up, 2 its "Play here" was pressed and the game is on its way over, 3
// not known yet (just asked: no frame, no card).
int velk_tab_playing();
// The card's "Play here": the tab that plays gives way to this one.
void velk_tab_play_here();
// Once a tab plays again after its card: whether another tab stored anything meanwhile.
int velk_tab_changed();
// EXIT: an installed app asks to close; where the page stays, the "Thanks for playing" card
// shows, and its "Play again" calls velkoran_play_again.
void velk_end_game();
// --- shared runs ---------------------------------------------------------------------------
// When the address holds ?watch=, starts inflating it (at most a run's size) and answers 1;
// the page then calls velkoran_watch_unpacked(text, error). 0 when there is nothing to watch.
int velk_unpack_watch();
// Packs a run's text into a link to this page and offers it: the system's share sheet where
// there is one, else the clipboard. velkoran_share_done() hears how it went.
void velk_share_run(const char* text, int length);
// Leaves a watched run for the game on that level.
void velk_fly_level(int level);
}
