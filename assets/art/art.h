#pragma once
// The game's art catalogue. Every picture is drawn in code; nothing is loaded from disk.
// Game logic needs only art_info() (size, origin, frame count), which costs nothing;
// the pixels are made on demand by generate_sprite(), at any whole-number scale so a
// high-DPI window gets crisp art rather than a blown-up low-resolution copy.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/image.h"

namespace velkoran {

enum class Art : std::uint16_t {
    None = 0,
    Pixel,             // 1x1 white, tinted for rectangles and bars
    Particle,          // soft round dot, white, tinted by the particle system
    Star,              // background star, 2 frames
    Ship1001,          // the default ship skin, animated engine flame
    Meteorito,         // frame 0 plain rock, frame 1 the dark v2 rock
    Viruta,            // debris chip
    Saboteador,        // UFO, animated lights
    SabotV2,           // second UFO kind, animated, a different hull
    DisparoEnemigo,    // straight enemy projectile, falls down (drawn pointing down)
    DisparoEnemV2,     // tracking enemy projectile, drawn pointing right (angle 0)
    ShootingStar,      // small shooting star efd/efi, pointing right
    FugazV2,           // large splitting star, pointing right
    FugazMini,         // fragment of the large star, pointing right
    SignoAdvertencia,  // warning sign, 2 frames (blink)
    Meta,              // finish line band across the field
    // --- fight back: the player's shot, the action buttons, pickups and power-ups ---
    DisparoNave2001,    // the shot of skin 2001, pointing up, 3 frames shimmer (18 x 46)
    BotonAcelerar3001,  // accelerate button of skin 3001: frame 0 unlit, 1 lit
    BotonDisparo4001,   // fire button of skin 4001: frames 0-5 the charge steps, 5 full
    EscudoSim,          // shield pickup, 4 frames (a glint turning round the orb)
    BoostSim,           // boost pickup, 4 frames
    LaserSim,           // laser pickup, 4 frames
    HP,                 // health pack, 2 frames pulse
    Escudo,             // the shield bubble round the ship, 4 frames
    Boost,              // the boost flare round the ship, 4 frames
    Laser,              // a slice of the laser beam, stretched up the lane, 4 frames
    LaserFlare,         // the flare on the laser's emitter, 4 frames
    IconoEscudo,        // shield icon
    IconoLaser,         // laser icon
    IconoBoost,         // boost icon
    SignoBonus,         // the bonus sign's plate, origin at the middle of its bottom edge
    // Economy: the shop, the inventory and the loot-box opening.
    LootBox,      // the closed box, 12 frames: 0-7 breathing light, 8-9 a thump, 10-11 a bigger one
    LootBoxOpen,  // the opened box, light pouring out
    BoxEmblem,    // the kind on the box's front: 0 Random, 1 Ship, 2 Blaster, 3 Button, 4 free
    LootRays,     // the reward's sunburst
    ShopCard,     // a shop tile's panel
    ShopCardWide,   // the free box's wider panel
    InventoryCard,  // an inventory tile's panel
    SlotBack,       // an owned skin's slot
    SlotLocked,     // a locked slot, 2 frames (1 is the one shown)
    SlotSelected,   // the selection frame, 2 frames (1 is the one shown)
    PageArrow,      // 0 points left, 1 right
    // Skins: the looks the shop's boxes unlock (index 1 of each series is the default look).
    Ship1002,  // ships, 4 frames of engine flame
    Ship1003,
    Ship1004,
    Ship1005,
    Ship1006,
    Ship1007,
    Ship1008,
    Ship1009,
    Ship1010,
    DisparoNave2002,  // shots, 4 frames
    DisparoNave2003,
    DisparoNave2004,
    DisparoNave2005,
    DisparoNave2006,
    DisparoNave2007,
    DisparoNave2008,
    DisparoNave2009,
    DisparoNave2010,
    BotonAcelerar3002,  // accelerate buttons, frame 0 unlit, 1 lit
    BotonAcelerar3003,
    BotonAcelerar3004,
    BotonAcelerar3005,
    BotonAcelerar3006,
    BotonAcelerar3007,
    BotonAcelerar3008,
    BotonAcelerar3009,
    BotonAcelerar3010,
    BotonDisparo4002,  // fire buttons, frames 0 empty to 5 full
    BotonDisparo4003,
    BotonDisparo4004,
    BotonDisparo4005,
    BotonDisparo4006,
    BotonDisparo4007,
    BotonDisparo4008,
    BotonDisparo4009,
    BotonDisparo4010,
    // The end of a run and the flight HUD.
    // Flight buttons: 0 pause, 1 resume, 2 level list, 3 restart, 4 next level. The origin is
    // on the left edge, so a button parked at the screen's width is wholly off-screen.
    BotonP,
    PausePanel,  // the pause menu's panel
    WinPanel,    // the end panel of a finished run
    LifeBar,     // frames 0-3: three lives ... none
    SpeedBar,    // frames 0-3: speed 15, 10, 5 or less, stopped
    Diamantes,   // the diamond strip, frames 0-3: no diamond ... three
    Gem,         // one gem of the strip, origin at its middle: 0 empty, 1 won
    Medallion,   // the end panel's oval plate that holds the run's three gems
    // The first flight's lesson, and the card that offers to undo an erase.
    LessonHand,  // a hand pressing, origin at the fingertip: 0 the left hand, 1 the right
    KeyCap,      // a key, origin at its middle: its arrow 0 left, 1 right, 2 up
    LessonRing,  // a thin ring of light, origin at its middle, tinted and swelled as drawn
    UndoCard,    // the erase's card, origin at the middle: 0 with the "Undo" pill, 1 without
    // --- menus: buttons, arrows, posters, options, reading panels ---
    MenuButton,        // boton_menu: 0 plain, 1 lit, 2 the red of Back, EXIT and page labels
    Flecha,            // page arrow pointing right; the left arrow draws it mirrored
    BotonX,            // close button of the panels
    Poster,            // level poster `in`, 2 frames (the gem sparkles)
    PosterPanel,       // in2, one frame per poster position 1 to 5
    BackgroundWindow,  // the panel behind a screen's buttons, drawn at half opacity
    ToggleMusica,      // music toggle: 0 on, 1 muted
    ToggleSonido,      // sound-effects toggle: 0 on, 1 muted
    BotonInfo,         // opens the credits
    BotonHtp,          // opens the how-to-play guide
    CreditsPanel,      // car1, the credits' reading panel
    GuidePanel,        // car21, the guide's reading panel
    // Ads: the house banner.
    AdBanner,  // 320 x 50, origin top left: the panel the house banner's message sits on
    // How a hit looks (drawing only: what was hit keeps its own art and box).
    HitFlash,    // the burst of light over the ship as it is hit, white hot at the middle
    DebrisGlow,  // a chip of debris as it is drawn: the chip, hot and glowing
    // The sectors' skies, beneath the flight's stars.
    SkyNebula,     // frames 0-3: the nebula of sector I to IV, a quarter size, laid 4x
    SkyPlanet,     // sector I: the home world
    SkyGiant,      // sector II: a ringed giant
    SkySun,        // sector III: a red sun
    SkyStation,    // sector IV: the station at the journey's end
    MetaArrival,   // the finish line of sector IV: the station's docking gate
    SectorWindow,  // the level pages' panel in greys, tinted with the sector's colours
    // The guide's pictures: the same painters at the size the guide shows them, so they are
    // drawn at that size, never blown up (each as its own art, times the factor in its name's
    // entry of the table).
    GuideAccelerate,
    GuideFire,
    GuideMeteorito,
    GuideSaboteador,
    GuideShootingStar,
    GuideSabotV2,
    GuideFugazV2,
    GuideLifeBar,
    GuideSpeedBar,
    GuideEscudoSim,
    GuideLaserSim,
    GuideBoostSim,
    GuideHP,
    GuideDiamantes,
    GuidePoster,
    // The web page's card while another tab of the game plays: the menu's glass, card-sized.
    TabCard,
    Count
};

struct ArtInfo {
    int w = 0, h = 0;                  // logical size in screen pixels at scale 1
    float origin_x = 0, origin_y = 0;  // the point placed at the entity's x, y
    int frames = 1;
};

// Size, origin and frame count of every art, by Art: worked out by the compiler.
extern const std::array<ArtInfo, static_cast<std::size_t>(Art::Count)> kArtInfos;

// Size, origin and frame count of an art, without generating it. Asked for every entity
// several times a frame (motion, boxes, drawing), so it is a look-up in place.
inline const ArtInfo& art_info(Art art) {
    static constexpr ArtInfo kNone{0, 0, 0, 0, 0};
    const auto i = static_cast<std::size_t>(art);
    if (i >= kArtInfos.size()) return kNone;
    return kArtInfos[i];
}

// The frames of an art at `scale` device pixels per logical pixel (1 to 4).
// Each image is art_info().w * scale by art_info().h * scale. Pure: same input, same pixels.
std::vector<Image> generate_sprite(Art art, int scale);
// One of those frames (taken modulo the frame count; empty for an art with no pixels), for a
// backend that makes each frame when it is first drawn.
Image generate_sprite_frame(Art art, int frame, int scale);

const char* art_name(Art art);

}  // namespace velkoran
