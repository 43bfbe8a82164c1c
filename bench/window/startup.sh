#!/usr/bin/env bash
# Start-up and steady play of the desktop window under Xvfb, seen from outside: time to the
# window's first map and to its first picture, resident memory and CPU over SECONDS of play,
# and frame gaps over 25 ms. Each renderer is run RUNS times; the median of each figure is
# printed.
#
#   bench/window/startup.sh [BUILD_DIR] [RUNS] [SECONDS]      (defaults: build/default 5 20)
set -euo pipefail

build=${1:-build/default}
runs=${2:-5}
seconds=${3:-20}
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

for renderer in auto software gpu; do
    results=()
    for ((i = 0; i < runs; i++)); do
        results+=("$(SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 800x1000x24' \
            "$probe" "$seconds" "$game" --level 3 --invincible --renderer "$renderer" \
            --save-dir "$save" 2>/dev/null)")
    done
    line="renderer=$renderer runs=$runs"
    for key in map_ms first_frame_ms maps rss_mib cpu_pct fps_seen gaps_over_25ms max_gap_ms; do
        value=$(printf '%s\n' "${results[@]}" | tr ' ' '\n' | sed -n "s/^$key=//p" | median)
        line+=" $key=$value"
    done
    echo "$line"
done
