#include <algorithm>
#include <array>
#include <optional>

#include "assets/art/art.h"
#include "assets/art/art_draw.h"
#include "assets/art/skins/skin_draw.h"
#include "assets/art/sky_look.h"

namespace velkoran {

namespace {

// One row of kTable. The numbers of info are width, height, origin x, origin y and frame count:
// FugazMini's 36, 14, 30, 7, 2 is a 36 x 14 picture in two frames with its origin at 30, 7. A null
// draw means the row has no painter of its own.
struct Entry {
    const char* name;
    ArtInfo info;
    void (*draw)(art::Canvas&, int);
};

// Shared by Ship1002 to Ship1010, with the origin in the middle. Dividing by 2.f rather than 2
// keeps the half pixel if a size is ever odd.
constexpr ArtInfo kShipSkin{art::kShipSkinW, art::kShipSkinH, art::kShipSkinW / 2.f,
                            art::kShipSkinH / 2.f, art::kShipSkinFrames};
constexpr ArtInfo kShotSkin{art::kShotSkinW, art::kShotSkinH, art::kShotSkinW / 2.f,
                            art::kShotSkinH / 2.f, art::kShotSkinFrames};
// The accelerate and fire skins have the same square size and centred origin; they need separate
// constants because their frame counts are set separately.
constexpr ArtInfo kAccelSkin{art::kButtonSkinSize, art::kButtonSkinSize, art::kButtonSkinSize / 2.f,
                             art::kButtonSkinSize / 2.f, art::kAccelSkinFrames};
constexpr ArtInfo kFireSkin{art::kButtonSkinSize, art::kButtonSkinSize, art::kButtonSkinSize / 2.f,
                            art::kButtonSkinSize / 2.f, art::kFireSkinFrames};

// Indexed by Art. Shooting stars put their origin on the head, which is what the game aims.
constexpr Entry kTable[] = {
    {"None", {0, 0, 0, 0, 0}, nullptr},
    {"Pixel", {1, 1, 0.5f, 0.5f, 1}, art::draw_pixel},
    {"Particle", {16, 16, 8, 8, 1}, art::draw_particle},
    {"Star", {8, 8, 4, 4, 2}, art::draw_star},
    {"Ship1001", {48, 56, 24, 28, 4}, art::draw_ship1001},
    {"Meteorito", {48, 48, 24, 24, 2}, art::draw_meteorito},
    {"Viruta", {6, 6, 3, 3, 1}, art::draw_viruta},
    {"Saboteador", {56, 32, 28, 16, 4}, art::draw_saboteador},
    {"SabotV2", {56, 32, 28, 16, 4}, art::draw_sabot_v2},
    {"DisparoEnemigo", {12, 28, 6, 14, 2}, art::draw_disparo_enemigo},
    {"DisparoEnemV2", {20, 14, 10, 7, 2}, art::draw_disparo_enem_v2},
    {"ShootingStar", {56, 18, 48, 9, 2}, art::draw_shooting_star},
    {"FugazV2", {112, 40, 94, 20, 3}, art::draw_fugaz_v2},
    {"FugazMini", {36, 14, 30, 7, 2}, art::draw_fugaz_mini},
    {"SignoAdvertencia", {44, 40, 22, 20, 2}, art::draw_signo_advertencia},
    {"Meta", {480, 28, 240, 14, 1}, art::draw_meta},
    // fight back
    {"DisparoNave2001", {18, 46, 9, 20, 3}, art::draw_disparo_nave2001},
    {"BotonAcelerar3001", {64, 64, 32, 32, 2}, art::draw_boton_acelerar3001},
    {"BotonDisparo4001", {64, 64, 32, 32, 6}, art::draw_boton_disparo4001},
    {"EscudoSim", {36, 36, 18, 18, 4}, art::draw_escudo_sim},
    {"BoostSim", {36, 36, 18, 18, 4}, art::draw_boost_sim},
    {"LaserSim", {36, 36, 18, 18, 4}, art::draw_laser_sim},
    {"HP", {32, 32, 16, 16, 2}, art::draw_hp},
    {"Escudo", {104, 104, 52, 52, 4}, art::draw_escudo},
    {"Boost", {88, 132, 44, 46, 4}, art::draw_boost},
    {"Laser", {48, 64, 24, 64, 4}, art::draw_laser},
    {"LaserFlare", {48, 48, 24, 24, 4}, art::draw_laser_flare},
    {"IconoEscudo", {32, 32, 16, 16, 1}, art::draw_icono_escudo},
    {"IconoLaser", {32, 32, 16, 16, 1}, art::draw_icono_laser},
    {"IconoBoost", {32, 32, 16, 16, 1}, art::draw_icono_boost},
    {"SignoBonus", {120, 52, 60, 52, 1}, art::draw_signo_bonus},
    // Economy: the boxes keep their lock plate on the entity's point.
    {"LootBox", {200, 176, 100, 124, 12}, art::draw_loot_box},
    {"LootBoxOpen", {200, 176, 100, 124, 1}, art::draw_loot_box_open},
    {"BoxEmblem", {48, 48, 24, 24, 5}, art::draw_box_emblem},
    {"LootRays", {256, 256, 128, 128, 1}, art::draw_loot_rays},
    {"ShopCard", {212, 184, 106, 84, 1}, art::draw_shop_card},
    {"ShopCardWide", {320, 184, 160, 84, 1}, art::draw_shop_card_wide},
    {"InventoryCard", {208, 156, 104, 108, 1}, art::draw_inventory_card},
    {"SlotBack", {64, 64, 0, 0, 1}, art::draw_slot_back},
    {"SlotLocked", {64, 64, 0, 0, 2}, art::draw_slot_locked},
    {"SlotSelected", {64, 64, 0, 0, 2}, art::draw_slot_selected},
    {"PageArrow", {72, 64, 36, 32, 2}, art::draw_page_arrow},
    // Skins.
    {"Ship1002", kShipSkin, art::draw_ship_skin_n<2>},
    {"Ship1003", kShipSkin, art::draw_ship_skin_n<3>},
    {"Ship1004", kShipSkin, art::draw_ship_skin_n<4>},
    {"Ship1005", kShipSkin, art::draw_ship_skin_n<5>},
    {"Ship1006", kShipSkin, art::draw_ship_skin_n<6>},
    {"Ship1007", kShipSkin, art::draw_ship_skin_n<7>},
    {"Ship1008", kShipSkin, art::draw_ship_skin_n<8>},
    {"Ship1009", kShipSkin, art::draw_ship_skin_n<9>},
    {"Ship1010", kShipSkin, art::draw_ship_skin_n<10>},
    {"DisparoNave2002", kShotSkin, art::draw_shot_skin_n<2>},
    {"DisparoNave2003", kShotSkin, art::draw_shot_skin_n<3>},
    {"DisparoNave2004", kShotSkin, art::draw_shot_skin_n<4>},
    {"DisparoNave2005", kShotSkin, art::draw_shot_skin_n<5>},
    {"DisparoNave2006", kShotSkin, art::draw_shot_skin_n<6>},
    {"DisparoNave2007", kShotSkin, art::draw_shot_skin_n<7>},
    {"DisparoNave2008", kShotSkin, art::draw_shot_skin_n<8>},
    {"DisparoNave2009", kShotSkin, art::draw_shot_skin_n<9>},
    {"DisparoNave2010", kShotSkin, art::draw_shot_skin_n<10>},
    {"BotonAcelerar3002", kAccelSkin, art::draw_accel_skin_n<2>},
    {"BotonAcelerar3003", kAccelSkin, art::draw_accel_skin_n<3>},
    {"BotonAcelerar3004", kAccelSkin, art::draw_accel_skin_n<4>},
    {"BotonAcelerar3005", kAccelSkin, art::draw_accel_skin_n<5>},
    {"BotonAcelerar3006", kAccelSkin, art::draw_accel_skin_n<6>},
    {"BotonAcelerar3007", kAccelSkin, art::draw_accel_skin_n<7>},
    {"BotonAcelerar3008", kAccelSkin, art::draw_accel_skin_n<8>},
    {"BotonAcelerar3009", kAccelSkin, art::draw_accel_skin_n<9>},
    {"BotonAcelerar3010", kAccelSkin, art::draw_accel_skin_n<10>},
    {"BotonDisparo4002", kFireSkin, art::draw_fire_skin_n<2>},
    {"BotonDisparo4003", kFireSkin, art::draw_fire_skin_n<3>},
    {"BotonDisparo4004", kFireSkin, art::draw_fire_skin_n<4>},
    {"BotonDisparo4005", kFireSkin, art::draw_fire_skin_n<5>},
    {"BotonDisparo4006", kFireSkin, art::draw_fire_skin_n<6>},
    {"BotonDisparo4007", kFireSkin, art::draw_fire_skin_n<7>},
    {"BotonDisparo4008", kFireSkin, art::draw_fire_skin_n<8>},
    {"BotonDisparo4009", kFireSkin, art::draw_fire_skin_n<9>},
    {"BotonDisparo4010", kFireSkin, art::draw_fire_skin_n<10>},
    // The end of a run and the flight HUD.
    {"BotonP", {72, 72, 0, 36, 5}, art::draw_boton_p},
    {"PausePanel", {320, 132, 160, 40, 1}, art::draw_pause_panel},
    {"WinPanel", {280, 352, 140, 46, 1}, art::draw_win_panel},
    {"LifeBar", {24, 168, 0, 0, 4}, art::draw_life_bar},
    {"SpeedBar", {24, 168, 0, 0, 4}, art::draw_speed_bar},
    {"Diamantes", {160, 64, 0, 0, 4}, art::draw_diamantes},
    {"Gem", {48, 48, 24, 24, 2}, art::draw_gem},
    {"Medallion", {184, 80, 92, 40, 1}, art::draw_medallion},
    {"LessonHand", {80, 100, 40, 92, 2}, art::draw_lesson_hand},
    {"KeyCap", {64, 64, 32, 32, 3}, art::draw_key_cap},
    {"LessonRing", {96, 96, 48, 48, 1}, art::draw_lesson_ring},
    {"UndoCard", {420, 76, 210, 38, 2}, art::draw_undo_card},
    // menus
    {"MenuButton", {224, 72, 112, 36, 3}, art::draw_menu_button},
    {"Flecha", {64, 64, 32, 32, 1}, art::draw_flecha},
    {"BotonX", {48, 48, 24, 24, 1}, art::draw_boton_x},
    {"Poster", {56, 56, 28, 28, 2}, art::draw_poster},
    {"PosterPanel", {440, 208, 220, 104, 5}, art::draw_poster_panel},
    {"BackgroundWindow", {472, 600, 236, 300, 1}, art::draw_background_window},
    {"ToggleMusica", {96, 96, 48, 48, 2}, art::draw_toggle_musica},
    {"ToggleSonido", {96, 96, 48, 48, 2}, art::draw_toggle_sonido},
    {"BotonInfo", {96, 96, 48, 48, 1}, art::draw_boton_info},
    {"BotonHtp", {96, 96, 48, 48, 1}, art::draw_boton_htp},
    {"CreditsPanel", {440, 788, 220, 387, 1}, art::draw_credits_panel},
    {"GuidePanel", {440, 788, 220, 387, 1}, art::draw_guide_panel},
    // Ads
    {"AdBanner", {320, 50, 0, 0, 1}, art::draw_ad_banner},
    // A hit
    {"HitFlash", {128, 128, 64, 64, 1}, art::draw_hit_flash},
    {"DebrisGlow", {20, 20, 10, 10, 1}, art::draw_debris_glow},
    // The sectors' skies.
    {"SkyNebula", {kSkyNebulaW, kSkyNebulaH, 0, 0, 4}, art::draw_sky_nebula},
    {"SkyPlanet", {220, 220, 110, 110, 1}, art::draw_sky_planet},
    {"SkyGiant", {240, 160, 120, 80, 1}, art::draw_sky_giant},
    {"SkySun", {240, 240, 120, 120, 1}, art::draw_sky_sun},
    {"SkyStation", {220, 220, 110, 110, 1}, art::draw_sky_station},
    {"MetaArrival", {480, 56, 240, 28, 1}, art::draw_meta_arrival},
    {"SectorWindow", {472, 600, 236, 300, 1}, art::draw_sector_window},
    // The guide's pictures take their size and painter from kZoomed.
    {"GuideAccelerate", {}, nullptr},
    {"GuideFire", {}, nullptr},
    {"GuideMeteorito", {}, nullptr},
    {"GuideSaboteador", {}, nullptr},
    {"GuideShootingStar", {}, nullptr},
    {"GuideSabotV2", {}, nullptr},
    {"GuideFugazV2", {}, nullptr},
    {"GuideLifeBar", {}, nullptr},
    {"GuideSpeedBar", {}, nullptr},
    {"GuideEscudoSim", {}, nullptr},
    {"GuideLaserSim", {}, nullptr},
    {"GuideBoostSim", {}, nullptr},
    {"GuideHP", {}, nullptr},
    {"GuideDiamantes", {}, nullptr},
    {"GuidePoster", {}, nullptr},
    {"TabCard", {420, 232, 210, 116, 1}, art::draw_tab_card},
};
// This catches a missing or extra row but not two rows in the wrong order. A new art needs its row
// at the same position as its enumerator, or its neighbours trade names, sizes and painters.
static_assert(std::size(kTable) == static_cast<std::size_t>(Art::Count));

// Gives null for a value outside the table, Art::Count included, since its index equals the number
// of rows. The result points into kTable, so it stays valid for the whole run.
constexpr const Entry* entry(Art art) {
    const auto i = static_cast<std::size_t>(art);
    return i < std::size(kTable) ? &kTable[i] : nullptr;
}

// An art that is another one drawn `zoom` times larger: the painter works in the base art's
// logical pixels, at zoom times the device pixels, so every edge stays one device pixel wide.
// Every zoom times the base size is a whole number of pixels, and only the frames shown are
// made.
struct Zoomed {
    // The base must be a row with its own painter: resolve() looks it up with entry() and doesn't
    // follow a second zoom.
    Art art, base;
    float zoom;
    int frames;  // the base's first frames that the guide shows
};
// Each Guide row of kTable needs a line here. Without one, resolve() falls back to the row's own
// empty info and null painter, and no image is made.
constexpr Zoomed kZoomed[] = {
    {Art::GuideAccelerate, Art::BotonAcelerar3001, 1.5f, 2},
    {Art::GuideFire, Art::BotonDisparo4001, 1.5f, 6},
    {Art::GuideMeteorito, Art::Meteorito, 4, 2},
    {Art::GuideSaboteador, Art::Saboteador, 3, 1},
    {Art::GuideShootingStar, Art::ShootingStar, 3, 1},
    {Art::GuideSabotV2, Art::SabotV2, 3, 1},
    {Art::GuideFugazV2, Art::FugazV2, 3, 1},
    {Art::GuideLifeBar, Art::LifeBar, 1.25f, 3},
    {Art::GuideSpeedBar, Art::SpeedBar, 1.25f, 3},
    {Art::GuideEscudoSim, Art::EscudoSim, 5, 1},
    {Art::GuideLaserSim, Art::LaserSim, 5, 1},
    {Art::GuideBoostSim, Art::BoostSim, 5, 1},
    {Art::GuideHP, Art::HP, 5, 1},
    {Art::GuideDiamantes, Art::Diamantes, 1.5f, 4},
    {Art::GuidePoster, Art::Poster, 3, 2},
};

// What resolve() hands out: everything needed to draw an art, whether it is zoomed or not. For a
// plain art info and drawn are equal and zoom is 1.
struct Resolved {
    const char* name;
    ArtInfo info;   // the size shown
    ArtInfo drawn;  // the size the painter works in
    void (*draw)(art::Canvas&, int);
    float zoom;
};

// A base size times its zoom, a whole number of pixels (checked below).
constexpr float zoomed(int size, float zoom) {
    return static_cast<float>(size) * zoom;
}

// Covers width and height only, because resolve() casts those to int while the origin stays a
// float. For GuideLifeBar, 24 x 168 at 1.25 gives 30 x 210, which passes; a zoom of 1.3 would give
// a width of 31.2 and stop the build.
constexpr bool zooms_are_whole() {
    for (const Zoomed& z : kZoomed) {
        const ArtInfo& b = entry(z.base)->info;
        for (const float v : {zoomed(b.w, z.zoom), zoomed(b.h, z.zoom)})
            if (v != static_cast<float>(static_cast<int>(v))) return false;
    }
    return true;
}
static_assert(zooms_are_whole());

// The name comes from the art's own row, but a zoomed art takes its size and painter from the
// base. GuideShootingStar turns 56 x 18 with origin 48, 9 into 168 x 54 with origin 144, 27, so
// the origin stays on the head.
constexpr std::optional<Resolved> resolve(Art art) {
    const Entry* e = entry(art);
    if (!e) return std::nullopt;
    for (const Zoomed& z : kZoomed) {
        if (z.art != art) continue;
        const Entry* b = entry(z.base);
        ArtInfo shown = b->info;
        shown.w = static_cast<int>(zoomed(shown.w, z.zoom));
        shown.h = static_cast<int>(zoomed(shown.h, z.zoom));
        shown.origin_x *= z.zoom;
        shown.origin_y *= z.zoom;
        // The smaller count wins, so a zoomed art can't ask for frames that its base lacks.
        // GuideLifeBar shows min(4, 3) = 3.
        shown.frames = std::min(shown.frames, z.frames);
        return Resolved{e->name, shown, b->info, b->draw, z.zoom};
    }
    return Resolved{e->name, e->info, e->info, e->draw, 1};
}

constexpr std::array<ArtInfo, std::size(kTable)> every_info() {
    std::array<ArtInfo, std::size(kTable)> all{};
    // Reading the optional without a test is fine because i stays below the row count, so entry()
    // finds a row each time.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = resolve(static_cast<Art>(i))->info;
    return all;
}

}  // namespace

// Indexed by Art like kTable, but with the guide's empty rows already replaced by their enlarged
// sizes.
constexpr std::array<ArtInfo, static_cast<std::size_t>(Art::Count)> kArtInfos = every_info();

const char* art_name(Art art) {
    const auto r = resolve(art);
    return r ? r->name : "?";
}

// Gives an empty Image for a value outside the table, an art without a painter or one with no
// frames. The frame check also keeps the modulo below from dividing by zero.
Image generate_sprite_frame(Art art, int frame, int scale) {
    const auto r = resolve(art);
    if (!r || !r->draw || r->info.frames <= 0) return {};
    const int n = r->info.frames;
    // The canvas has the base's size and the zoom goes into the pixel scale. GuideMeteorito at
    // scale 2 is a 48 x 48 canvas at 2 * 4 = 8, which covers the same 384 pixels as its shown 192
    // at scale 2. Only the caller's scale is clamped to 1..4, so the product may go above 4.
    art::Canvas c(r->drawn.w, r->drawn.h, static_cast<float>(std::clamp(scale, 1, 4)) * r->zoom);
    // In C++ the remainder of a negative number is negative or zero, so n is added before the
    // second modulo. With four frames, -1 becomes 3 and 5 becomes 1.
    r->draw(c, ((frame % n) + n) % n);
    return c.image();
}

// Returns the frames in order, with the index in the vector equal to the frame number, or an empty
// vector when there is nothing to draw.
std::vector<Image> generate_sprite(Art art, int scale) {
    const auto r = resolve(art);
    if (!r || !r->draw) return {};
    std::vector<Image> frames;
    frames.reserve(static_cast<std::size_t>(r->info.frames));
    // The count is the shown one, so GuideSaboteador makes one image although its base has four
    // frames. Each call resolves the art again and starts from a new canvas, so no frame draws
    // over the last.
    for (int f = 0; f < r->info.frames; ++f) frames.push_back(generate_sprite_frame(art, f, scale));
    return frames;
}

}  // namespace velkoran
