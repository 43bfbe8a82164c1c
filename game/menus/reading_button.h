#pragma once
// What the two panel buttons of the options screen share (how-to-play and credits): a tap
// opens the button's reading panel with its close button; while either panel is open the
// button waits below the screen; its caption sits under the icon.
#include <string_view>

#include "core/entity.h"
#include "core/geometry.h"

namespace velkoran {

// Their rows on screen and off it, and where a reading panel and its close button open.
namespace reading {
inline constexpr double kButtonY = 576, kHiddenY = 1600;
inline constexpr double kCloseX = 420, kCloseY = 128;
inline constexpr double kPanelX = kRoomWidth / 2, kPanelY = kRoomHeight / 2 + 32;
// Where a panel's heading sits, above its centre.
inline constexpr float kHeadingDy = -360;
}  // namespace reading

class ReadingButton : public Entity {
  public:
    void step(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;  // the icon and its caption

  protected:
    // Sets the look and closes both panels.
    void set_up(World& w, Art icon);
    virtual std::string_view caption() const = 0;
    // Opens the button's own panel at (x, y).
    virtual void open_panel(World& w, double x, double y) = 0;
};

}  // namespace velkoran
