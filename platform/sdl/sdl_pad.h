#pragma once
// Game controllers through SDL's game-controller layer, plugged in and out at any time. Every
// pad open at once drives the game alike; their buttons and axes arrive as game input.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/keys.h"

union SDL_Event;
struct _SDL_GameController;

namespace velkoran {

// SDL's button and axis numbers in the game's terms (nothing for those the game does not read).
std::optional<PadButton> pad_button_from_sdl(int sdl_button);
std::optional<PadAxis> pad_axis_from_sdl(int sdl_axis);
// An axis reading from SDL (-32768 .. 32767) as -1 .. 1.
double pad_axis_value(int raw);

class SdlPads {
  public:
    SdlPads();  // opens the game-controller subsystem and every pad already plugged in
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    // Handles a controller event (true when it was one), adding any game input to `out`.
    bool handle(const SDL_Event& e, std::vector<InputEvent>& out);
    // A short rumble of every pad that can (the others stay still).
    void rumble(int ms);

  private:
    void open(int device_index);
    bool ready_ = false;
    std::map<std::int32_t, _SDL_GameController*> pads_;  // by joystick instance id
};

}  // namespace velkoran
