#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "assets/art/icon.h"
#include "platform/field.h"
#include "platform/sdl/free_memory.h"
#include "platform/sdl/gl_probe.h"
#include "platform/sdl/sdl_draw.h"

namespace velkoran {
namespace {

// Every art frame a list draws, in its order, each once.
std::vector<std::pair<Art, int>> art_frames(const DrawList& list) {
    std::vector<std::pair<Art, int>> out;
    const auto add = [&](Art art, int frame) {
        if (art == Art::None) return;
        const std::pair<Art, int> f{art, frame};
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    };
    for (const DrawCmd& c : list.cmds) {
        if (const auto* s = std::get_if<SpriteCmd>(&c)) add(s->art, s->frame);
        if (const auto* r = std::get_if<StretchCmd>(&c)) add(r->art, r->frame);
    }
    return out;
}

constexpr int kLogicalW = kFieldWidth;
constexpr int kLogicalH = kFieldHeight;

std::optional<Key> map_key(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_p:
            return Key::P;
        case SDLK_s:
            return Key::S;
        case SDLK_e:
            return Key::E;
        case SDLK_q:
            return Key::Q;
        case SDLK_F1:
            return Key::F1;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

constexpr std::int64_t kMouseFinger = -1;

int render_driver_index(std::string_view name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

// SDL's software renderer straight into the window's own framebuffer (no GL texture in between).
SDL_Renderer* create_software_renderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, render_driver_index("software"), SDL_RENDERER_SOFTWARE);
}

}  // namespace

// The usable areas of the displays there are now.
std::vector<ScreenRect> usable_displays() {
    std::vector<ScreenRect> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// The icon made by our code, for the title bar and the task switcher.
void set_icon(SDL_Window* window, const Image& icon) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(icon.px.data()), icon.w, icon.h, 32, icon.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

std::unique_ptr<SdlWindow> SdlWindow::open(RendererChoice choice, std::string* error,
                                           const std::optional<WindowSettings>& remembered) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches arrive as touches; the mouse arrives as the mouse, and we treat it as a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The game reads keys, never text, so X's compose table (thousands of lines, read while
    // the video system starts) is left empty unless the player chose a file of their own.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    bool software = choice == RendererChoice::Software ||
                    (choice == RendererChoice::Auto && only_software_gl());
    // Fit the portrait screen into the display: most of its height.
    int win_h = kLogicalH;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        win_h = std::min(kLogicalH, usable.h * 9 / 10);
    int win_w = win_h * kLogicalW / kLogicalH;
    int win_x = SDL_WINDOWPOS_CENTERED, win_y = SDL_WINDOWPOS_CENTERED;
    if (remembered) {
        const WindowSettings at = place_on_displays(*remembered, usable_displays());
        win_x = at.x;
        win_y = at.y;
        win_w = at.w;
        win_h = at.h;
    }
    // The window is made for its renderer (an OpenGL window for the GPU one), so SDL never has
    // to destroy and remake it; and hidden, until there is a first frame to show.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                         (software ? 0 : SDL_WINDOW_OPENGL);
    w->window_ = SDL_CreateWindow("VELKORAN", win_x, win_y, win_w, win_h, flags);
    if (!w->window_ && !software) {  // no OpenGL at all: draw in software
        software = true;
        w->window_ =
            SDL_CreateWindow("VELKORAN", win_x, win_y, win_w, win_h, flags & ~SDL_WINDOW_OPENGL);
    }
    if (!w->window_) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, kLogicalW / 4, kLogicalH / 4);
    SDL_StopTextInput();  // no text field anywhere: no input method context either
    w->note_windowed();
    if (remembered && remembered->fullscreen) {
        SDL_SetWindowFullscreen(w->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        w->fullscreen_ = true;
    }
    if (!software) {
        const int gl = render_driver_index("opengl");
        w->renderer_ = SDL_CreateRenderer(w->window_, gl,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // A GPU driver that turns out to be a software rasterizer after all.
        if (w->renderer_ && choice == RendererChoice::Auto && gl >= 0 &&
            is_software_rasterizer(current_gl_renderer())) {
            SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
        }
        software = !w->renderer_;
    }
    if (software) w->renderer_ = create_software_renderer(w->window_);
    if (!w->renderer_) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    w->software_ = software;
    if (!w->ensure_drawer(error)) return nullptr;
    return w;
}

SdlWindow::~SdlWindow() {
    pads_.reset();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Art and glyphs are made at as many device pixels per logical pixel as the window shows,
// so nothing is blown up from a small bitmap.
bool SdlWindow::ensure_drawer(std::string* error) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const double fit = std::min(ow / double(kLogicalW), oh / double(kLogicalH));
    int scale = std::clamp(static_cast<int>(std::ceil(fit - 0.05)), 1, 4);
    // The glyph atlas is 1024 px wide per unit of scale: stay within what the GPU takes.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
        while (scale > 1 && 1024 * scale > info.max_texture_width) --scale;
    if (scale == scale_ && drawer_) return true;
    std::string err;
    auto fonts = FontSet::load(scale, &err);
    if (!fonts) {
        if (error) *error = err;
        return false;
    }
    drawer_.reset();
    font_set_ = std::move(fonts);
    prefetch_ = std::make_unique<ArtPrefetch>(scale);
    art_finished_ = false;
    since_art_ = 0;
    drawer_ = std::make_unique<SdlDrawer>(renderer_, *font_set_, scale);
    drawer_->use_prefetch(prefetch_.get());
    if (shown_) prefetch_->start();  // a new scale: the worker starts over at once
    scale_ = scale;
    return true;
}

bool SdlWindow::poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (pads_ && pads_->handle(e, out)) continue;
        InputEvent ie;
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // Shown again, resized, uncovered: the picture may be gone.
                if (drawer_) drawer_->forget_picture();
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        visible_ = false;
                        focus_lost_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        visible_ = true;
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        note_windowed();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focus_lost_ = true;
                        // Keys released while another window had focus never reach us.
                        for (int k = 0; k < kKeyCount; ++k) {
                            ie.type = InputEvent::Type::KeyUp;
                            ie.key = static_cast<Key>(k);
                            out.push_back(ie);
                        }
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Keycode sym = e.key.keysym.sym;
                if (down && !e.key.repeat &&
                    (sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                    toggle_fullscreen();
                    break;
                }
                if (e.key.repeat) break;
                if (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) break;
                if (auto k = map_key(sym)) {
                    ie.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                    ie.key = *k;
                    out.push_back(ie);
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                ie.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::TouchDown
                                                        : InputEvent::Type::TouchUp;
                ie.finger = kMouseFinger;
                to_field(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ie.x,
                         ie.y);
                out.push_back(ie);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK))
                    break;
                ie.type = InputEvent::Type::TouchMove;
                ie.finger = kMouseFinger;
                to_field(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), ie.x,
                         ie.y);
                out.push_back(ie);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                ie.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                          : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                   : InputEvent::Type::TouchMove;
                ie.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
                {  // fractions of the window
                    int ww = 0, wh = 0;
                    SDL_GetWindowSize(window_, &ww, &wh);
                    to_field(e.tfinger.x * static_cast<float>(ww),
                             e.tfinger.y * static_cast<float>(wh), ie.x, ie.y);
                }
                out.push_back(ie);
                break;
            }
            default:
                break;
        }
    }
    return open;
}

void SdlWindow::wait_event(int timeout_ms) {
    SDL_WaitEventTimeout(nullptr, timeout_ms);
}

void SdlWindow::present(const DrawList& list) {
    std::string err;
    if (!ensure_drawer(&err)) {
        std::fprintf(stderr, "velkoran: %s\n", err.c_str());
        return;
    }
    // One clear a frame: the drawer's clear fills the whole window with the field's sky.
    const Placement p = placement();
    drawer_->set_placement(p.scale, p.x, p.y);
    const bool first = !shown_;
    if (first) prefetch_->hurry(art_frames(list));
    drawer_->draw(list, !reduced_motion_);
    if (first) {  // the first frame is ready: now the window can appear
        SDL_ShowWindow(window_);
        shown_ = true;
    }
    if (first || !present_changes()) SDL_RenderPresent(renderer_);
    if (first) finish_opening();
    set_icon_when_ready();
    // From the first present on, the workers make every picture ahead of need, kept compact:
    // no screen or panel waits for its art. What they freed on the way goes back at the end.
    prefetch_->start();
    // Once every thread's last pictures are freed too (the sound effects are made on a
    // worker of their own meanwhile): a second on, and five.
    if (art_finished_ && (++since_art_ == 60 || since_art_ == 300)) release_free_memory();
    if (!art_finished_) art_finished_ = prefetch_->finished();
}

// SDL's software renderer draws straight into the window's picture, and its present sends
// all of it to the display (the X server copies every pixel of the window each frame). Where
// the drawer repainted a few parts only, those alone go; a frame that changed nothing sends
// nothing at all.
bool SdlWindow::present_changes() {
    if (!software_ || !drawer_->changed_parts(changed_)) return false;
    if (SDL_RenderFlush(renderer_) != 0) return false;
    if (changed_.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window_, changed_.data(),
                                        static_cast<int>(changed_.size())) == 0;
}

// What the first picture does not need waits until it is on screen; the icon, drawn in code
// (some 15 ms), is drawn on a worker and set once it is ready, so the second frame is not late.
void SdlWindow::finish_opening() {
    // Pads plugged in already arrive as added devices at the next poll.
    pads_ = std::make_unique<SdlPads>();
    icon_ = std::async(std::launch::async, [] { return make_icon(64); });
}

void SdlWindow::set_icon_when_ready() {
    if (!icon_.valid() || icon_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    set_icon(window_, icon_.get());
}

// The place is the outer frame's top left, title bar and border included: that is the point a
// new window is put at (its frame's extents are not known before it is mapped), so the window
// opens again exactly where it was. SDL itself reports the inside of the frame.
void SdlWindow::note_windowed() {
    if (fullscreen_ || (SDL_GetWindowFlags(window_) &
                        (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return;
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    // No frame (no window manager) or not known yet: keep what was seen last. Never asked
    // while the window is hidden: SDL would map it for a moment to find out.
    if (shown_ && SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0 &&
        (top > 0 || left > 0)) {
        frame_top_ = top;
        frame_left_ = left;
    }
    windowed_.x = x - frame_left_;
    windowed_.y = y - frame_top_;
}

SdlWindow::Placement SdlWindow::placement() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Placement p;
    if (ow <= 0 || oh <= 0) return p;
    p.scale = std::min(static_cast<float>(ow) / kLogicalW, static_cast<float>(oh) / kLogicalH);
    p.x = (static_cast<float>(ow) - kLogicalW * p.scale) / 2;
    p.y = (static_cast<float>(oh) - kLogicalH * p.scale) / 2;
    return p;
}

View SdlWindow::view() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return view_for(ow, oh);
}

void SdlWindow::to_field(float wx, float wy, double& x, double& y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Window units to output pixels (they differ on a high-DPI screen), then to the field.
    const float kx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
    const float ky = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
    const Placement p = placement();
    x = field_coordinate((wx * kx - p.x) / p.scale, kLogicalW);
    y = field_coordinate((wy * ky - p.y) / p.scale, kLogicalH);
}

void SdlWindow::buzz(int ms) {
    if (ms > 0 && !reduced_motion_ && pads_) pads_->rumble(ms);
}

WindowSettings SdlWindow::settings() {
    note_windowed();  // the frame's extents are surely known by now
    WindowSettings s = windowed_;
    s.fullscreen = fullscreen_;
    return s;
}

void SdlWindow::toggle_fullscreen() {
    if (!fullscreen_) {
        note_windowed();
        fullscreen_ = true;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Back to the window's own size and place, as it was before: without a window manager SDL
    // would keep the desktop's size (and draw the picture off centre), and the size and moves
    // reported on the way out are the fullscreen ones.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x + frame_left_, windowed_.y + frame_top_);
    fullscreen_ = false;
}

}  // namespace velkoran
