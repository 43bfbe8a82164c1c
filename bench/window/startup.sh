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
# shellcheck source=bench/window/window_common.sh
. "$(dirname "$0")/window_common.sh"
need_window_programs "$build"

save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

median() {  # the median of the numbers on stdin
    sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

probe_runs() {  # probe_runs RUNS SECONDS ARGS...: one line of figures per run
    local n=$1 secs=$2
    shift 2
    for ((i = 0; i < n; i++)); do
        under_xvfb "$probe" "$secs" "$game" "$@" --save-dir "$save" 2>/dev/null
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
    probe_runs "$runs" "$seconds" --level 3 --invincible --renderer "$renderer" |
        medians "renderer=$renderer runs=$runs" map_ms first_frame_ms second_frame_ms maps \
            rss_mib cpu_pct cpu_main_pct probe_cpu_pct fps_seen gaps_over_20ms gaps_over_25ms \
            max_gap_ms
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
