#pragma once
// One function per track, each in its own file beside this one.
#include "assets/music/song.h"

namespace velkoran::music::tracks {

Song msc_menu();
Song msc_nv1();
Song msc_nv2();
Song msc_nv3();
Song msc4();
Song msc5();
Song msc6();
Song msc7();
Song msc8();
Song msc9();
Song msc10();
Song msc11();
Song msc12();

}  // namespace velkoran::music::tracks
