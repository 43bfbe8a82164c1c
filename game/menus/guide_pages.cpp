/*
 * Holds the fixed content of the how-to-play guide: a table of pages, each joining a text, the
 * height where that text starts and a view of the pictures that go with it. The picture arrays
 * stand before the table because its entries only point into them; as constants at namespace scope
 * they outlive those views. The table is private to this source, so guide_page() is the way in
 * from outside, and it forces the page number into range before indexing. Nothing here draws or
 * changes at run time, and the offsets mean nothing until the panel's position is added.
 */
#include "game/menus/guide_pages.h"

#include <algorithm>

namespace velkoran {

namespace {

// Text tops: most pages start under the heading; pages without a picture start lower so the
// text sits in the middle of the panel.
constexpr float kTop = -300, kMiddle = -150, kLow = -100;

// Every picture is one of the guide's own arts, made at the size it is shown (scale 1): the
// default looks of the action buttons (skins 3001 and 4001), the hazards, the HUD's bars, the
// pickups and the health pack, the diamond strip and the poster.
constexpr GuideArt kAccelerate[] = {
    {Art::GuideAccelerate, 0, -128, 64, 1, 0, 0.5f},
    {Art::GuideAccelerate, 0, 0, 64, 1, 0, 1},
    {Art::GuideAccelerate, 1, 128, 64, 1, 0, 1},
};
// The values follow GuideArt's order: art, frame, dx, dy, scale, angle, alpha. Frames 0 and 5
// stand 72 to either side of the panel's position, 144 apart; moving one needs the opposite move
// of the other to keep the pair centred.
constexpr GuideArt kFire[] = {
    {Art::GuideFire, 0, -72, 64, 1, 0, 1},
    {Art::GuideFire, 5, 72, 64, 1, 0, 1},
};
// Even a single picture is an array of one, because GuidePage::art is a span over GuideArt.
constexpr GuideArt kMeteorite[] = {{Art::GuideMeteorito, 0, 0, 0, 1, 0, 1}};
constexpr GuideArt kSaboteur[] = {{Art::GuideSaboteador, 0, 0, 24, 1, 0, 1}};
// Angles count counter-clockwise, so -45 turns the art 45 degrees clockwise.
constexpr GuideArt kShootingStar[] = {{Art::GuideShootingStar, 0, 0, 24, 1, -45, 1}};
// The same art as kMeteorite, told apart by frame 1 alone; the other two V2 pages have arts of
// their own and show frame 0.
constexpr GuideArt kMeteoriteV2[] = {{Art::GuideMeteorito, 1, 0, 0, 1, 0, 1}};
constexpr GuideArt kSaboteurV2[] = {{Art::GuideSabotV2, 0, 0, 24, 1, 0, 1}};
// 225 counter-clockwise equals 135 clockwise, a quarter turn further than kShootingStar. Each
// angle belongs to its own art, so the two can't be swapped.
constexpr GuideArt kShootingStarV2[] = {{Art::GuideFugazV2, 0, 0, 24, 1, 225, 1}};
// The HUD's bars stand upright (30 x 210 at the guide's size, origin at the top-left), so the three
// life bars and the three speed bars stand side by side in one row under the text rather than
// in two rows, which would run off the panel.
constexpr GuideArt kBars[] = {
    {Art::GuideLifeBar, 0, -195, -80, 1, 0, 1}, {Art::GuideLifeBar, 1, -135, -80, 1, 0, 1},
    {Art::GuideLifeBar, 2, -75, -80, 1, 0, 1},  {Art::GuideSpeedBar, 0, 45, -80, 1, 0, 1},
    {Art::GuideSpeedBar, 1, 105, -80, 1, 0, 1}, {Art::GuideSpeedBar, 2, 165, -80, 1, 0, 1},
};
// The panel opens 32 below the middle of the room (reading::kPanelY), so a dy of -32 brings the
// origin back to the room's mid-height. The laser and boost pictures use the same offset.
constexpr GuideArt kShield[] = {{Art::GuideEscudoSim, 0, 0, -32, 1, 0, 1}};
constexpr GuideArt kLaser[] = {{Art::GuideLaserSim, 0, 0, -32, 1, 0, 1}};
constexpr GuideArt kBoost[] = {{Art::GuideBoostSim, 0, 0, -32, 1, 0, 1}};
constexpr GuideArt kHealth[] = {{Art::GuideHP, 0, 0, 0, 1, 0, 1}};
// The strip's origin is its top-left corner: these three rows are centred on the panel.
constexpr GuideArt kDiamonds[] = {
    {Art::GuideDiamantes, 1, -120, -128, 1, 0, 1},
    {Art::GuideDiamantes, 2, -120, 0, 1, 0, 1},
    {Art::GuideDiamantes, 3, -120, 128, 1, 0, 1},
};
constexpr GuideArt kPosterArt[] = {{Art::GuidePoster, 1, 0, 0, 1, 0, 1}};

// An entry's place in the table is its page number: MOVEMENT is 0, the bars are 9, SOUND is 19.
// Adding or removing a page means changing kGuidePages too: one entry too many does not compile,
// while one too few compiles and leaves a last page whose text is null. Pages without pictures
// pass {} (an empty span) and start at kMiddle or kLow. The figures in the texts are plain words,
// not read from the game's constants, so a changed rule has to be rewritten here as well.
const GuidePage kPages[kGuidePages] = {
    {"MOVEMENT\n\nYour ship flies up one of three lanes: left, centre and right.\n\nTouch the "
     "right half of the screen to move one lane to the right, the left half to move one lane "
     "to the left. A move always carries on to the next lane.\n\nKeep your finger down to "
     "cross two lanes in one go.\n\nOn a keyboard: the Left and Right arrow keys.",
     kMiddle,
     {}},
    {"ACCELERATION BUTTON\n\nAfter 5 seconds without a hit the button lights up: tap it (or "
     "press Up) to fly twice as fast, tap again to slow down.\n\nFaster means a better time, "
     "but less time to dodge. A hit slows you down and the button goes dark for another 5 "
     "seconds.",
     kTop, kAccelerate},
    {"FIRE BUTTON\n\nThe button fills up over 10 seconds. When it is full, tap it (or press "
     "Space) to fire one shot straight ahead.\n\nA shot breaks the first meteorite in its lane "
     "for 5 points, and what breaks may drop a power-up. Shoot a saboteur's shot to clear it: "
     "when you are hurt it may leave a health pack.",
     kTop, kFire},
    {"OBSTACLES: METEORITE\n\nMeteorites tumble down the lanes in waves. Each one that hits "
     "you costs a life.\n\nFind the free lane and move into it in time, or break the rock with "
     "a shot.",
     kTop, kMeteorite},
    {"OBSTACLES: SABOTEUR\n\nA saboteur craft crosses the top of the screen from left to right."
     "\n\nEach time it passes over the lane you rest in, it fires a shot straight down that "
     "lane. Keep moving, or shoot its shot down.",
     kTop, kSaboteur},
    {"OBSTACLES: SHOOTING STAR\n\nA warning sign blinks on one side of the screen: a shooting "
     "star is coming from there.\n\nIt streaks down across the lanes at great speed. Watch "
     "where it heads and get out of its way.",
     kTop, kShootingStar},
    {"OBSTACLES: METEORITE V2\n\nFrom level 10 on, about half the meteorites are dark ones.\n\n"
     "A shot cannot break a dark meteorite: the shot is lost and the rock flies on. There is "
     "nothing for it but to dodge.",
     kTop, kMeteoriteV2},
    {"OBSTACLES: SABOTEUR V2\n\nThis saboteur fires once, from over the centre lane, whatever "
     "lane you are in.\n\nIts shot follows your ship until it is past the middle of the "
     "screen, then flies straight on: change lane after that and it misses you.",
     kTop, kSaboteurV2},
    {"OBSTACLES: SHOOTING STAR V2\n\nThe large star splits in two high above you."
     "\n\nTwo warning signs show the lanes its pieces will hit.",
     kTop, kShootingStarV2},
    {"LIFE AND SPEED BARS\n\nThe life bar shows the lives left: you start with three, and "
     "every hit takes one. The third hit ends the run.\n\nThe speed bar shows how fast you are "
     "flying: normal, accelerated or boosted.",
     kTop, kBars},
    {"POWER-UPS: SHIELD\n\nA bubble closes around your ship for 5 seconds and breaks every "
     "obstacle that touches it.",
     kTop, kShield},
    {"POWER-UPS: LASER\n\nFor 5 seconds a beam fires up your lane and clears everything in "
     "it, even the dark meteorites that shots cannot break.",
     kTop, kLaser},
    {"POWER-UPS: BOOST\n\nFor 5 seconds you fly at top speed and nothing can hurt you: what "
     "you touch breaks. Then you carry on accelerated.",
     kTop, kBoost},
    {"POWER-UPS: HEALTH PACK\n\nShooting down a saboteur's shot may leave a health pack: "
     "sometimes with two lives left, always with one.\n\nFly into it to win back a life.",
     kTop, kHealth},
    {"DIAMONDS\n\nOne to three diamonds per level: one for finishing in time, two for a fast "
     "run, three for a faster one with all three lives. Your best result stays.",
     kTop, kDiamonds},
    {"LEVEL INFORMATION\n\nBeside every level on the level pages stands a poster. Tap it to "
     "see the times that earn two and three diamonds on that level.\n\nTap the red cross to "
     "close it.",
     kTop, kPosterArt},
    {"MENU\n\nFLIGHT opens the level pages: choose a level there and take off. The arrows turn "
     "the pages.\n\nINVENTORY shows the skins you own, and SHOP sells boxes of new skins.\n\n"
     "Options holds the sound, the credits, this guide and Borrar, which erases all your "
     "progress at once.\n\nEXIT closes the game.",
     kMiddle,
     {}},
    {"SHOP\n\nEvery finished run adds its points to your bank.\n\nIn the shop, spend them on "
     "boxes: a Ship, Blaster or Button box holds a skin of that kind, a Random box a skin of "
     "any kind.\n\nOpen your boxes in the inventory.",
     kMiddle,
     {}},
    {"INVENTORY\n\nThe inventory shows how many boxes of each kind you have: tap one to open "
     "it.\n\nIt also shows every skin. Tap one you own to equip it: your next flight wears it. "
     "Locked skins wait in the boxes.",
     kMiddle,
     {}},
    {"SOUND\n\nOn this screen the note switches the music on and off, and the speaker the "
     "sound effects.\n\nYour choice holds on every screen until you close the game.",
     kLow,
     {}},
};

}  // namespace

// Returns a reference into the static table, so it stays valid for the whole run and callers need
// no copy.
const GuidePage& guide_page(int page) {
    // Out-of-range numbers land on the nearest end: -1 gives page 0 and 20 gives page 19.
    return kPages[std::clamp(page, 0, kGuidePages - 1)];
}

}  // namespace velkoran
