#pragma once
// The desktop window: the 480x854 portrait field scaled whole into any window size and centred,
// with the rest of the window showing more of the field's sky (never bars), drawn at the
// display's real resolution so art and text stay crisp on high-DPI screens. Mouse clicks act
// as touches (beyond the field, at its nearest edge); real multi-touch works where SDL reports
// it. F11 or Alt+Enter
// toggles fullscreen. The window is made once, for the renderer it will use, and stays hidden
// until the first frame is ready, so it never flashes or shows an empty picture.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/fonts/font_set.h"
#include "platform/draw_list.h"
#include "platform/keys.h"
#include "platform/sdl/art_prefetch.h"
#include "platform/sdl/sdl_pad.h"
#include "platform/sdl/window_settings.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Rect;

namespace velkoran {

class SdlDrawer;

// How the picture reaches the screen. Auto takes the GPU unless the only OpenGL there is a
// software rasterizer (llvmpipe, softpipe): SDL's own software path is then much cheaper.
enum class RendererChoice : std::uint8_t { Auto, Gpu, Software };

class SdlWindow {
  public:
    // Opens the window (hidden until the first present); nullptr with *error set when SDL
    // cannot.
    // `remembered` is the window as it was last closed: it opens there when that is still on a
    // display, else centred on the first display.
    static std::unique_ptr<SdlWindow> open(RendererChoice choice, std::string* error,
                                           const std::optional<WindowSettings>& remembered = {});
    ~SdlWindow();

    // Moves the events since the last call into `out` as game input. Returns false once the
    // player has closed the window.
    bool poll(std::vector<InputEvent>& out);
    // False while minimised or hidden: no frames should run then.
    bool visible() const { return visible_; }
    // True once after the window lost focus or was minimised or hidden.
    bool take_focus_lost() {
        const bool lost = focus_lost_;
        focus_lost_ = false;
        return lost;
    }
    // Sleeps until an event arrives or the timeout passes.
    void wait_event(int timeout_ms);
    void present(const DrawList& list);
    // What the window shows of the plane around the field, for the next frame.
    View view() const;
    // A hit's buzz: a short rumble of the pads (none under reduced motion).
    void buzz(int ms);
    // Reduced motion: no shake of the picture and no rumble.
    void set_reduced_motion(bool on) { reduced_motion_ = on; }
    void toggle_fullscreen();
    // The window's place and size (as last seen out of fullscreen) and its fullscreen state.
    WindowSettings settings();
    // Whether the renderer in use is SDL's software one.
    bool software() const { return software_; }

  private:
    SdlWindow() = default;
    bool ensure_drawer(std::string* error);
    void finish_opening();
    void set_icon_when_ready();
    void note_windowed();
    // Where the field lies in the renderer's output: pixels per logical pixel and its top left.
    struct Placement {
        float scale = 1, x = 0, y = 0;
    };
    Placement placement() const;
    // Sends the display only the parts of the window's picture the last frame changed, where
    // the drawer knows them; false when the whole picture must go.
    bool present_changes();
    // A window position (in SDL's window units) as a point of the field, a point beyond it
    // taken to the field's nearest edge.
    void to_field(float wx, float wy, double& x, double& y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontSet> font_set_;
    // The art made ahead at the drawer's scale; it goes after the drawer that reads it.
    std::future<Image> icon_;  // drawn on a worker after the first present
    std::unique_ptr<ArtPrefetch> prefetch_;
    bool art_finished_ = false;  // the prefetch's workers have ended
    int since_art_ = 0;          // frames since
    std::unique_ptr<SdlDrawer> drawer_;
    int scale_ = 0;
    bool visible_ = true;
    bool shown_ = false;  // shown at the first present
    bool software_ = false;
    bool focus_lost_ = false;
    bool reduced_motion_ = false;
    std::unique_ptr<SdlPads> pads_;       // game controllers, plugged in and out at any time
    WindowSettings windowed_;             // place (of the frame) and size out of fullscreen
    int frame_top_ = 0, frame_left_ = 0;  // the window manager's title bar and border
    bool fullscreen_ = false;             // as the player last chose
    std::vector<SDL_Rect> changed_;       // room for a frame's changed parts
};

}  // namespace velkoran
