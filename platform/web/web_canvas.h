#pragma once
// The browser's picture: each frame's DrawList replayed into a Canvas 2D context. Art frames and
// the glyph atlas are made here in C++ (the same pixels as the desktop) and handed to the page
// once as bitmaps; a frame is then one packed buffer of commands that the page's code paints.
// The canvas fills the page; the 480x854 portrait field sits whole and centred in it at the
// device's pixel ratio (up to 2) so art and text stay crisp, and the rest of the page shows more
// of the field's sky.
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/fonts/font_set.h"
#include "platform/draw_list.h"

namespace velkoran {

// Where the logical field sits in the page, CSS pixels.
struct Letterbox {
    double scale = 1;  // CSS pixels per logical pixel
    double x = 0, y = 0;
    View view;  // what the page shows of the plane around the field
    // A page position (CSS px) as logical coordinates (outside 0..480 x 0..854 beyond it).
    double logical_x(double css_x) const { return (css_x - x) / scale; }
    double logical_y(double css_y) const { return (css_y - y) / scale; }
};
Letterbox fit_letterbox(double css_w, double css_h);

// Device pixels per logical pixel the art and glyphs are made at (1 to 4).
int art_scale_for(double css_w, double css_h, double device_pixel_ratio);

class WebCanvas {
  public:
    WebCanvas();
    // Reads the page's size and pixel ratio; remakes the art and atlas when the scale changed.
    // False when the fonts cannot be loaded (the error is printed to the console).
    bool sync_size();
    void draw(const DrawList& list);
    const Letterbox& letterbox() const { return box_; }
    const FontSet* fonts() const { return font_set_.get(); }
    // Hands the frames not made yet to an art worker (now and after every change of scale),
    // which makes them off the main thread. Without a worker, prepare_next_art() does it.
    void start_art_worker();
    // Makes one more art frame ahead of its first use; false when all are made (or a worker
    // makes them).
    bool prepare_next_art();
    // The first frame draws only what it shows, and the art worker makes it while the page
    // starts: the glyph atlas and the frame's own art. Until they are here the frame is laid out
    // and held rather than painted without them; true once it can be painted.
    bool ready_to_paint();
    bool holding() const { return held_; }
    void paint_held();  // the held frame, once its text and art are here

  private:
    enum Made : std::uint8_t { kNotMade, kMade, kNone, kAsked };  // kNone: the art has no pixels

    // Makes and uploads the frame if it is not yet; false when the art has no pixels.
    bool ensure_frame(Art art, int frame);
    void make_asked_here();
    bool atlas_ready();
    void put_sprite(const SpriteCmd& c);
    void put_stretch(const StretchCmd& c);
    void put_text(const TextCmd& c);

    std::unique_ptr<FontSet> font_set_;
    int scale_ = 0;
    Letterbox box_;
    View view_;  // this frame's view, for leaving out what the page cannot show
    std::vector<std::vector<Made>> made_;  // by Art, then frame
    int next_art_ = 1, next_frame_ = 0;    // where the warm-up goes on
    bool worker_ = false;                  // an art worker makes the frames
    bool worker_wanted_ = false;
    bool first_ = true;                       // the first frame is not laid out yet
    std::vector<std::pair<int, int>> asked_;  // its art, asked of the art worker
    double art_asked_ms_ = 0;
    std::vector<float> buf_;  // the frame's commands, 32-bit words (colours stored as bits)
    bool atlas_pending_ = false;
    double atlas_asked_ms_ = 0;
    bool held_ = false;
    Rgba held_clear_;
    float held_shake_x_ = 0, held_shake_y_ = 0;
};

}  // namespace velkoran
