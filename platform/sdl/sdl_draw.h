#pragma once
// Replays a DrawList on an SDL renderer whose logical screen is 480x854 (the caller sets the
// logical size or scale). Art textures are made at the art scale on first use, from a prefetch
// where there is one (and let go again once unused for a while); the glyph atlas is uploaded the
// first time SDL draws a glyph itself. Used by the window and, over a software renderer, for
// screenshots.
//
// SDL's software renderer redoes every scaling, turn and glyph each frame; there the drawer
// keeps what stays on screen ready-made instead: art scaled to the size it is shown at (the
// sector's nebula, the menu's ship), small sprites turned to the angle they are shown at (the
// stars), and each text that keeps its place as one picture (the buttons' labels). Art that
// covers the whole display opaquely (the nebula) saves the clear, and what lies wholly beyond
// the display is not drawn at all. Where it may write the output's pixels itself, it copies and
// blends those pictures there directly (SDL's way round each draw costs more than a small
// picture's pixels), small ones with their tint as SDL would apply it, to the bit; and it keeps
// the picture from frame to frame, painting again only what changed, so the window can send
// the display those parts alone.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "assets/fonts/font_set.h"
#include "assets/image.h"
#include "platform/draw_list.h"
#include "platform/sdl/damage_tracker.h"
#include "platform/sdl/direct_pixels.h"
#include "platform/sdl/ready_made.h"

namespace velkoran {

class ArtPrefetch;

class SdlDrawer {
  public:
    // `fonts` must outlive the drawer; `art_scale` is the device pixels per logical pixel the
    // art is generated at (1 to 4).
    SdlDrawer(SDL_Renderer* renderer, const FontSet& fonts, int art_scale);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Where the field lands in the output: an output pixel is origin + logical * scale. By
    // default the field's pixels are the output's.
    void set_placement(float scale, float origin_x, float origin_y) {
        scale_ = scale;
        origin_x_ = origin_x;
        origin_y_ = origin_y;
    }
    // Pictures come from `prefetch` (made at this drawer's art scale, outliving it) rather
    // than being drawn when first needed; then what no frame has shown for a while is let go,
    // to be made again from there.
    void use_prefetch(ArtPrefetch* prefetch) { prefetch_ = prefetch; }
    // Clears the whole output to the list's colour and paints its commands in order, moved by
    // the list's shake unless `shake` is false. Does not present.
    void draw(const DrawList& list, bool shake = true);
    // The top-left w x h output pixels of the current viewport; an empty Image on failure.
    Image read_pixels(int w, int h) const;
    // The last texture failure, empty when there was none (what failed is left out).
    const std::string& error() const { return error_; }

    // Off screen: the picture the software renderer draws into, which the drawer may then
    // write itself (a window's own picture it finds by itself).
    void draw_into(SDL_Surface* target);
    // The output's picture was lost or changed behind the drawer's back (a window shown again,
    // resized): the next frame repaints it all.
    void forget_picture();
    // Whether pictures shown frame after frame are kept ready-made (on by default, and only
    // over SDL's software renderer); off, every draw goes to SDL as it comes.
    void set_ready_made(bool on);
    // What the last draw changed of the output (output pixels), to send the display only that:
    // false when it may have changed all over. Empty when nothing changed.
    bool changed_parts(std::vector<SDL_Rect>& out) const;
    // How many ready-made textures are kept now (as shown, turned, texts).
    std::size_t made_count() const { return ready_.count(); }
    // What the drawer's textures hold now, in bytes: the art's, and the ready-made pictures'.
    struct Held {
        std::size_t art = 0, ready_made = 0, atlas = 0;
    };
    Held held() const;

  private:
    SDL_Texture* frame_texture(Art art, int frame);
    void note_size(std::size_t art, std::size_t frame);
    // The texture of an art frame if it was made already, else nullptr.
    SDL_Texture* made_frame(Art art, int frame) const;
    // The key of a small sprite's ready-made turn for this draw (shown at `dst` before the
    // turn); false when SDL turns it itself.
    bool turn_key(const SpriteCmd& c, SDL_Texture* tex, const SDL_FRect& dst, TurnedKey& key) const;
    SDL_Texture* atlas_texture();
    SDL_Texture* upload(const Image& img);
    // Blends a small picture into the output's pixels directly, as SDL would draw it with this
    // tint; false when it cannot (no picture to write into, a large picture).
    bool blend_small(SDL_Texture* tex, int tw, int th, const SDL_Rect& r, bool flip_x, bool flip_y,
                     Rgba tint);
    // Copies an opaque texture in the output's own format into its pixels directly.
    bool copy_direct(SDL_Texture* tex, int x, int y);
    PixelTarget pixel_target() const;
    // Tints the texture for a draw; `covers` when the draw hides what lies below wherever the
    // texture goes (then, at full alpha, it is copied rather than blended). False when the
    // result would be invisible.
    bool modulate(SDL_Texture* tex, Rgba color, float alpha, bool covers);
    // Draws `tex` upright into `dst` (output pixels), mirrored as asked, from a ready-made
    // copy as shown (scaled, mirrored, tinted, in the output's own pixel format when opaque)
    // where there is one.
    void blit(SDL_Texture* tex, bool opaque, Rgba color, float alpha, const SDL_FRect& dst,
              bool flip_x, bool flip_y);
    void draw_made(MadeTexture& m, int x, int y);
    void draw_sprite(const SpriteCmd& c);
    void draw_stretch(const StretchCmd& c);
    void draw_text(const TextCmd& c);
    // The rectangles the list's first pictures hide at once (opaque art at full alpha, upright),
    // in output pixels.
    void opaque_cover(const DrawList& list, std::vector<SDL_Rect>& cover);
    // Whether the rectangles together hide all of `area`.
    static bool hides(const std::vector<SDL_Rect>& cover, const SDL_Rect& area);
    SDL_Rect bounds_of(const DrawCmd& cmd) const;
    std::uint64_t signature_of(const DrawCmd& cmd) const;
    bool repaint_changes(const DrawList& list, const SDL_Rect& field);
    void draw_cmd(const DrawCmd& cmd);
    // Whether SDL turns the whole picture for each rectangle it is drawn in (a large one, not
    // kept turned).
    bool costly(const DrawCmd& cmd) const;
    void set_clip(const SDL_Rect& r);
    void sweep();
    void find_target();
    // Whether this frame may still make a texture of about this many pixels ready.
    bool may_make(std::int64_t pixels);
    // Fills the rectangles with the colour, writing the output's pixels directly where it can.
    void fill(const SDL_Rect* rects, std::size_t n, Rgba c);
    // Blends w x h ARGB pixels into the output with their top left at (x, y), within the clip:
    // with the tint as SDL would blend them, or rounded as near as can be when they are `own`
    // making (a turned star).
    void blend_direct(const std::uint32_t* px, int w, int h, int x, int y, Rgba tint,
                      bool own = false);
    // Notes that a draw may have changed this output rectangle.
    void painted(float x, float y, float w, float h);
    // Whether any of an output rectangle can show.
    bool shows(float x, float y, float w, float h) const;
    // A logical rectangle in output pixels.
    SDL_FRect place(float x, float y, float w, float h) const;

    SDL_Renderer* renderer_;
    const FontSet& fonts_;
    int art_scale_;
    float scale_ = 1, origin_x_ = 0, origin_y_ = 0;
    float ox_ = 0, oy_ = 0;                            // the origin with this frame's shake
    std::vector<std::vector<SDL_Texture*>> art_;       // by Art, then frame
    std::vector<std::vector<bool>> art_made_;          // tried once: a failure is not retried
    std::vector<std::vector<std::int64_t>> art_used_;  // the last frame that drew each
    std::vector<std::vector<SDL_Point>> art_size_;     // each made frame's size in pixels
    ArtPrefetch* prefetch_ = nullptr;
    std::unordered_set<const SDL_Texture*> opaque_;  // art with no transparent pixel
    SDL_Texture* atlas_ = nullptr;
    std::vector<std::uint32_t> glyph_argb_;  // one glyph's pixels, to be blended directly
    bool atlas_made_ = false;
    std::string error_;
    bool software_ = false;  // SDL's software renderer: ready-made textures pay
    bool ready_made_ = false;
    std::int64_t frame_ = 0;
    int out_w_ = 0, out_h_ = 0;
    int clip_x_ = 0, clip_y_ = 0, clip_w_ = 0, clip_h_ = 0;  // what can show, output pixels
    std::uint32_t out_format_ = 0;  // the output's pixel format (SDL_PIXELFORMAT_*)
    // What the last frame painted over its clear (within a pixel), to clear only that next
    // time; a negative area: all of it, or not known.
    std::vector<SDL_Rect> painted_;
    SDL_Surface* target_ = nullptr;  // the output's pixels, when the drawer may write them
    bool own_target_ = false;
    std::int64_t making_frame_ = -1, made_pixels_ = 0;
    DamageTracker damage_;
    bool damage_only_ = false;  // the last draw changed the damaged rectangles alone
    std::int64_t painted_area_ = -1;
    Rgba cleared_;
    int painted_w_ = 0, painted_h_ = 0;
    ReadyMade ready_;
    std::vector<SDL_Rect> cover_;  // what the list's first pictures hide, this frame
};

// Draws `list` at scale 1 with SDL's software renderer into a width x height picture; needs no
// window, display or video driver. An empty Image with *error set on failure.
Image render_offscreen(const DrawList& list, const FontSet& fonts, int width, int height,
                       std::string* error = nullptr);

}  // namespace velkoran
