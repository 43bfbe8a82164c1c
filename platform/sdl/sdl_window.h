#pragma once
// The desktop window: a 480x854 portrait screen scaled into any window size with letterboxing,
// drawn at the display's real resolution so art and text stay crisp on high-DPI screens.
// Mouse clicks act as touches; real multi-touch works where SDL reports it. F11 or Alt+Enter
// toggles fullscreen.
#include <memory>
#include <string>
#include <vector>

#include "assets/fonts/font_set.h"
#include "platform/draw_list.h"
#include "platform/keys.h"

struct SDL_Window;
struct SDL_Renderer;

namespace velkoran {

class SdlDrawer;

class SdlWindow {
  public:
    // Opens the window; nullptr with *error set when SDL cannot.
    static std::unique_ptr<SdlWindow> open(std::string* error);
    ~SdlWindow();

    // Moves the events since the last call into `out` as game input. Returns false once the
    // player has closed the window.
    bool poll(std::vector<InputEvent>& out);
    // False while minimised or hidden: no frames should run then.
    bool visible() const { return visible_; }
    // Sleeps until an event arrives or the timeout passes.
    void wait_event(int timeout_ms);
    void present(const DrawList& list);
    void toggle_fullscreen();

  private:
    SdlWindow() = default;
    bool ensure_drawer(std::string* error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontSet> font_set_;
    std::unique_ptr<SdlDrawer> drawer_;
    int scale_ = 0;
    bool visible_ = true;
};

}  // namespace velkoran
