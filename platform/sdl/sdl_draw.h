#pragma once
// Replays a DrawList on an SDL renderer whose logical screen is 480x854 (the caller sets the
// logical size or scale). Art textures are made frame by frame at the art scale, on first use
// or ahead of it from a prefetch; the glyph atlas is uploaded once. Used by the window and, over a
// software renderer, for screenshots.
#include <string>
#include <unordered_set>
#include <vector>

#include "assets/fonts/font_set.h"
#include "assets/image.h"
#include "platform/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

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
    // than being drawn when first needed.
    void use_prefetch(ArtPrefetch* prefetch) { prefetch_ = prefetch; }
    // Turns pictures the prefetch has finished into textures for about `budget_ms`, so they
    // are ready before a screen first shows them.
    void upload_ahead(double budget_ms);
    // Clears the whole output to the list's colour and paints its commands in order, moved by
    // the list's shake unless `shake` is false. Does not present.
    void draw(const DrawList& list, bool shake = true);
    // The top-left w x h output pixels of the current viewport; an empty Image on failure.
    Image read_pixels(int w, int h) const;
    // The last texture failure, empty when there was none (what failed is left out).
    const std::string& error() const { return error_; }

  private:
    SDL_Texture* frame_texture(Art art, int frame);
    SDL_Texture* atlas_texture();
    SDL_Texture* upload(const Image& img);
    bool modulate(SDL_Texture* tex, Rgba color, float alpha, bool upright);
    void draw_sprite(const SpriteCmd& c);
    void draw_stretch(const StretchCmd& c);
    void draw_text(const TextCmd& c);
    // A logical rectangle in output pixels.
    SDL_FRect place(float x, float y, float w, float h) const;

    SDL_Renderer* renderer_;
    const FontSet& fonts_;
    int art_scale_;
    float scale_ = 1, origin_x_ = 0, origin_y_ = 0;
    float ox_ = 0, oy_ = 0;                       // the origin with this frame's shake
    std::vector<std::vector<SDL_Texture*>> art_;  // by Art, then frame
    std::vector<std::vector<bool>> art_made_;     // tried once: a failure is not retried
    ArtPrefetch* prefetch_ = nullptr;
    std::unordered_set<const SDL_Texture*> opaque_;  // art with no transparent pixel
    SDL_Texture* atlas_ = nullptr;
    bool atlas_made_ = false;
    std::string error_;
};

// Draws `list` at scale 1 with SDL's software renderer into a width x height picture; needs no
// window, display or video driver. An empty Image with *error set on failure.
Image render_offscreen(const DrawList& list, const FontSet& fonts, int width, int height,
                       std::string* error = nullptr);

}  // namespace velkoran
