/*
 * Builds every Song together the first time find_song is called, then answers by a linear scan of
 * that list, while known_tracks keeps a separate list of the names and builds no music.
 */
#include "assets/music/song.h"

#include "assets/music/tracks/tracks.h"

namespace velkoran::music {
namespace {

// Const and static, so the pointers find_song hands out are not moved by a growing vector.
const std::vector<Song>& songs() {
    static const std::vector<Song> all = {
        tracks::msc_menu(), tracks::msc_nv1(), tracks::msc_nv2(), tracks::msc_nv3(), tracks::msc4(),
        tracks::msc5(),     tracks::msc6(),    tracks::msc7(),    tracks::msc8(),    tracks::msc9(),
        tracks::msc10(),    tracks::msc11(),   tracks::msc12(),
    };
    return all;
}

}  // namespace

// Written by hand beside songs(): a new track goes in both, with Song::name matching its entry
// here.
const std::vector<std::string_view>& known_tracks() {
    static const std::vector<std::string_view> names = {
        "msc_menu", "msc_nv1", "msc_nv2", "msc_nv3", "msc4",  "msc5", "msc6",
        "msc7",     "msc8",    "msc9",    "msc10",   "msc11", "msc12"};
    return names;
}

const Song* find_song(std::string_view name) {
    for (const Song& s : songs())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace velkoran::music
