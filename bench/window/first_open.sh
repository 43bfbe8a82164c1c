#!/usr/bin/env bash
# The first opening of every screen and panel, in the window under Xvfb: each scene starts the
# game on the screen before it, taps its way in after AT frames, and the window probe reports
# the longest gap between two pictures over the run (what a player sees as a hitch), and each
# gap over 25 ms with the present it came before (one present a frame: the scene's taps come
# at about present AT). The inventory opens with all 40 skins owned. One line a scene.
#
#   bench/window/first_open.sh [BUILD_DIR] [AT] [SECONDS]   (defaults: build/default 180 6)
set -euo pipefail

build=${1:-build/default}
at=${2:-180}
seconds=${3:-6}
# shellcheck source=bench/window/window_common.sh
. "$(dirname "$0")/window_common.sh"
need_window_programs "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A save that owns every skin and holds boxes and points to spend.
{
    printf '[M]\nMoney=99999\n[Memoria]\nb_random_qty=3\nb_ship_qty=3\n'
    for series in 1 2 3 4; do
        for i in $(seq 1 10); do printf '%d=1\n' $((series * 1000 + i)); done
    done
} >"$work/Memoria.all"

scene() {  # scene NAME START_SCREEN "INPUT LINES" [EXTRA ARGS...]
    local name=$1 start=$2 lines=$3
    shift 3
    local save="$work/save-$name"
    mkdir -p "$save"
    cp "$work/Memoria.all" "$save/Memoria"
    # Frame numbers: "@" is AT, "+N" is AT + N.
    printf '%b' "$lines" | awk -v at="$at" '{
        if ($1 == "@") $1 = at; else if (substr($1, 1, 1) == "+") $1 = at + substr($1, 2)
        print }' >"$work/$name.in"
    local result
    result=$(PROBE_GAPS=1 under_xvfb "$probe" "$seconds" "$game" --screen "$start" \
        --input "$work/$name.in" --save-dir "$save" "$@" 2>"$work/$name.gaps")
    echo "scene=$name at=$at $(printf '%s\n' "$result" | tr ' ' '\n' |
        grep -E "^(first_frame_ms|gaps_over_25ms|max_gap_ms)=" | tr '\n' ' ')" \
        "$(awk '$1 == "gap" && $3 > 25 { printf "gap=%s@present%s ", $3, $2 }' "$work/$name.gaps")"
}

scene level_pages menu '@ tap 240 320\n'
scene level_page_2 niveles '@ tap 424 768\n'
scene poster niveles '@ tap 258 176\n'
scene options menu '@ tap 240 608\n'
scene credits opciones '@ tap 160 576\n+60 press e\n+61 release e\n'
guide='@ tap 320 576\n'
for p in $(seq 1 19); do guide+="+$((p * 20)) press e\n+$((p * 20 + 1)) release e\n"; done
scene guide_all_pages opciones "$guide"
scene shop menu '@ tap 240 512\n'
scene inventory_40_skins menu '@ tap 240 416\n+60 tap 360 684\n'
scene opening inventario1 '@ tap 120 128\n+60 tap 240 530\n+80 tap 240 530\n+100 tap 240 530\n+120 tap 240 530\n'
scene flight_sector_1 niveles '@ tap 118 176\n'
scene flight_sector_4 niveles4 '@ tap 118 176\n'
scene pause_panel menu '@ tap 240 320\n+30 tap 118 176\n+90 press escape\n+91 release escape\n'
