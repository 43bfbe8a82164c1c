#pragma once
// htp: the how-to-play button of the options screen. A tap opens the guide panel with its close
// button; while a panel is open the button waits below the screen.
#include "core/entity.h"
#include "core/geometry.h"

namespace velkoran {

class Htp final : public Entity {
  public:
    std::string_view kind() const override { return "htp"; }
    void create(World& w) override;
    void step(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;  // the icon and its caption, "How to play"
};

// Shared by the two panel buttons: their rows on screen and off it, and where a reading panel
// and its close button open.
namespace reading {
inline constexpr double kButtonY = 576, kHiddenY = 1600;
inline constexpr double kCloseX = 420, kCloseY = 128;
inline constexpr double kPanelX = kRoomWidth / 2, kPanelY = kRoomHeight / 2 + 32;
}  // namespace reading

}  // namespace velkoran
