#pragma once
// What the credits panel and the guide panel share: pages turned by E (forward) and Q (back),
// from the keyboard or the two touch regions of the options screen, stopping at both ends; the
// page is the art's frame. The panel also draws the two page arrows over those regions, dimmed
// at the end they cannot go past.
#include "game/menus/closable_panel.h"

namespace velkoran {

// On the options screen with the credits or the guide open: the panel covers the screen, and
// only its own controls (the close button, the paging) answer.
bool reading_panel_open(World& w);

class ReadingPanel : public ClosablePanel {
  public:
    void key_pressed(World& w, Key key) override;
    void fields(FieldSink& f) const override;

    int page() const { return static_cast<int>(sprite.frame); }
    virtual int page_count() const = 0;

  protected:
    // Sets the look and the first page; the panel sets its own flag.
    void open(Art art);
    void draw_page_arrows(DrawList& out) const;
};

}  // namespace velkoran
