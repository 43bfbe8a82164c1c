#include "platform/sdl/sdl_draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/art_prefetch.h"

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

}  // namespace

// Tints the texture; false when the result would be invisible. Opaque art drawn whole and
// upright covers what lies below: it is copied, not blended (the same pixels, for less work).
bool SdlDrawer::modulate(SDL_Texture* tex, Rgba color, float alpha, bool upright) {
    const Uint8 a = alpha_byte(alpha, color.a);
    if (a == 0) return false;
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, a);
    const bool copy = upright && a == 255 && opaque_.count(tex) != 0;
    SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, const FontSet& fonts, int art_scale)
    : renderer_(renderer),
      fonts_(fonts),
      art_scale_(std::clamp(art_scale, 1, 4)),
      art_(static_cast<std::size_t>(Art::Count)),
      art_made_(static_cast<std::size_t>(Art::Count)) {
    for (std::size_t i = 1; i < art_.size(); ++i) {
        const auto n = static_cast<std::size_t>(art_info(static_cast<Art>(i)).frames);
        art_[i].assign(n, nullptr);
        art_made_[i].assign(n, false);
    }
}

SdlDrawer::~SdlDrawer() {
    for (auto& frames : art_)
        for (SDL_Texture* t : frames)
            if (t) SDL_DestroyTexture(t);
    if (atlas_) SDL_DestroyTexture(atlas_);
}

SDL_Texture* SdlDrawer::upload(const Image& img) {
    if (img.w <= 0 || img.h <= 0) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, img.w, img.h);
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
    const int n = static_cast<int>(frames.size());
    const auto f = static_cast<std::size_t>(((frame % n) + n) % n);
    if (!art_made_[i][f]) {
        art_made_[i][f] = true;
        frames[f] = upload(prefetch_ ? prefetch_->take(art, static_cast<int>(f))
                                     : generate_sprite_frame(art, static_cast<int>(f), art_scale_));
    }
    return frames[f];
}

void SdlDrawer::upload_ahead(double budget_ms) {
    if (!prefetch_) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
    Art art = Art::None;
    int frame = 0;
    Image img;
    while (static_cast<double>(SDL_GetPerformanceCounter() - start) < budget_ms * per_ms &&
           prefetch_->take_ready(art, frame, img)) {
        const auto i = static_cast<std::size_t>(art), f = static_cast<std::size_t>(frame);
        if (i >= art_.size() || f >= art_[i].size() || art_made_[i][f]) continue;
        art_made_[i][f] = true;
        art_[i][f] = upload(img);
    }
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

void SdlDrawer::draw(const DrawList& list, bool shake) {
    const Rgba c = list.clear_color;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    ox_ = origin_x_ + (shake ? list.shake_x * scale_ : 0);
    oy_ = origin_y_ + (shake ? list.shake_y * scale_ : 0);
    for (std::size_t i = 0; i < list.cmds.size(); ++i) {
        if (i == list.field_from) {  // the sky is done: the rest stays within the field
            const SDL_FRect f = place(0, 0, 480, 854);
            const SDL_Rect clip{
                static_cast<int>(std::lround(f.x)), static_cast<int>(std::lround(f.y)),
                static_cast<int>(std::lround(f.w)), static_cast<int>(std::lround(f.h))};
            SDL_RenderSetClipRect(renderer_, &clip);
        }
        const DrawCmd& cmd = list.cmds[i];
        if (const auto* s = std::get_if<SpriteCmd>(&cmd))
            draw_sprite(*s);
        else if (const auto* r = std::get_if<StretchCmd>(&cmd))
            draw_stretch(*r);
        else if (const auto* t = std::get_if<TextCmd>(&cmd))
            draw_text(*t);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::draw_sprite(const SpriteCmd& c) {
    const ArtInfo info = art_info(c.art);
    const float sx = std::fabs(c.xscale), sy = std::fabs(c.yscale);
    if (info.w <= 0 || info.h <= 0 || sx == 0 || sy == 0) return;
    SDL_Texture* tex = frame_texture(c.art, c.frame);
    if (!tex || !modulate(tex, c.color, c.alpha, c.angle == 0)) return;

    // A flip mirrors the picture within its rectangle, so the origin moves to the mirrored
    // spot; rotation then turns about it.
    const bool fx = c.xscale < 0, fy = c.yscale < 0;
    const float ox = (fx ? static_cast<float>(info.w) - info.origin_x : info.origin_x) * sx;
    const float oy = (fy ? static_cast<float>(info.h) - info.origin_y : info.origin_y) * sy;
    const SDL_FRect dst =
        place(c.x - ox, c.y - oy, static_cast<float>(info.w) * sx, static_cast<float>(info.h) * sy);
    if (c.angle == 0 && !fx && !fy) {
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        return;
    }
    const SDL_FPoint centre{ox * scale_, oy * scale_};
    const auto flip = static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (fy ? SDL_FLIP_VERTICAL : 0));
    // Our angles turn counter-clockwise on screen, SDL's clockwise.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -static_cast<double>(c.angle), &centre, flip);
}

void SdlDrawer::draw_stretch(const StretchCmd& c) {
    if (c.w <= 0 || c.h <= 0) return;
    SDL_Texture* tex = frame_texture(c.art, c.frame);
    if (!tex || !modulate(tex, c.color, c.alpha, true)) return;
    const SDL_FRect dst = place(c.x, c.y, c.w, c.h);
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

void SdlDrawer::draw_text(const TextCmd& c) {
    if (c.text.empty()) return;
    SDL_Texture* tex = atlas_texture();
    if (!tex || !modulate(tex, c.style.color, c.style.alpha, true)) return;
    for (const GlyphQuad& q : fonts_.layout(c.text, c.x, c.y, c.style)) {
        const SDL_Rect src{static_cast<int>(q.sx), static_cast<int>(q.sy), static_cast<int>(q.sw),
                           static_cast<int>(q.sh)};
        const SDL_FRect dst = place(q.dx, q.dy, q.dw, q.dh);
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    }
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
        drawer.draw(list, false);  // a still picture of the field: no shake
        img = drawer.read_pixels(width, height);
        if (img.w == 0) fail("cannot read the offscreen pixels");
    }  // the drawer's textures go before their renderer
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return img;
}

}  // namespace velkoran
