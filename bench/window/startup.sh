#!/usr/bin/env bash
# Start-up and steady play of the desktop window under Xvfb, seen from outside: time to the
# window's first map, to its first picture and from there to the second, resident memory, CPU
# over SECONDS of play (the whole process, and its main thread alone), and gaps between
# presents over 20 and 25 ms. Each renderer is run RUNS times; the median of each figure is
# printed. Then two scenes with the renderer the game picks: the idle menu (the game's first
# screen) and the busiest level (20): the same figures over SECONDS, and the gaps over
# GAP_SECONDS. probe_cpu_pct is what the probe itself cost.
#
#   bench/window/startup.sh [BUILD_DIR] [RUNS] [SECONDS] [GAP_SECONDS]
#                                               (defaults: build/default 5 20 60)
#   SCENES_ONLY=1 bench/window/startup.sh ...   (the two scenes alone)
set -euo pipefail

build=${1:-build/default}
runs=${2:-5}
seconds=${3:-20}
gap_seconds=${4:-60}
probe=$build/bench/velkoran_window_probe
game=$build/velkoran
for f in "$probe" "$game"; do
    [ -x "$f" ] || { echo "missing $f: build the default preset first" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "xvfb-run missing (Debian package xvfb)" >&2; exit 1; }

save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

median() {  # the median of the numbers on stdin
    sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

probe_runs() {  # probe_runs RUNS SECONDS ARGS...: one line of figures per run
    local n=$1 secs=$2
    shift 2
    for ((i = 0; i < n; i++)); do
        SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 800x1000x24' \
            "$probe" "$secs" "$game" "$@" --save-dir "$save" 2>/dev/null
    done
}

medians() {  # medians LABEL KEYS... < lines of key=value figures
    local label=$1
    shift
    local lines
    lines=$(cat)
    for key in "$@"; do
        label+=" $key=$(printf '%s\n' "$lines" | tr ' ' '\n' | sed -n "s/^$key=//p" | median)"
    done
    echo "$label"
}

for renderer in auto software gpu; do
    [ -n "${SCENES_ONLY:-}" ] && break
    results=()
    for ((i = 0; i < runs; i++)); do
        results+=("$(SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 800x1000x24' \
            "$probe" "$seconds" "$game" --level 3 --invincible --renderer "$renderer" \
            --save-dir "$save" 2>/dev/null)")
    done
    line="renderer=$renderer runs=$runs"
    for key in map_ms first_frame_ms second_frame_ms maps rss_mib cpu_pct cpu_main_pct \
        probe_cpu_pct fps_seen gaps_over_20ms gaps_over_25ms max_gap_ms; do
        value=$(printf '%s\n' "${results[@]}" | tr ' ' '\n' | sed -n "s/^$key=//p" | median)
        line+=" $key=$value"
    done
    echo "$line"
done

# The idle menu and the busiest level, with the renderer the game picks by itself.
for scene in "menu|" "level20|--screen n1 --level 20 --invincible"; do
    name=${scene%%|*}
    read -r -a args <<<"${scene#*|}"
    probe_runs "$runs" "$seconds" "${args[@]}" |
        medians "scene=$name runs=$runs seconds=$seconds" first_frame_ms second_frame_ms \
            rss_mib cpu_pct cpu_main_pct probe_cpu_pct fps_seen
    probe_runs 1 "$gap_seconds" "${args[@]}" |
        medians "scene=$name seconds=$gap_seconds" gaps_over_20ms gaps_over_25ms max_gap_ms \
            cpu_pct cpu_main_pct fps_seen
done
