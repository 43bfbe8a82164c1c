#pragma once
// The caches of pictures the drawer makes from its own for SDL's software renderer, which redoes
// every scaling, turn and glyph each frame: art as one draw shows it (scaled, mirrored, tinted;
// opaque ones in the output's own pixel format), small sprites turned to the angle they are
// shown at (the stars), each text that keeps its place as one picture of its glyphs, and small
// pictures at the size shown, for blending straight into the output. Each kept while frames
// keep asking for it.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assets/art/art.h"
#include "assets/fonts/font_set.h"
#include "assets/image.h"
#include "platform/draw_list.h"
#include "platform/sdl/made_textures.h"

namespace velkoran {

// A texture as one draw shows it: at that size, mirrored so, with that tint.
struct ShownKey {
    const SDL_Texture* tex;
    int w, h;
    bool flip_x, flip_y;
    Rgba tint;  // colour and alpha
    friend bool operator==(const ShownKey&, const ShownKey&) = default;
};
struct ShownHash {
    std::size_t operator()(const ShownKey& k) const;
};
struct TurnedKey {
    const SDL_Texture* tex;
    float kx, ky, angle;
    friend bool operator==(const TurnedKey&, const TurnedKey&) = default;
};
struct TurnedHash {
    std::size_t operator()(const TurnedKey& k) const;
};
struct RunKey {
    std::string text;
    float x, y, wrap_width, line_sep, fit_width;
    FontRole role;
    HAlign halign;
    VAlign valign;
    friend bool operator==(const RunKey&, const RunKey&) = default;
};
struct RunHash {
    std::size_t operator()(const RunKey& k) const;
};
// A small picture at the size one draw shows it, mirrored so: any tint is applied as it is
// blended in.
struct SmallKey {
    const SDL_Texture* tex;
    int w, h;
    bool flip_x, flip_y;
    friend bool operator==(const SmallKey&, const SmallKey&) = default;
};
struct SmallHash {
    std::size_t operator()(const SmallKey& k) const;
};
struct SmallPicture {
    std::vector<std::uint32_t> argb;  // w * h, empty: could not be made
    std::int64_t used = 0;
};

class ReadyMade {
  public:
    // `fonts` must outlive the caches; `out_format` is the output's pixel format.
    ReadyMade(SDL_Renderer* renderer, const FontSet& fonts, std::uint32_t out_format)
        : renderer_(renderer), fonts_(fonts), out_format_(out_format) {}

    // `tex` as `key` shows it; `opaque` when it has no see-through pixel.
    MadeTexture make_shown(SDL_Texture* tex, const ShownKey& key, bool opaque);
    // `tex` (a frame of art of this size and origin) scaled by kx, ky and turned `angle`
    // degrees about its origin.
    MadeTexture make_turned(SDL_Texture* tex, const ArtInfo& info, float kx, float ky, float angle);
    // The glyphs of a text in one white picture.
    MadeTexture make_run(const TextCmd& c);
    // The small picture for `key` (of `tex`), made the first time it is asked for, marked as
    // used in `frame`.
    const SmallPicture& small_picture(SDL_Texture* tex, const SmallKey& key, std::int64_t frame);

    // The turns by degree of the picture and scale of `key`, if any are kept.
    struct TurnsByDegree;
    const TurnsByDegree* degree_set(const TurnedKey& key) const;
    TurnsByDegree* degree_set(const TurnedKey& key) {
        return const_cast<TurnsByDegree*>(std::as_const(*this).degree_set(key));
    }

    // The texture of `m`, made now if it was left for later (nullptr when it cannot be).
    SDL_Texture* texture_of(MadeTexture& m);
    // Lets go of the turned pictures longest unused (none this frame used) while they hold more
    // than `budget` bytes, and of what was made from them.
    void trim_turned(std::int64_t frame, std::size_t budget);
    // What the caches hold, in bytes.
    std::size_t bytes() const;

    // Lets go of what no frame has used for `idle` frames.
    void sweep(std::int64_t frame, std::int64_t idle);
    void clear();
    std::size_t count() const { return shown.size() + turned.size() + runs.size() + small.size(); }

    MadeTextures<ShownKey, ShownHash> shown;
    MadeTextures<TurnedKey, TurnedHash> turned;
    // The turns of one picture at whole degrees, found by the degree (the stars' many lookups a
    // frame): pointers into `turned`, forgotten whenever it lets any go.
    struct TurnsByDegree {
        const SDL_Texture* tex;
        float kx, ky;
        std::vector<MadeTexture*> at;  // 360
    };
    std::vector<TurnsByDegree> by_degree;
    MadeTextures<RunKey, RunHash> runs;
    std::unordered_map<SmallKey, SmallPicture, SmallHash> small;

  private:
    SDL_Texture* upload_made(const Image& img);
    Image pixels_of(SDL_Texture* tex) const;
    // The texture's picture at w x h as SDL's linear stretch makes it, mirrored as asked; an
    // empty Image on failure.
    Image scaled(SDL_Texture* tex, int w, int h, bool flip_x, bool flip_y) const;

    SDL_Renderer* renderer_;
    const FontSet& fonts_;
    std::uint32_t out_format_;
};

}  // namespace velkoran
