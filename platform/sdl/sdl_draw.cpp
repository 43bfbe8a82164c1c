#include "platform/sdl/sdl_draw.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/sdl/art_prefetch.h"
#include "platform/sdl/damage_tracker.h"
#include "platform/sdl/free_memory.h"
#include "platform/sdl/picture_making.h"

namespace velkoran {

static_assert(sizeof(Rgba) == 4, "Image rows are uploaded as packed RGBA bytes");

namespace {

Uint8 alpha_byte(float alpha, Uint8 a) {
    const float v = std::clamp(alpha, 0.0f, 1.0f) * static_cast<float>(a);
    return static_cast<Uint8>(std::lround(v));
}

bool all_opaque(const Image& img) {
    return std::all_of(img.px.begin(), img.px.end(), [](Rgba p) { return p.a == 255; });
}

// Sprites this small are turned once per angle and kept: the stars turn through whole degrees.
constexpr int kTurnMaxPixels = 64 * 64;
// Plain pictures this large are kept in the format SDL blends or copies from fastest.
constexpr int kShownMinPixels = 32 * 32;
// Pictures drawn at most this large (from a source no larger than a turned sprite) are blended
// into the output directly, their tint applied as they go: the particles' dots come in new
// sizes and fades each frame.
constexpr int kSmallMaxPixels = 32 * 32;
// Past this many painted rectangles a frame, the next one clears the whole picture.
constexpr std::size_t kPaintedMax = 400;
// What one frame may make ready (pixels stretched, converted, composed): a new page's pictures
// and texts are made over a few frames rather than all in one late one. A text counts as this
// many.
constexpr std::int64_t kMakePixelsPerFrame = 600'000;
constexpr std::int64_t kRunPixels = 40'000;
// What the turned sprites may hold (the stars, the turning rocks: a few hundred turns each)
// before the longest unused go; whole degrees are turned again at once when they come round.
constexpr std::size_t kTurnedBytes = std::size_t{3} << 20;
// A ready-made texture no frame has drawn for this long (frames) goes.
constexpr std::int64_t kIdleFrames = 300;

// SDL's rectangles cut as the damage tracker's are (this runs thousands of times a frame: a
// call into the library each costs more than the sum).
bool cut(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    PixelRect r;
    const bool met = velkoran::cut({a.x, a.y, a.w, a.h}, {b.x, b.y, b.w, b.h}, r);
    out = {r.x, r.y, r.w, r.h};
    return met;
}

// A frame number wrapped into an art's n frames, as the art is drawn (n > 0).
std::size_t wrapped(int frame, std::size_t n) {
    const int k = static_cast<int>(n);
    return static_cast<std::size_t>(((frame % k) + k) % k);
}

// A window's own format; drawing off screen goes into an ARGB8888 picture.
std::uint32_t output_format(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 format =
        window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_ARGB8888};
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(format) != 4)
        return SDL_PIXELFORMAT_ARGB8888;
    return format;
}

// What SDL's software renderer does with a float rectangle: it truncates each part.
SDL_Rect truncated(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
            static_cast<int>(r.h)};
}

}  // namespace

bool SdlDrawer::modulate(SDL_Texture* tex, Rgba color, float alpha, bool covers) {
    const Uint8 a = alpha_byte(alpha, color.a);
    if (a == 0) return false;
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, a);
    const bool copy = covers && a == 255;
    SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, const FontSet& fonts, int art_scale)
    : renderer_(renderer),
      fonts_(fonts),
      art_scale_(std::clamp(art_scale, 1, 4)),
      art_(static_cast<std::size_t>(Art::Count)),
      art_made_(static_cast<std::size_t>(Art::Count)),
      art_used_(static_cast<std::size_t>(Art::Count)),
      art_size_(static_cast<std::size_t>(Art::Count)),
      out_format_(output_format(renderer)),
      ready_(renderer, fonts, out_format_) {
    for (std::size_t i = 1; i < art_.size(); ++i) {
        const auto n = static_cast<std::size_t>(art_info(static_cast<Art>(i)).frames);
        art_[i].assign(n, nullptr);
        art_made_[i].assign(n, false);
        art_used_[i].assign(n, 0);
        art_size_[i].assign(n, SDL_Point{0, 0});
    }
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    ready_made_ = software_;
}

SdlDrawer::~SdlDrawer() {
    for (auto& frames : art_)
        for (SDL_Texture* t : frames)
            if (t) SDL_DestroyTexture(t);
    if (atlas_) SDL_DestroyTexture(atlas_);
}

void SdlDrawer::set_ready_made(bool on) {
    ready_made_ = on && software_;
    if (!ready_made_) {
        ready_.clear();
    }
}

SDL_Texture* SdlDrawer::upload(const Image& img) {
    if (img.w <= 0 || img.h <= 0) return nullptr;
    // In software a texture is a picture in memory: streaming ones can be read back, to make
    // the scaled and turned copies from.
    SDL_Texture* tex = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_RGBA32,
        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, img.w, img.h);
    if (!tex) {
        error_ = std::string("cannot create a texture: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_UpdateTexture(tex, nullptr, img.px.data(), img.w * 4) != 0) {
        error_ = std::string("cannot fill a texture: ") + SDL_GetError();
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (all_opaque(img)) opaque_.insert(tex);
    // Art is drawn at fractional positions, scales and angles; filtering keeps it smooth.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

SDL_Texture* SdlDrawer::frame_texture(Art art, int frame) {
    const auto i = static_cast<std::size_t>(art);
    if (art == Art::None || i >= art_.size()) return nullptr;
    auto& frames = art_[i];
    if (frames.empty()) return nullptr;
    const std::size_t f = wrapped(frame, frames.size());
    art_used_[i][f] = frame_;
    if (!art_made_[i][f]) {
        art_made_[i][f] = true;
        frames[f] = upload(prefetch_ ? prefetch_->take(art, static_cast<int>(f))
                                     : generate_sprite_frame(art, static_cast<int>(f), art_scale_));
        note_size(i, f);
    }
    return frames[f];
}

SdlDrawer::Held SdlDrawer::held() const {
    Held h;
    for (std::size_t i = 1; i < art_.size(); ++i)
        for (std::size_t f = 0; f < art_[i].size(); ++f)
            if (art_[i][f])
                h.art += static_cast<std::size_t>(art_size_[i][f].x) *
                         static_cast<std::size_t>(art_size_[i][f].y) * 4;
    h.ready_made = ready_.bytes();
    if (atlas_) h.atlas = fonts_.atlas().px.size() * 4;
    return h;
}

void SdlDrawer::note_size(std::size_t art, std::size_t frame) {
    SDL_Point& p = art_size_[art][frame];
    if (!art_[art][frame] || SDL_QueryTexture(art_[art][frame], nullptr, nullptr, &p.x, &p.y) != 0)
        p = {};
}

SDL_Texture* SdlDrawer::made_frame(Art art, int frame) const {
    const auto i = static_cast<std::size_t>(art);
    if (art == Art::None || i >= art_.size() || art_[i].empty()) return nullptr;
    return art_[i][wrapped(frame, art_[i].size())];
}

SDL_Texture* SdlDrawer::atlas_texture() {
    if (!atlas_made_) {
        atlas_made_ = true;
        atlas_ = upload(fonts_.atlas());
    }
    return atlas_;
}

SDL_FRect SdlDrawer::place(float x, float y, float w, float h) const {
    return {ox_ + x * scale_, oy_ + y * scale_, w * scale_, h * scale_};
}

void SdlDrawer::painted(float x, float y, float w, float h) {
    if (painted_area_ < 0) return;  // all of it already
    // A pixel more all round: SDL rounds float rectangles its own way.
    const int x0 = std::max(static_cast<int>(std::floor(x)) - 1, clip_x_);
    const int y0 = std::max(static_cast<int>(std::floor(y)) - 1, clip_y_);
    const int x1 = std::min(static_cast<int>(std::ceil(x + w)) + 1, clip_x_ + clip_w_);
    const int y1 = std::min(static_cast<int>(std::ceil(y + h)) + 1, clip_y_ + clip_h_);
    if (x0 >= x1 || y0 >= y1) return;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (!painted_.empty()) {  // a label within its button
        const SDL_Rect& last = painted_.back();
        if (r.x >= last.x && r.y >= last.y && r.x + r.w <= last.x + last.w &&
            r.y + r.h <= last.y + last.h)
            return;
    }
    if (painted_.size() >= kPaintedMax) {
        painted_area_ = -1;  // too scattered: clear it all next time
        return;
    }
    painted_.push_back(r);
    painted_area_ += std::int64_t{r.w} * r.h;
}

bool SdlDrawer::may_make(std::int64_t pixels) {
    if (making_frame_ != frame_) making_frame_ = frame_, made_pixels_ = 0;
    if (made_pixels_ > 0 && made_pixels_ + pixels > kMakePixelsPerFrame) return false;
    made_pixels_ += pixels;
    return true;
}

void SdlDrawer::draw_into(SDL_Surface* target) {
    own_target_ = true;
    target_ = target;
}

void SdlDrawer::find_target() {
    if (!own_target_) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        target_ = ready_made_ && window ? SDL_GetWindowSurface(window) : nullptr;
    }
    // Only the two 32-bit layouts blended below, and only pixels that need no locking.
    if (target_ && (SDL_MUSTLOCK(target_) ||
                    (target_->format->format != SDL_PIXELFORMAT_RGB888 &&
                     target_->format->format != SDL_PIXELFORMAT_ARGB8888) ||
                    target_->w != out_w_ || target_->h != out_h_))
        target_ = nullptr;
}

void SdlDrawer::fill(const SDL_Rect* rects, std::size_t n, Rgba c) {
    if (!target_) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRects(renderer_, rects, static_cast<int>(n));
        return;
    }
    SDL_RenderFlush(renderer_);  // whatever SDL holds back goes first
    const std::uint32_t v = SDL_MapRGBA(target_->format, c.r, c.g, c.b, c.a);
    for (std::size_t i = 0; i < n; ++i) {
        SDL_Rect r;
        const SDL_Rect all{0, 0, out_w_, out_h_};
        if (!cut(rects[i], all, r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target_->pixels) +
                                                         y * target_->pitch);
            std::fill_n(row + r.x, r.w, v);
        }
    }
}

PixelTarget SdlDrawer::pixel_target() const {
    return {static_cast<std::uint8_t*>(target_->pixels),
            target_->pitch,
            clip_x_,
            clip_y_,
            clip_x_ + clip_w_,
            clip_y_ + clip_h_};
}

void SdlDrawer::blend_direct(const std::uint32_t* px, int w, int h, int x, int y, Rgba tint,
                             bool own) {
    const PixelTarget t = pixel_target();
    const Span s = clipped(t, x, y, w, h);
    if (s.empty()) return;
    painted(static_cast<float>(s.x0), static_cast<float>(s.y0), static_cast<float>(s.x1 - s.x0),
            static_cast<float>(s.y1 - s.y0));
    SDL_RenderFlush(renderer_);  // whatever SDL holds back goes first
    if (own)
        blend_rounded(t, px, w, h, x, y);
    else if (tint == Rgba{255, 255, 255, 255})
        blend_pixels(t, px, w, h, x, y);
    else
        blend_tinted(t, px, w, h, x, y, tint);
}

bool SdlDrawer::copy_direct(SDL_Texture* tex, int x, int y) {
    Uint32 format = 0;
    int w = 0, h = 0, pitch = 0;
    void* px = nullptr;
    if (!target_ || SDL_QueryTexture(tex, &format, nullptr, &w, &h) != 0 ||
        format != target_->format->format || SDL_LockTexture(tex, nullptr, &px, &pitch) != 0)
        return false;
    const PixelTarget t = pixel_target();
    const Span s = clipped(t, x, y, w, h);
    if (!s.empty()) {
        painted(static_cast<float>(s.x0), static_cast<float>(s.y0), static_cast<float>(s.x1 - s.x0),
                static_cast<float>(s.y1 - s.y0));
        SDL_RenderFlush(renderer_);
        copy_pixels(t, static_cast<const std::uint32_t*>(px), pitch / 4, w, h, x, y);
    }
    SDL_UnlockTexture(tex);
    return true;
}

void SdlDrawer::forget_picture() {
    painted_area_ = -1;
    damage_.forget();
}

bool SdlDrawer::shows(float x, float y, float w, float h) const {
    return x < static_cast<float>(clip_x_ + clip_w_) && y < static_cast<float>(clip_y_ + clip_h_) &&
           x + w > static_cast<float>(clip_x_) && y + h > static_cast<float>(clip_y_);
}

void SdlDrawer::opaque_cover(const DrawList& list, std::vector<SDL_Rect>& cover) {
    cover.clear();
    for (std::size_t i = 0; i < list.cmds.size() && cover.size() < 8; ++i) {
        const DrawCmd& cmd = list.cmds[i];
        SDL_FRect dst{};
        SDL_Texture* tex = nullptr;
        if (const auto* s = std::get_if<SpriteCmd>(&cmd)) {
            const ArtInfo info = art_info(s->art);
            if (s->angle != 0 || alpha_byte(s->alpha, s->color.a) != 255) break;
            const float sx = std::fabs(s->xscale), sy = std::fabs(s->yscale);
            const float ox =
                (s->xscale < 0 ? static_cast<float>(info.w) - info.origin_x : info.origin_x) * sx;
            const float oy =
                (s->yscale < 0 ? static_cast<float>(info.h) - info.origin_y : info.origin_y) * sy;
            dst = place(s->x - ox, s->y - oy, static_cast<float>(info.w) * sx,
                        static_cast<float>(info.h) * sy);
            tex = frame_texture(s->art, s->frame);
        } else if (const auto* r = std::get_if<StretchCmd>(&cmd)) {
            if (alpha_byte(r->alpha, r->color.a) != 255) break;
            dst = place(r->x, r->y, r->w, r->h);
            tex = frame_texture(r->art, r->frame);
        } else {
            break;
        }
        if (!tex || opaque_.count(tex) == 0) break;
        SDL_Rect r = truncated(dst);
        if (i >= list.field_from) {  // painted within the field alone
            const SDL_Rect field = truncated(place(0, 0, kFieldWidth, kFieldHeight));
            SDL_Rect in;
            if (!cut(r, field, in)) continue;
            r = in;
        }
        cover.push_back(r);
    }
}

bool SdlDrawer::hides(const std::vector<SDL_Rect>& cover, const SDL_Rect& area) {
    if (cover.empty() || area.w <= 0 || area.h <= 0) return false;
    const int x0 = area.x, y0 = area.y, x1 = area.x + area.w, y1 = area.y + area.h;
    // Mostly one of them hides it all (a changed part within one tile of the sky).
    for (const SDL_Rect& r : cover)
        if (r.x <= x0 && r.x + r.w >= x1 && r.y <= y0 && r.y + r.h >= y1) return true;
    // Else every cell between the rectangles' edges must lie in one of them.
    std::vector<int> xs{x0, x1}, ys{y0, y1};
    for (const SDL_Rect& r : cover) {
        xs.push_back(std::clamp(r.x, x0, x1)), xs.push_back(std::clamp(r.x + r.w, x0, x1));
        ys.push_back(std::clamp(r.y, y0, y1)), ys.push_back(std::clamp(r.y + r.h, y0, y1));
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
            const bool in = std::any_of(cover.begin(), cover.end(), [&](const SDL_Rect& r) {
                return r.x <= xs[i] && r.x + r.w >= xs[i + 1] && r.y <= ys[j] &&
                       r.y + r.h >= ys[j + 1];
            });
            if (!in) return false;
        }
    return true;
}

bool SdlDrawer::turn_key(const SpriteCmd& c, SDL_Texture* tex, const SDL_FRect& dst,
                         TurnedKey& key) const {
    if (!ready_made_ || !tex) return false;
    const auto i = static_cast<std::size_t>(c.art);
    const SDL_Point size = art_size_[i][wrapped(c.frame, art_size_[i].size())];
    const int tw = size.x, th = size.y;
    if (tw <= 0 || th <= 0 || tw * th > kTurnMaxPixels) return false;
    const float kx = dst.w / static_cast<float>(tw) * (c.xscale < 0 ? -1.f : 1.f);
    const float ky = dst.h / static_cast<float>(th) * (c.yscale < 0 ? -1.f : 1.f);
    // A turn counts from 0 to 360 (a star's angle keeps growing).
    float angle = std::fmod(c.angle, 360.f);
    if (angle < 0) angle += 360;
    if (angle == 0) angle = 0;  // no -0
    key = {tex, kx, ky, angle};
    return true;
}

SDL_Rect SdlDrawer::bounds_of(const DrawCmd& cmd) const {
    // A pixel or two more all round than the draw can touch: SDL rounds float rectangles its
    // own way, and filtering spills a little.
    const auto box = [](float x0, float y0, float x1, float y1) {
        const int ax = static_cast<int>(std::floor(x0)) - 2,
                  ay = static_cast<int>(std::floor(y0)) - 2;
        return SDL_Rect{ax, ay, static_cast<int>(std::ceil(x1)) + 2 - ax,
                        static_cast<int>(std::ceil(y1)) + 2 - ay};
    };
    if (const auto* c = std::get_if<SpriteCmd>(&cmd)) {
        const ArtInfo info = art_info(c->art);
        const float sx = std::fabs(c->xscale), sy = std::fabs(c->yscale);
        if (info.w <= 0 || info.h <= 0 || sx == 0 || sy == 0 ||
            alpha_byte(c->alpha, c->color.a) == 0)
            return {};
        const float ox =
            (c->xscale < 0 ? static_cast<float>(info.w) - info.origin_x : info.origin_x) * sx;
        const float oy =
            (c->yscale < 0 ? static_cast<float>(info.h) - info.origin_y : info.origin_y) * sy;
        const SDL_FRect d = place(c->x - ox, c->y - oy, static_cast<float>(info.w) * sx,
                                  static_cast<float>(info.h) * sy);
        if (c->angle == 0) return box(d.x, d.y, d.x + d.w, d.y + d.h);
        const float px = d.x + ox * scale_, py = d.y + oy * scale_;
        // Turned once already, it covers just the turned picture, whole pixels where it lands.
        TurnedKey key{};
        if (turn_key(*c, made_frame(c->art, c->frame), d, key)) {
            const MadeTexture* m = nullptr;
            if (key.angle == std::round(key.angle)) {  // the turns by degree, found as drawn
                if (const auto* t = ready_.degree_set(key))
                    m = t->at[static_cast<std::size_t>(key.angle) % 360];
            } else {
                m = ready_.turned.peek(key);
            }
            if (m && m->made())
                return {static_cast<int>(std::floor(px)) + m->x,
                        static_cast<int>(std::floor(py)) + m->y, m->w, m->h};
        }
        const float reach =
            std::hypot(std::max(ox, d.w / scale_ - ox), std::max(oy, d.h / scale_ - oy)) * scale_ +
            2;
        return box(px - reach, py - reach, px + reach, py + reach);
    }
    if (const auto* c = std::get_if<StretchCmd>(&cmd)) {
        if (c->w <= 0 || c->h <= 0 || alpha_byte(c->alpha, c->color.a) == 0) return {};
        const SDL_FRect d = place(c->x, c->y, c->w, c->h);
        return box(d.x, d.y, d.x + d.w, d.y + d.h);
    }
    const auto& t = std::get<TextCmd>(cmd);
    // A text kept as one picture knows its extent already.
    const RunKey key{t.text,
                     t.x,
                     t.y,
                     t.style.wrap_width,
                     t.style.line_sep,
                     t.style.fit_width,
                     t.style.role,
                     t.style.halign,
                     t.style.valign};
    if (const MadeTexture* m = ready_.runs.peek(key); m && m->w > 0) {
        const float s = static_cast<float>(fonts_.scale());
        const SDL_FRect d = place(static_cast<float>(m->x) / s, static_cast<float>(m->y) / s,
                                  static_cast<float>(m->w) / s, static_cast<float>(m->h) / s);
        return box(d.x, d.y, d.x + d.w, d.y + d.h);
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : fonts_.layout(t.text, t.x, t.y, t.style)) {
        const SDL_FRect d = place(q.dx, q.dy, q.dw, q.dh);
        x0 = std::min(x0, d.x), y0 = std::min(y0, d.y);
        x1 = std::max(x1, d.x + d.w), y1 = std::max(y1, d.y + d.h);
    }
    return x0 < x1 ? box(x0, y0, x1, y1) : SDL_Rect{};
}

std::uint64_t SdlDrawer::signature_of(const DrawCmd& cmd) const {
    std::size_t h = cmd.index();
    const auto f = [&](float v) { hash_mix(h, std::bit_cast<std::uint32_t>(v)); };
    const auto rgba = [&](Rgba c) { hash_mix(h, std::bit_cast<std::uint32_t>(c)); };
    // An upright picture lands on the whole output pixels SDL truncates its rectangle to, and
    // so does its ready-made copy: a draw that drifts by less than a pixel (the menu's ship
    // hovering, a far planet) paints the same pixels until it crosses one.
    const auto upright = [&](const SDL_FRect& d, Rgba color, float alpha, bool fx, bool fy) {
        const SDL_Rect r = truncated(d);
        hash_mix(h, std::uint64_t{static_cast<std::uint32_t>(r.x)} << 32 |
                        static_cast<std::uint32_t>(r.y));
        hash_mix(h, std::uint64_t{static_cast<std::uint32_t>(r.w)} << 32 |
                        static_cast<std::uint32_t>(r.h) << 2 | (fx ? 1u : 0u) | (fy ? 2u : 0u));
        rgba({color.r, color.g, color.b, alpha_byte(alpha, color.a)});
    };
    if (const auto* c = std::get_if<SpriteCmd>(&cmd)) {
        hash_mix(h,
                 static_cast<std::uint64_t>(c->art) << 32 ^ static_cast<std::uint32_t>(c->frame));
        if (c->angle == 0) {
            const ArtInfo info = art_info(c->art);
            const float sx = std::fabs(c->xscale), sy = std::fabs(c->yscale);
            const bool fx = c->xscale < 0, fy = c->yscale < 0;
            const float ox = (fx ? static_cast<float>(info.w) - info.origin_x : info.origin_x) * sx;
            const float oy = (fy ? static_cast<float>(info.h) - info.origin_y : info.origin_y) * sy;
            upright(place(c->x - ox, c->y - oy, static_cast<float>(info.w) * sx,
                          static_cast<float>(info.h) * sy),
                    c->color, c->alpha, fx, fy);
            return h;
        }
        for (float v : {c->x, c->y, c->xscale, c->yscale, c->angle, c->alpha}) f(v);
        rgba(c->color);
    } else if (const auto* r = std::get_if<StretchCmd>(&cmd)) {
        hash_mix(h,
                 static_cast<std::uint64_t>(r->art) << 32 ^ static_cast<std::uint32_t>(r->frame));
        upright(place(r->x, r->y, r->w, r->h), r->color, r->alpha, false, false);
    } else {
        const auto& t = std::get<TextCmd>(cmd);
        hash_mix(h, std::hash<std::string>()(t.text));
        for (float v :
             {t.x, t.y, t.style.alpha, t.style.wrap_width, t.style.line_sep, t.style.fit_width})
            f(v);
        rgba(t.style.color);
        hash_mix(h, static_cast<std::uint64_t>(t.style.role) << 16 ^
                        static_cast<std::uint64_t>(t.style.halign) << 8 ^
                        static_cast<std::uint64_t>(t.style.valign));
    }
    return h;
}

bool SdlDrawer::costly(const DrawCmd& cmd) const {
    const auto* c = std::get_if<SpriteCmd>(&cmd);
    if (!c || c->angle == 0) return false;
    const ArtInfo info = art_info(c->art);
    return info.w * info.h * art_scale_ * art_scale_ > kTurnMaxPixels;
}

void SdlDrawer::draw_cmd(const DrawCmd& cmd) {
    if (const auto* s = std::get_if<SpriteCmd>(&cmd))
        draw_sprite(*s);
    else if (const auto* r = std::get_if<StretchCmd>(&cmd))
        draw_stretch(*r);
    else if (const auto* t = std::get_if<TextCmd>(&cmd))
        draw_text(*t);
}

void SdlDrawer::set_clip(const SDL_Rect& r) {
    SDL_RenderSetClipRect(renderer_, &r);
    clip_x_ = std::max(r.x, 0), clip_y_ = std::max(r.y, 0);
    clip_w_ = std::min(r.x + r.w, out_w_) - clip_x_;
    clip_h_ = std::min(r.y + r.h, out_h_) - clip_y_;
}

// The picture stays from frame to frame in software: where the list differs from the last one
// (a draw that went, came or changed), the rectangles it touched are cleared and painted again
// from every draw that reaches them, in order; the rest stands. False when too much changed
// (or the last picture is not known): then all of it is painted.
bool SdlDrawer::repaint_changes(const DrawList& list, const SDL_Rect& field) {
    const std::size_t n = list.cmds.size();
    std::vector<DamageItem>& items = damage_.items();
    items.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        SDL_Rect r = bounds_of(list.cmds[i]);
        const SDL_Rect limit = i >= list.field_from ? field : SDL_Rect{0, 0, out_w_, out_h_};
        SDL_Rect in{};
        cut(r, limit, in);
        items[i] = {{in.x, in.y, in.w, in.h},
                    signature_of(list.cmds[i]) ^ (i >= list.field_from ? 0x5bd1e995u : 0u),
                    costly(list.cmds[i])};
    }
    // The clear colour, the shake and the output's size shape the whole picture.
    std::size_t context = 0;
    hash_mix(context, std::bit_cast<std::uint32_t>(list.clear_color));
    hash_mix(context, std::uint64_t{std::bit_cast<std::uint32_t>(ox_)} << 32 |
                          std::bit_cast<std::uint32_t>(oy_));
    hash_mix(context, static_cast<std::uint64_t>(static_cast<std::uint32_t>(out_w_)) << 32 |
                          static_cast<std::uint32_t>(out_h_));
    if (!damage_.compare(context, out_w_, out_h_)) return false;

    const std::vector<DamageItem>& drawn = damage_.drawn();
    const Rgba c = list.clear_color;
    for (const PixelRect& p : damage_.damage()) {
        const SDL_Rect d{p.x, p.y, p.w, p.h};
        set_clip(d);
        if (!hides(cover_, d)) fill(&d, 1, c);  // the sky's opaque tiles go over it all
        for (std::size_t k = 0; k < n; ++k) {
            if (k == list.field_from) {
                SDL_Rect in;
                if (!cut(d, field, in)) break;
                set_clip(in);
            }
            if (meet(drawn[k].rect, p)) draw_cmd(list.cmds[k]);
        }
    }
    return true;
}

void SdlDrawer::draw(const DrawList& list, bool shake) {
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &out_w_, &out_h_);
    clip_x_ = clip_y_ = 0;
    clip_w_ = out_w_, clip_h_ = out_h_;
    ox_ = origin_x_ + (shake ? list.shake_x * scale_ : 0);
    oy_ = origin_y_ + (shake ? list.shake_y * scale_ : 0);
    const SDL_FRect f = place(0, 0, kFieldWidth, kFieldHeight);
    const SDL_Rect field{static_cast<int>(std::lround(f.x)), static_cast<int>(std::lround(f.y)),
                         static_cast<int>(std::lround(f.w)), static_cast<int>(std::lround(f.h))};
    find_target();
    cover_.clear();
    if (ready_made_) opaque_cover(list, cover_);  // a GPU clear costs next to nothing
    damage_only_ = false;
    if (ready_made_ && repaint_changes(list, field)) {
        damage_only_ = true;
        painted_area_ = -1;  // the painted rectangles were not kept
        SDL_RenderSetClipRect(renderer_, nullptr);
        sweep();
        return;
    }
    if (!ready_made_) damage_.forget();
    clip_x_ = clip_y_ = 0;
    clip_w_ = out_w_, clip_h_ = out_h_;
    const Rgba c = list.clear_color;
    if (hides(cover_, {0, 0, out_w_, out_h_})) {
        painted_area_ = -1;  // all of it
    } else {
        // What the last frame painted is all that differs from the clear colour: only that
        // needs clearing again (the software renderer's picture stays from frame to frame).
        if (ready_made_ && c == cleared_ && out_w_ == painted_w_ && out_h_ == painted_h_ &&
            painted_area_ >= 0 && painted_area_ * 2 < std::int64_t{out_w_} * out_h_) {
            fill(painted_.data(), painted_.size(), c);
        } else {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderClear(renderer_);
        }
        painted_area_ = 0;
    }
    painted_.clear();
    cleared_ = c;
    painted_w_ = out_w_, painted_h_ = out_h_;
    for (std::size_t i = 0; i < list.cmds.size(); ++i) {
        if (i == list.field_from)
            set_clip(field);  // the sky is done: the rest stays within the field
        draw_cmd(list.cmds[i]);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    sweep();
}

bool SdlDrawer::changed_parts(std::vector<SDL_Rect>& out) const {
    if (!damage_only_) return false;
    out.clear();
    for (const PixelRect& r : damage_.damage()) out.push_back({r.x, r.y, r.w, r.h});
    return true;
}

void SdlDrawer::sweep() {
    if (frame_ % 60 == 0) {
        ready_.sweep(frame_, kIdleFrames);
        ready_.trim_turned(frame_, kTurnedBytes);
        // Art no frame has shown for a while goes too (after every picture made from it):
        // the prefetch keeps it compact, to be made into a texture again at the cost of a copy.
        if (!prefetch_) return;
        bool freed = false;
        for (std::size_t i = 1; i < art_.size(); ++i)
            for (std::size_t f = 0; f < art_[i].size(); ++f) {
                if (!art_made_[i][f] || art_used_[i][f] >= frame_ - kIdleFrames) continue;
                if (SDL_Texture* t = art_[i][f]) {
                    opaque_.erase(t);
                    SDL_DestroyTexture(t);
                    freed = true;
                }
                art_[i][f] = nullptr;
                art_made_[i][f] = false;
            }
        if (freed) release_free_memory();
    }
}

bool SdlDrawer::blend_small(SDL_Texture* tex, int tw, int th, const SDL_Rect& r, bool flip_x,
                            bool flip_y, Rgba tint) {
    if (!target_ || r.w * r.h > kSmallMaxPixels || tw * th > kTurnMaxPixels) return false;
    const SmallPicture& p = ready_.small_picture(tex, {tex, r.w, r.h, flip_x, flip_y}, frame_);
    if (p.argb.empty()) return false;
    blend_direct(p.argb.data(), r.w, r.h, r.x, r.y, tint);
    return true;
}

void SdlDrawer::draw_made(MadeTexture& m, int x, int y) {
    if (m.opaque && copy_direct(m.tex, x, y)) return;
    if (target_ && !m.argb.empty()) {
        const PixelTarget t = pixel_target();
        const Span s = clipped(t, x, y, m.w, m.h);
        if (s.empty()) return;
        const SDL_Rect& c = m.core_rect;
        if (!m.core || !copy_direct(m.core, x + c.x, y + c.y)) {
            blend_direct(m.argb.data(), m.w, m.h, x, y, {255, 255, 255, 255});
            return;
        }
        painted(static_cast<float>(s.x0), static_cast<float>(s.y0), static_cast<float>(s.x1 - s.x0),
                static_cast<float>(s.y1 - s.y0));
        // The rim round the copied middle: above, below, left, right.
        const SDL_Rect rim[] = {{0, 0, m.w, c.y},
                                {0, c.y + c.h, m.w, m.h - c.y - c.h},
                                {0, c.y, c.x, c.h},
                                {c.x + c.w, c.y, m.w - c.x - c.w, c.h}};
        for (const SDL_Rect& r : rim) {
            PixelTarget part = t;
            part.x0 = std::max(t.x0, x + r.x), part.y0 = std::max(t.y0, y + r.y);
            part.x1 = std::min(t.x1, x + r.x + r.w), part.y1 = std::min(t.y1, y + r.y + r.h);
            if (part.x0 < part.x1 && part.y0 < part.y1)
                blend_pixels(part, m.argb.data(), m.w, m.h, x, y);
        }
        return;
    }
    SDL_Texture* tex = ready_.texture_of(m);
    if (!tex) return;
    const SDL_Rect whole{x, y, m.w, m.h};
    painted(static_cast<float>(x), static_cast<float>(y), static_cast<float>(m.w),
            static_cast<float>(m.h));
    if (!m.core) {
        SDL_RenderCopy(renderer_, tex, nullptr, &whole);
        return;
    }
    const SDL_Rect& c = m.core_rect;
    const SDL_Rect core{x + c.x, y + c.y, c.w, c.h};
    if (!copy_direct(m.core, core.x, core.y)) SDL_RenderCopy(renderer_, m.core, nullptr, &core);
    // The rim round it: above, below, left, right.
    const SDL_Rect rim[] = {{0, 0, m.w, c.y},
                            {0, c.y + c.h, m.w, m.h - c.y - c.h},
                            {0, c.y, c.x, c.h},
                            {c.x + c.w, c.y, m.w - c.x - c.w, c.h}};
    for (const SDL_Rect& src : rim) {
        if (src.w <= 0 || src.h <= 0) continue;
        const SDL_Rect dst{x + src.x, y + src.y, src.w, src.h};
        SDL_RenderCopy(renderer_, tex, &src, &dst);
    }
}

void SdlDrawer::blit(SDL_Texture* tex, bool opaque, Rgba color, float alpha, const SDL_FRect& dst,
                     bool flip_x, bool flip_y) {
    if (!shows(dst.x, dst.y, dst.w, dst.h)) return;
    const auto flip = static_cast<SDL_RendererFlip>((flip_x ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (flip_y ? SDL_FLIP_VERTICAL : 0));
    int tw = 0, th = 0;
    if (ready_made_ && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0) {
        const SDL_Rect r = truncated(dst);
        if (r.w <= 0 || r.h <= 0) return;
        const Rgba tint{color.r, color.g, color.b, alpha_byte(alpha, color.a)};
        if (tint.a == 0) return;
        if (blend_small(tex, tw, th, r, flip_x, flip_y, tint)) return;
        // SDL stretches, turns and tints every pixel again each time, and blends a tinted
        // picture at a third of the speed: a picture shown the same way frame after frame
        // is made once as shown. Small plain ones cost next to nothing as they are.
        const bool plain = r.w == tw && r.h == th && !flip && tint == Rgba{255, 255, 255, 255};
        if (!plain || tw * th >= kShownMinPixels) {
            const ShownKey key{tex, r.w, r.h, flip_x, flip_y, tint};
            MadeTexture* m = ready_.shown.find(key, frame_);
            if (!m && ready_.shown.seen_before(key, frame_) && may_make(r.w * r.h))
                m = &ready_.shown.add(key, ready_.make_shown(tex, key, opaque));
            if (m && m->made()) {
                draw_made(*m, r.x, r.y);
                return;
            }
        }
    }
    if (!modulate(tex, color, alpha, opaque)) return;
    if (!flip)
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, flip);
    painted(dst.x, dst.y, dst.w, dst.h);
}

void SdlDrawer::draw_sprite(const SpriteCmd& c) {
    const ArtInfo info = art_info(c.art);
    const float sx = std::fabs(c.xscale), sy = std::fabs(c.yscale);
    if (info.w <= 0 || info.h <= 0 || sx == 0 || sy == 0) return;
    if (alpha_byte(c.alpha, c.color.a) == 0) return;

    // A flip mirrors the picture within its rectangle, so the origin moves to the mirrored
    // spot; rotation then turns about it.
    const bool fx = c.xscale < 0, fy = c.yscale < 0;
    const float ox = (fx ? static_cast<float>(info.w) - info.origin_x : info.origin_x) * sx;
    const float oy = (fy ? static_cast<float>(info.h) - info.origin_y : info.origin_y) * sy;
    const SDL_FRect dst =
        place(c.x - ox, c.y - oy, static_cast<float>(info.w) * sx, static_cast<float>(info.h) * sy);
    if (c.angle == 0) {
        if (!shows(dst.x, dst.y, dst.w, dst.h)) return;
        SDL_Texture* tex = frame_texture(c.art, c.frame);
        if (tex) blit(tex, opaque_.count(tex) != 0, c.color, c.alpha, dst, fx, fy);
        return;
    }
    // Turned, the picture stays within its farthest corner's reach of the origin.
    const float px = dst.x + ox * scale_, py = dst.y + oy * scale_;
    const float reach =
        std::hypot(std::max(ox, dst.w / scale_ - ox), std::max(oy, dst.h / scale_ - oy)) * scale_ +
        2;
    if (!shows(px - reach, py - reach, 2 * reach, 2 * reach)) return;
    SDL_Texture* tex = frame_texture(c.art, c.frame);
    if (!tex) return;
    TurnedKey key{};
    if (turn_key(c, tex, dst, key)) {
        const float kx = key.kx, ky = key.ky, angle = key.angle;
        const bool whole = angle == std::round(angle);
        MadeTexture** slot = nullptr;
        if (whole) {
            auto* set = ready_.degree_set(key);
            if (!set)
                set = &ready_.by_degree.emplace_back(
                    ReadyMade::TurnsByDegree{tex, kx, ky, std::vector<MadeTexture*>(360)});
            slot = &set->at[static_cast<std::size_t>(angle) % 360];
        }
        MadeTexture* m = slot && *slot ? *slot : ready_.turned.find(key, frame_);
        // Whole degrees come round again and again; any other angle only if it stays.
        if (!m && (whole || ready_.turned.seen_before(key, frame_)))
            m = &ready_.turned.add(key, ready_.make_turned(tex, info, kx, ky, angle));
        if (m) m->used = frame_;
        if (slot) *slot = m;
        if (m && m->made()) {
            const int x = static_cast<int>(std::floor(px)) + m->x;
            const int y = static_cast<int>(std::floor(py)) + m->y;
            // Untinted, a star is blended in here: SDL's own way around a draw costs more
            // than the few pixels themselves.
            if (target_ && c.color == Rgba{255, 255, 255, 255} && c.alpha >= 1 &&
                !m->argb.empty()) {
                blend_direct(m->argb.data(), m->w, m->h, x, y, {255, 255, 255, 255}, true);
                return;
            }
            if (SDL_Texture* t = ready_.texture_of(*m)) {
                const SDL_FRect r{static_cast<float>(x), static_cast<float>(y),
                                  static_cast<float>(m->w), static_cast<float>(m->h)};
                blit(t, false, c.color, c.alpha, r, false, false);
                return;
            }
        }
    }
    if (!modulate(tex, c.color, c.alpha, false)) return;
    const SDL_FPoint centre{ox * scale_, oy * scale_};
    const auto flip = static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (fy ? SDL_FLIP_VERTICAL : 0));
    // Our angles turn counter-clockwise on screen, SDL's clockwise.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -static_cast<double>(c.angle), &centre, flip);
    painted(px - reach, py - reach, 2 * reach, 2 * reach);
}

void SdlDrawer::draw_stretch(const StretchCmd& c) {
    if (c.w <= 0 || c.h <= 0) return;
    const SDL_FRect dst = place(c.x, c.y, c.w, c.h);
    if (!shows(dst.x, dst.y, dst.w, dst.h)) return;
    SDL_Texture* tex = frame_texture(c.art, c.frame);
    if (tex) blit(tex, opaque_.count(tex) != 0, c.color, c.alpha, dst, false, false);
}

void SdlDrawer::draw_text(const TextCmd& c) {
    if (c.text.empty()) return;
    if (ready_made_) {
        // A text that keeps its place is drawn from one picture of its glyphs: white, so its
        // colour and fade still come from the tint.
        RunKey key{c.text,
                   c.x,
                   c.y,
                   c.style.wrap_width,
                   c.style.line_sep,
                   c.style.fit_width,
                   c.style.role,
                   c.style.halign,
                   c.style.valign};
        MadeTexture* m = ready_.runs.find(key, frame_);
        if (!m && ready_.runs.seen_before(key, frame_) && may_make(kRunPixels))
            m = &ready_.runs.add(std::move(key), ready_.make_run(c));
        if (m && (m->tex || m->w == 0)) {
            if (m->tex) {
                const float s = static_cast<float>(fonts_.scale());
                blit(m->tex, false, c.style.color, c.style.alpha,
                     place(static_cast<float>(m->x) / s, static_cast<float>(m->y) / s,
                           static_cast<float>(m->w) / s, static_cast<float>(m->h) / s),
                     false, false);
            }
            return;
        }
    }
    // Glyphs shown at the atlas's own size are blended in directly from its pixels, tinted as
    // SDL tints them (the flight's clock, a new text's first frames); the rest SDL draws from
    // the atlas's texture, made the first time it is needed.
    const Rgba tint{c.style.color.r, c.style.color.g, c.style.color.b,
                    alpha_byte(c.style.alpha, c.style.color.a)};
    if (tint.a == 0) return;
    const Image& atlas = fonts_.atlas();
    const bool direct = target_ && ready_made_ && atlas.w > 0 &&
                        atlas.px.size() == static_cast<std::size_t>(atlas.w) * atlas.h;
    if (direct) SDL_RenderFlush(renderer_);  // whatever SDL holds back goes first
    SDL_Texture* tex = nullptr;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : fonts_.layout(c.text, c.x, c.y, c.style)) {
        const SDL_Rect src{static_cast<int>(q.sx), static_cast<int>(q.sy), static_cast<int>(q.sw),
                           static_cast<int>(q.sh)};
        const SDL_FRect dst = place(q.dx, q.dy, q.dw, q.dh);
        const SDL_Rect r = truncated(dst);
        if (direct && r.w == src.w && r.h == src.h && src.x >= 0 && src.y >= 0 &&
            src.x + src.w <= atlas.w && src.y + src.h <= atlas.h) {
            PixelTarget t = pixel_target();  // the glyph's rectangle alone
            t.x0 = std::max(t.x0, r.x), t.y0 = std::max(t.y0, r.y);
            t.x1 = std::min(t.x1, r.x + r.w), t.y1 = std::min(t.y1, r.y + r.h);
            if (t.x0 < t.x1 && t.y0 < t.y1) {
                glyph_argb_.clear();
                for (int y = src.y; y < src.y + src.h; ++y)
                    for (int x = src.x; x < src.x + src.w; ++x) {
                        const Rgba& p = atlas.at(x, y);
                        glyph_argb_.push_back(std::uint32_t{p.a} << 24 | std::uint32_t{p.r} << 16 |
                                              std::uint32_t{p.g} << 8 | p.b);
                    }
                blend_tinted(t, glyph_argb_.data(), src.w, src.h, r.x, r.y, tint);
            }
        } else {
            if (!tex) {
                tex = atlas_texture();
                if (!tex) return;
                modulate(tex, c.style.color, c.style.alpha, false);
            }
            SDL_RenderCopyF(renderer_, tex, &src, &dst);
        }
        x0 = std::min(x0, dst.x), y0 = std::min(y0, dst.y);
        x1 = std::max(x1, dst.x + dst.w), y1 = std::max(y1, dst.y + dst.h);
    }
    if (x0 < x1) painted(x0, y0, x1 - x0, y1 - y0);
}

Image SdlDrawer::read_pixels(int w, int h) const {
    if (w <= 0 || h <= 0) return {};
    Image img(w, h);
    const SDL_Rect rect{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, img.px.data(), w * 4) != 0)
        return {};
    return img;
}

Image render_offscreen(const DrawList& list, const FontSet& fonts, int width, int height,
                       std::string* error) {
    const auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return Image{};
    };
    if (width <= 0 || height <= 0) {
        if (error) *error = "offscreen size must be positive";
        return {};
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail("cannot create an offscreen surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return fail("cannot create a software renderer");
    }
    Image img;
    {
        SdlDrawer drawer(renderer, fonts, 1);
        drawer.draw_into(surface);
        drawer.draw(list, false);  // a still picture of the field: no shake
        img = drawer.read_pixels(width, height);
        if (img.w == 0) fail("cannot read the offscreen pixels");
    }  // the drawer's textures go before their renderer
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return img;
}

}  // namespace velkoran
