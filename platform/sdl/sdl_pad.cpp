/*
 * Turns SDL's game-controller events into the game's input events and sends rumble back to the
 * open pads. An added device is opened and kept in a map by joystick instance id; later button and
 * axis events pass through the translation functions and are appended to the caller's list. Those
 * events carry no pad id, so several pads merge into one stream. The map owns its handles: each is
 * closed on removal or in the destructor.
 */
#include "platform/sdl/sdl_pad.h"

#include <SDL.h>

#include <algorithm>

namespace velkoran {

std::optional<PadButton> pad_button_from_sdl(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            // Buttons without a case, such as the guide button or a stick click, end here and give
            // no input event.
            return std::nullopt;
    }
}

std::optional<PadAxis> pad_axis_from_sdl(int a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::TriggerRight;
        default:
            return std::nullopt;
    }
}

double pad_axis_value(int raw) {
    // The negative side reaches one step further than the positive: -32768 / 32767 is about
    // -1.00003 and is clamped to -1, while 32767 gives exactly 1.
    return std::clamp(raw / 32767.0, -1.0, 1.0);
}

SdlPads::SdlPads() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Pads plugged in before the start arrive as device-added events too.
}

SdlPads::~SdlPads() {
    // Handles are closed while the subsystem still runs; it is then quit only if its start
    // succeeded, since SDL counts starts and quits.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPads::rumble(int ms) {
    // A negative time would become a huge unsigned duration in the cast below.
    if (ms <= 0) return;
    // Both motors: the low one for weight, the high one for the crack of the hit.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerRumble(pad, 0x9000, 0xc000, static_cast<Uint32>(ms));
}

void SdlPads::open(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) return;
    // The device index is valid only for opening, as it shifts when devices come and go; removal
    // events name the instance id instead.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        // SDL counts opens of the same device, so this drops only the extra reference and the
        // stored handle stays valid.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
}

bool SdlPads::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ie;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A device that was never opened here leaves without a PadRemoved event.
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                ie.type = InputEvent::Type::PadRemoved;
                out.push_back(ie);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = pad_button_from_sdl(e.cbutton.button)) {
                ie.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadDown
                                                             : InputEvent::Type::PadUp;
                ie.button = *b;
                out.push_back(ie);
            }
            // True even for an untranslated button: the event was a controller's, so the caller
            // need not look at it further.
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (auto a = pad_axis_from_sdl(e.caxis.axis)) {
                ie.type = InputEvent::Type::PadMotion;
                ie.axis = *a;
                ie.x = pad_axis_value(e.caxis.value);
                out.push_back(ie);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace velkoran
