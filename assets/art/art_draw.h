#pragma once
// The painter of each art, one frame at a time, onto a canvas already sized by art_info().
#include "assets/art/draw.h"

namespace velkoran::art {

void draw_pixel(Canvas& c, int frame);
void draw_particle(Canvas& c, int frame);
void draw_star(Canvas& c, int frame);
void draw_signo_advertencia(Canvas& c, int frame);
void draw_meta(Canvas& c, int frame);
void draw_hit_flash(Canvas& c, int frame);
void draw_debris_glow(Canvas& c, int frame);

void draw_ship1001(Canvas& c, int frame);
void draw_saboteador(Canvas& c, int frame);
void draw_sabot_v2(Canvas& c, int frame);

void draw_meteorito(Canvas& c, int frame);
void draw_viruta(Canvas& c, int frame);
void draw_disparo_enemigo(Canvas& c, int frame);
void draw_disparo_enem_v2(Canvas& c, int frame);
// Its origin in kTable is 48, 9 on a 56 x 18 canvas, near the right edge where the head is, so
// moving the painted head means moving that origin too.
void draw_shooting_star(Canvas& c, int frame);
void draw_fugaz_v2(Canvas& c, int frame);
void draw_fugaz_mini(Canvas& c, int frame);

// fight back: button_art.cpp and powerup_art.cpp
void draw_disparo_nave2001(Canvas& c, int frame);
void draw_boton_acelerar3001(Canvas& c, int frame);
// The frame number is the charge: frame 3 lights three of the five segments and frame 5 switches
// to the full look, hence six frames in the table.
void draw_boton_disparo4001(Canvas& c, int frame);
void draw_escudo_sim(Canvas& c, int frame);
void draw_boost_sim(Canvas& c, int frame);
void draw_laser_sim(Canvas& c, int frame);
void draw_hp(Canvas& c, int frame);
void draw_escudo(Canvas& c, int frame);
void draw_boost(Canvas& c, int frame);
void draw_laser(Canvas& c, int frame);
void draw_laser_flare(Canvas& c, int frame);
void draw_icono_escudo(Canvas& c, int frame);
void draw_icono_laser(Canvas& c, int frame);
void draw_icono_boost(Canvas& c, int frame);
void draw_signo_bonus(Canvas& c, int frame);

// The end of a run and the flight HUD.
void draw_boton_p(Canvas& c, int frame);
void draw_pause_panel(Canvas& c, int frame);
void draw_win_panel(Canvas& c, int frame);
void draw_life_bar(Canvas& c, int frame);
void draw_speed_bar(Canvas& c, int frame);
void draw_diamantes(Canvas& c, int frame);
void draw_gem(Canvas& c, int frame);
void draw_medallion(Canvas& c, int frame);
// guidance_art.cpp: the first flight's lesson and the undo card
void draw_lesson_hand(Canvas& c, int frame);
void draw_key_cap(Canvas& c, int frame);
void draw_lesson_ring(Canvas& c, int frame);
void draw_undo_card(Canvas& c, int frame);
void draw_loot_box(Canvas& c, int frame);
void draw_loot_box_open(Canvas& c, int frame);
void draw_box_emblem(Canvas& c, int frame);
void draw_loot_rays(Canvas& c, int frame);
void draw_shop_card(Canvas& c, int frame);
void draw_shop_card_wide(Canvas& c, int frame);
void draw_inventory_card(Canvas& c, int frame);
void draw_slot_back(Canvas& c, int frame);
void draw_slot_locked(Canvas& c, int frame);
void draw_slot_selected(Canvas& c, int frame);
void draw_page_arrow(Canvas& c, int frame);
// menus
void draw_menu_button(Canvas& c, int frame);
void draw_tab_card(Canvas& c, int frame);
void draw_flecha(Canvas& c, int frame);
void draw_boton_x(Canvas& c, int frame);
void draw_poster(Canvas& c, int frame);
void draw_poster_panel(Canvas& c, int frame);
void draw_background_window(Canvas& c, int frame);
void draw_toggle_musica(Canvas& c, int frame);
void draw_toggle_sonido(Canvas& c, int frame);
void draw_boton_info(Canvas& c, int frame);
void draw_boton_htp(Canvas& c, int frame);
void draw_credits_panel(Canvas& c, int frame);
void draw_guide_panel(Canvas& c, int frame);

// Ads
void draw_ad_banner(Canvas& c, int frame);

// The sectors' skies: sky_art.cpp
void draw_sky_nebula(Canvas& c, int frame);
void draw_sky_planet(Canvas& c, int frame);
void draw_sky_giant(Canvas& c, int frame);
void draw_sky_sun(Canvas& c, int frame);
void draw_sky_station(Canvas& c, int frame);
void draw_meta_arrival(Canvas& c, int frame);
void draw_sector_window(Canvas& c, int frame);

}  // namespace velkoran::art
