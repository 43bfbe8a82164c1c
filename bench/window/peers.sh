#!/usr/bin/env bash
# Our window beside two peer arcade games from Debian (chromium-bsu, supertux2), each under the
# same probe in the same conditions, one after the other: time to the first picture, resident
# memory at the end, CPU of the whole process and its main thread, and the gaps between
# presents over 20 and 25 ms over SECONDS. The load average is printed at each start and end.
# The peers are Debian packages: apt-get install chromium-bsu supertux.
#
#   bench/window/peers.sh [BUILD_DIR] [SECONDS] [CORES]   (defaults: build/default 60 2-4)
set -euo pipefail

build=${1:-build/default}
seconds=${2:-60}
cores=${3:-2-4}
# shellcheck source=bench/window/window_common.sh
. "$(dirname "$0")/window_common.sh"
need_window_programs "$build"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

run() {  # run NAME PROGRAM ARGS...
    local name=$1 load
    shift
    load=$(cut -d' ' -f1 /proc/loadavg)
    local result
    result=$(HOME=$home PROBE_FIRST_WAIT_S=60 under_xvfb taskset -c "$cores" "$probe" \
        "$seconds" "$@" 2>/dev/null || true)
    echo "scene=$name load=$load $result load_end=$(cut -d' ' -f1 /proc/loadavg)"
}

run velkoran_menu "$game" --save-dir "$home"
run velkoran_level20 "$game" --screen n1 --level 20 --invincible --save-dir "$home"
for peer in chromium-bsu supertux2; do
    if [ -x "/usr/games/$peer" ]; then
        run "$peer" "/usr/games/$peer"
    else
        echo "scene=$peer missing (apt-get install ${peer%2})"
    fi
done
