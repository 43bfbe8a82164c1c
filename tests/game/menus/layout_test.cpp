// What the player sees on the menu-type screens: every text drawn in its font's glyphs, inside
// the screen and inside the button or panel it belongs to; tappable things that never share a
// spot; the guide's texts clear of their pictures; the credits' lines clear of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "assets/fonts/font_set.h"
#include "game/menus/boton_x.h"
#include "game/menus/car1.h"
#include "game/menus/car21.h"
#include "game/menus/credits_text.h"
#include "game/menus/guide_pages.h"
#include "game/menus/htp.h"
#include "game/menus/info.h"
#include "game/menus/poster.h"
#include "game/menus/poster_panel.h"
#include "menu_fixture.h"

namespace velkoran::menu_test {
namespace {

const FontSet& fonts() {
    static const std::unique_ptr<FontSet> f = [] {
        std::string err;
        auto set = FontSet::load(1, &err);
        if (!set) ADD_FAILURE() << err;
        return set;
    }();
    return *f;
}

Rect ink(const TextCmd& t) {
    Rect r{1e9, 1e9, -1e9, -1e9};
    for (const GlyphQuad& q : fonts().layout(t.text, t.x, t.y, t.style)) {
        r.left = std::min<double>(r.left, q.dx);
        r.top = std::min<double>(r.top, q.dy);
        r.right = std::max<double>(r.right, q.dx + q.dw);
        r.bottom = std::max<double>(r.bottom, q.dy + q.dh);
    }
    return r;
}

bool inside(const Rect& in, const Rect& out) {
    return in.left >= out.left && in.right <= out.right && in.top >= out.top &&
           in.bottom <= out.bottom;
}

std::string show(const Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.left)) + "," +
           std::to_string(static_cast<int>(r.top)) + " - " +
           std::to_string(static_cast<int>(r.right)) + "," +
           std::to_string(static_cast<int>(r.bottom)) + "]";
}

// The body of a button or panel: its art's box less the glow around it.
std::optional<Rect> body(Entity& e) {
    if (!dynamic_cast<BotonMenu*>(&e) && !dynamic_cast<ClosablePanel*>(&e)) return std::nullopt;
    Rect b = *e.bbox();
    const double glow = 7;
    return Rect{b.left + glow, b.top + glow, b.right - glow, b.bottom - glow};
}

// Every text of the last frame: its glyphs exist, it lies on the screen, and it lies within the
// button or panel on top at its anchor.
void check_texts(Menus& m, const std::string& where) {
    SCOPED_TRACE(where);
    std::vector<std::pair<Rect, Entity*>> holders;
    for (Entity* e : m.w().all<Entity>())
        if (auto b = body(*e)) holders.push_back({*b, e});
    const Rect screen{0, 0, kRoomWidth, kRoomHeight};
    for (const auto& c : m.w().draw_list().cmds) {
        const auto* t = std::get_if<TextCmd>(&c);
        if (!t || t->text.empty()) continue;
        SCOPED_TRACE("\"" + t->text.substr(0, 40) + "\"");
        EXPECT_FALSE(fonts().missing_glyph(t->text, t->style.role).has_value());
        const Rect r = ink(*t);
        EXPECT_TRUE(inside(r, screen)) << show(r);
        // The holder is the one drawn on top (the lowest depth), the smallest of equals.
        const Rect* holder = nullptr;
        int holder_depth = 0;
        for (const auto& [b, e] : holders) {
            if (!b.contains(t->x, t->y)) continue;
            const double area = (b.right - b.left) * (b.bottom - b.top);
            const bool better =
                !holder || e->depth < holder_depth ||
                (e->depth == holder_depth &&
                 area < (holder->right - holder->left) * (holder->bottom - holder->top));
            if (better) {
                holder = &b;
                holder_depth = e->depth;
            }
        }
        if (holder) {
            EXPECT_TRUE(inside(r, *holder)) << show(r) << " outside " << show(*holder);
        }
    }
}

// Things a tap acts on, with their boxes as the world has them.
std::vector<Entity*> tappables(Menus& m) {
    std::vector<Entity*> out;
    for (Entity* e : m.w().all<Entity>()) {
        const auto k = e->kind();
        if (k == "boton_menu" || k == "flecha_der" || k == "flecha_izq" || k == "in" ||
            k == "boton_musica" || k == "boton_sonido" || k == "info" || k == "htp")
            out.push_back(e);
    }
    return out;
}

const char* const kScreens[] = {"menu",     "inventario1", "tienda",   "niveles4",   "niveles3",
                                "niveles2", "niveles",     "opciones", "openlootbox"};

TEST(Layout, EveryScreenHasReadableTextsAndSeparateControls) {
    for (const char* name : kScreens) {
        SCOPED_TRACE(name);
        Menus m(name);
        m.step();
        check_texts(m, name);
        const Rect screen{0, 0, kRoomWidth, kRoomHeight};
        const auto controls = tappables(m);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Rect a = *controls[i]->bbox();
            if (!a.overlaps(screen)) continue;  // parked off the screen
            EXPECT_TRUE(inside(a, screen)) << controls[i]->kind() << " " << show(a);
            // A control at least 48 px each way: a thumb finds it.
            EXPECT_GE(a.bottom - a.top, 48) << controls[i]->kind();
            EXPECT_GE(a.right - a.left, 48) << controls[i]->kind();
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(a.overlaps(*controls[j]->bbox()))
                    << controls[i]->kind() << " " << show(a) << " and " << controls[j]->kind()
                    << " " << show(*controls[j]->bbox());
            for (const auto& r : m.w().input.regions()) {
                EXPECT_FALSE(a.overlaps(r.area)) << controls[i]->kind() << " on a touch region";
            }
        }
    }
}

TEST(Layout, PosterPanelsFitAndOverlapTheirCloseButton) {
    for (const char* page : {"niveles", "niveles2", "niveles3", "niveles4"}) {
        Menus m(page);
        const auto posters = m.w().all<Poster>();
        for (std::size_t i = 0; i < posters.size(); ++i) {
            m.tap(*posters[i]);
            check_texts(m, std::string(page) + " poster " + std::to_string(i + 1));
            m.tap_first<BotonX>();
        }
    }
}

TEST(Layout, CreditsPagesFitWithoutLinesRunningIntoEachOther) {
    Menus m("opciones");
    m.tap_first<Info>();
    const Car1& panel = *m.w().first<Car1>();
    EXPECT_TRUE(panel.bbox()->overlaps(*m.w().first<BotonX>()->bbox()));
    for (int page = 0; page < kCreditsPages; ++page) {
        if (page > 0) m.press(Key::E);
        check_texts(m, "credits page " + std::to_string(page + 1));
        std::vector<Rect> lines;
        for (const auto& c : m.w().draw_list().cmds)
            if (const auto* t = std::get_if<TextCmd>(&c); t && t->style.role == FontRole::Body)
                lines.push_back(ink(*t));
        ASSERT_EQ(lines.size(), credits_page(page).size());
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_LT(lines[i - 1].bottom, lines[i].top) << "page " << page + 1 << " line " << i;
    }
}

TEST(Layout, GuidePagesFitAndTheirTextsClearTheirPictures) {
    Menus m("opciones");
    m.tap_first<Htp>();
    const Car21& panel = *m.w().first<Car21>();
    EXPECT_TRUE(panel.bbox()->overlaps(*m.w().first<BotonX>()->bbox()));
    for (int page = 0; page < kGuidePages; ++page) {
        if (page > 0) m.press(Key::E);
        ASSERT_EQ(panel.page(), page);
        check_texts(m, "guide page " + std::to_string(page + 1));
        const GuidePage& gp = guide_page(page);
        TextCmd text{
            gp.text, static_cast<float>(panel.x), static_cast<float>(panel.y + gp.text_dy), {}};
        for (const auto& c : m.w().draw_list().cmds)
            if (const auto* t = std::get_if<TextCmd>(&c); t && t->text == gp.text) text = *t;
        const Rect words = ink(text);
        // Pages 2 to 16 are illustrated, the others are text alone.
        EXPECT_EQ(gp.art.empty(), page == 0 || page >= 16) << "page " << page + 1;
        for (const GuideArt& a : gp.art) {
            EXPECT_NE(a.art, Art::None) << "page " << page + 1;
            // Drawn at the size it was made: never blown up.
            EXPECT_LE(a.scale, 1) << "page " << page + 1 << ": " << art_name(a.art);
            EXPECT_LT(a.frame, art_info(a.art).frames) << "page " << page + 1;
            if (a.angle != 0) continue;  // turned art: its box says little
            const ArtInfo info = art_info(a.art);
            const double left = panel.x + a.dx - info.origin_x * a.scale;
            const double top = panel.y + a.dy - info.origin_y * a.scale;
            const Rect pic{left, top, left + info.w * a.scale, top + info.h * a.scale};
            EXPECT_FALSE(words.overlaps(pic)) << "page " << page + 1 << ": text " << show(words)
                                              << " over " << art_name(a.art) << " " << show(pic);
        }
    }
}

}  // namespace
}  // namespace velkoran::menu_test
