#include "platform/web/web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/field.h"
#include "platform/web/web_js.h"

namespace velkoran {

namespace {
constexpr double kLogicalW = kFieldWidth, kLogicalH = kFieldHeight;

// Command words; the painter reads the same layout (painter_lib.js).
enum Op : int { kSprite = 1, kStretch = 2, kGlyphs = 3, kFieldOnly = 4 };

float color_bits(Rgba c) {
    const std::uint32_t v = static_cast<std::uint32_t>(c.r) << 24 |
                            static_cast<std::uint32_t>(c.g) << 16 |
                            static_cast<std::uint32_t>(c.b) << 8 | c.a;
    float f;  // the page reads this word as an unsigned integer
    std::memcpy(&f, &v, sizeof f);
    return f;
}
}  // namespace

Letterbox fit_letterbox(double css_w, double css_h) {
    Letterbox b;
    if (css_w <= 0 || css_h <= 0) return b;
    b.scale = std::min(css_w / kLogicalW, css_h / kLogicalH);
    b.x = (css_w - kLogicalW * b.scale) / 2;
    b.y = (css_h - kLogicalH * b.scale) / 2;
    b.view = view_for(css_w, css_h);
    return b;
}

int art_scale_for(double css_w, double css_h, double dpr) {
    const double fit = fit_letterbox(css_w, css_h).scale * std::max(dpr, 0.25);
    return std::clamp(static_cast<int>(std::ceil(fit - 0.05)), 1, 4);
}

namespace {
// How long the first frame waits for its text and art from the art worker before making them
// here.
constexpr double kFirstArtWaitMs = 3000;
}  // namespace

WebCanvas::WebCanvas() : made_(static_cast<std::size_t>(Art::Count)) {}

bool WebCanvas::sync_size() {
    double w = 0, h = 0, dpr = 1;
    velk_canvas_size(&w, &h, &dpr);
    box_ = fit_letterbox(w, h);
    const int scale = art_scale_for(w, h, dpr);
    if (scale == scale_ && font_set_) return true;
    std::string err;
    // The first atlas from the art worker (a turned phone's new one is drawn here, at once).
    const bool elsewhere = !font_set_ && velk_request_atlas(scale) != 0;
    auto fonts = FontSet::load(scale, &err, !elsewhere);
    if (!fonts) {
        std::fprintf(stderr, "velkoran: %s\n", err.c_str());
        return false;
    }
    font_set_ = std::move(fonts);
    scale_ = scale;
    velk_forget_art(scale);
    for (std::size_t i = 0; i < made_.size(); ++i)
        made_[i].assign(static_cast<std::size_t>(art_info(static_cast<Art>(i)).frames), kNotMade);
    next_art_ = 1;
    next_frame_ = 0;
    worker_ = false;
    if (worker_wanted_) start_art_worker();
    atlas_pending_ = elsewhere;
    atlas_asked_ms_ = emscripten_get_now();
    if (!elsewhere) {
        const Image& atlas = font_set_->atlas();
        velk_upload_atlas(atlas.px.data(), atlas.w, atlas.h);
    }
    return true;
}

bool WebCanvas::atlas_ready() {
    if (!atlas_pending_) return true;
    const int here = velk_has_atlas();
    if (here > 0) {
        atlas_pending_ = false;
        return true;
    }
    // The worker could not start, or it is far too slow: the atlas is drawn here after all.
    if (here < 0 || emscripten_get_now() - atlas_asked_ms_ > kFirstArtWaitMs) {
        std::string err;
        if (auto fonts = FontSet::load(scale_, &err)) {
            font_set_ = std::move(fonts);
            const Image& atlas = font_set_->atlas();
            velk_upload_atlas(atlas.px.data(), atlas.w, atlas.h);
        } else {
            std::fprintf(stderr, "velkoran: %s\n", err.c_str());
        }
        atlas_pending_ = false;
        return true;
    }
    return false;
}

bool WebCanvas::ready_to_paint() {
    const bool text = atlas_ready();
    if (asked_.empty()) return text;
    bool all = true;
    for (const auto& [art, frame] : asked_) {
        Made& state = made_[static_cast<std::size_t>(art)][static_cast<std::size_t>(frame)];
        if (state != kAsked) continue;
        const int here = velk_has_art(art, frame);
        if (here != 0)
            state = here == 1 ? kMade : kNone;
        else
            all = false;
    }
    // The worker could not start, or it is far too slow: the art is made here after all.
    if (!all &&
        (!velk_art_worker_running() || emscripten_get_now() - art_asked_ms_ > kFirstArtWaitMs)) {
        make_asked_here();
        all = true;
    }
    if (all) asked_.clear();
    return all && text;
}

void WebCanvas::make_asked_here() {
    for (const auto& [art, frame] : asked_) {
        Made& state = made_[static_cast<std::size_t>(art)][static_cast<std::size_t>(frame)];
        if (state != kAsked) continue;
        state = kNotMade;
        ensure_frame(static_cast<Art>(art), frame);
    }
}

void WebCanvas::paint_held() {
    if (!held_) return;
    held_ = false;
    velk_paint(buf_.data(), static_cast<int>(buf_.size()), held_clear_.r, held_clear_.g,
               held_clear_.b, held_shake_x_, held_shake_y_);
}

// Frames are made one at a time as they are first drawn: a many-framed art at the phone's
// scale costs a frame's worth of time per picture, not a stall for all of them at once.
bool WebCanvas::ensure_frame(Art art, int frame) {
    const auto i = static_cast<std::size_t>(art);
    if (art == Art::None || i >= made_.size() || made_[i].empty()) return false;
    Made& state = made_[i][static_cast<std::size_t>(frame)];
    if (state == kNotMade && (worker_ || first_)) {
        const int here = velk_has_art(static_cast<int>(i), frame);
        if (here != 0) state = here == 1 ? kMade : kNone;
    }
    if (state == kNotMade && first_) {  // from the art worker, while the page starts
        velk_request_art(static_cast<int>(i), frame);
        asked_.emplace_back(static_cast<int>(i), frame);
        state = kAsked;
    }
    if (state == kNotMade) {
        const Image img = generate_sprite_frame(art, frame, scale_);
        state = img.w > 0 && img.h > 0 ? kMade : kNone;
        if (state == kMade)
            velk_upload_art(static_cast<int>(i), frame, img.px.data(), img.w, img.h);
    }
    return state == kMade || state == kAsked;
}

void WebCanvas::start_art_worker() {
    worker_wanted_ = true;
    if (!font_set_) return;
    // Every frame not made yet, in the catalogue's order (the flight's art comes first).
    for (std::size_t i = 1; i < made_.size(); ++i)
        for (std::size_t f = 0; f < made_[i].size(); ++f)
            if (made_[i][f] == kNotMade) velk_request_art(static_cast<int>(i), static_cast<int>(f));
    worker_ = velk_send_art_requests(0) != 0;
}

bool WebCanvas::prepare_next_art() {
    if (!font_set_ || worker_) return false;  // the worker makes them
    while (next_art_ < static_cast<int>(Art::Count)) {
        const auto& frames = made_[static_cast<std::size_t>(next_art_)];
        if (next_frame_ >= static_cast<int>(frames.size())) {
            ++next_art_;
            next_frame_ = 0;
            continue;
        }
        const int f = next_frame_++;
        if (frames[static_cast<std::size_t>(f)] == kNotMade) {
            ensure_frame(static_cast<Art>(next_art_), f);
            return true;
        }
    }
    return false;
}

void WebCanvas::put_sprite(const SpriteCmd& c) {
    const ArtInfo info = art_info(c.art);
    const float sx = std::fabs(c.xscale), sy = std::fabs(c.yscale);
    if (info.w <= 0 || info.h <= 0 || sx == 0 || sy == 0) return;
    // Flip and rotation as the desktop does them: the origin moves to its mirrored spot and
    // the picture turns counter-clockwise about it.
    const bool fx = c.xscale < 0, fy = c.yscale < 0;
    const float ox = fx ? static_cast<float>(info.w) - info.origin_x : info.origin_x;
    const float oy = fy ? static_cast<float>(info.h) - info.origin_y : info.origin_y;
    // Parked items wait off the screen: what cannot reach it is neither made nor painted.
    const float w = static_cast<float>(info.w) * sx, h = static_cast<float>(info.h) * sy;
    float left = c.x - ox * sx, top = c.y - oy * sy, right = left + w, bottom = top + h;
    if (c.angle != 0) {  // turned: whatever lies within its farthest corner
        const float reach =
            std::hypot(std::max(ox * sx, w - ox * sx), std::max(oy * sy, h - oy * sy));
        left = c.x - reach;
        right = c.x + reach;
        top = c.y - reach;
        bottom = c.y + reach;
    }
    if (right <= view_.left || left >= view_.right || bottom <= view_.top || top >= view_.bottom)
        return;
    const int frame = ((c.frame % info.frames) + info.frames) % info.frames;
    if (!ensure_frame(c.art, frame)) return;
    buf_.insert(
        buf_.end(),
        {static_cast<float>(kSprite), static_cast<float>(c.art), static_cast<float>(frame), c.x,
         c.y, ox * sx, oy * sy, static_cast<float>(info.w) * sx, static_cast<float>(info.h) * sy,
         c.angle, (fx ? 1.0f : 0.0f) + (fy ? 2.0f : 0.0f), color_bits(c.color), c.alpha});
}

void WebCanvas::put_stretch(const StretchCmd& c) {
    const int n = art_info(c.art).frames;
    if (c.w <= 0 || c.h <= 0 || n <= 0) return;
    if (c.x + c.w <= view_.left || c.x >= view_.right || c.y + c.h <= view_.top ||
        c.y >= view_.bottom)
        return;
    const int frame = ((c.frame % n) + n) % n;
    if (!ensure_frame(c.art, frame)) return;
    buf_.insert(buf_.end(),
                {static_cast<float>(kStretch), static_cast<float>(c.art), static_cast<float>(frame),
                 c.x, c.y, c.w, c.h, color_bits(c.color), c.alpha});
}

void WebCanvas::put_text(const TextCmd& c) {
    if (c.text.empty()) return;
    const auto quads = font_set_->layout(c.text, c.x, c.y, c.style);
    if (quads.empty()) return;
    // The page keeps each laid-out, tinted block of text and draws it again while the same
    // text in the same style comes back: this key names it.
    std::uint32_t key = 2166136261u;  // FNV-1a
    const auto mix = [&key](const void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            key ^= static_cast<const unsigned char*>(p)[i];
            key *= 16777619u;
        }
    };
    const TextStyle& st = c.style;
    mix(c.text.data(), c.text.size());
    mix(&st.role, sizeof st.role);
    mix(&st.color, sizeof st.color);
    mix(&st.halign, sizeof st.halign);
    mix(&st.valign, sizeof st.valign);
    mix(&st.wrap_width, sizeof st.wrap_width);
    mix(&st.line_sep, sizeof st.line_sep);
    float key_word;
    std::memcpy(&key_word, &key, sizeof key_word);
    buf_.insert(buf_.end(), {static_cast<float>(kGlyphs), static_cast<float>(quads.size()),
                             color_bits(st.color), st.alpha, key_word, c.x, c.y});
    for (const GlyphQuad& q : quads)
        buf_.insert(buf_.end(), {q.sx, q.sy, q.sw, q.sh, q.dx, q.dy, q.dw, q.dh});
}

void WebCanvas::draw(const DrawList& list) {
    if (!font_set_) return;
    buf_.clear();
    // What lies beyond the page is neither made nor painted (a shake's reach to spare).
    constexpr float kShakeReach = 8;
    view_ = {list.view.left - kShakeReach, list.view.top - kShakeReach,
             list.view.right + kShakeReach, list.view.bottom + kShakeReach};
    for (std::size_t i = 0; i < list.cmds.size(); ++i) {
        if (i == list.field_from) {  // the sky is done: the rest stays within the field
            buf_.push_back(static_cast<float>(kFieldOnly));
            view_ = {0, 0, static_cast<float>(kLogicalW), static_cast<float>(kLogicalH)};
        }
        const DrawCmd& cmd = list.cmds[i];
        if (const auto* s = std::get_if<SpriteCmd>(&cmd))
            put_sprite(*s);
        else if (const auto* r = std::get_if<StretchCmd>(&cmd))
            put_stretch(*r);
        else if (const auto* t = std::get_if<TextCmd>(&cmd))
            put_text(*t);
    }
    held_clear_ = list.clear_color;
    held_shake_x_ = list.shake_x;
    held_shake_y_ = list.shake_y;
    held_ = true;
    if (first_) {
        first_ = false;
        art_asked_ms_ = emscripten_get_now();
        // More lists follow: the worker stays for the rest of the art.
        if (!asked_.empty() && !velk_send_art_requests(1)) make_asked_here();  // no worker
    }
    if (ready_to_paint()) paint_held();
}

}  // namespace velkoran
