#!/usr/bin/env bash
# Where the desktop program's memory goes in one scene: the game runs in the window under Xvfb
# for SECONDS, then its resident memory is read from /proc/PID/smaps and summed by kind: the
# main heap, the other anonymous maps (worker malloc arenas, large buffers, thread stacks),
# shared memory (the window's picture handed to the X server), and files (the program and its
# libraries). One line a scene.
#
#   bench/window/memory.sh [BUILD_DIR] [SECONDS] [DISPLAY_NUMBER]   (defaults: build/default 120 91)
#   SCENES="menu|;level20|--screen n1 --level 20 --invincible" bench/window/memory.sh ...
set -euo pipefail

build=${1:-build/default}
seconds=${2:-120}
display=${3:-91}
game=$build/velkoran
[ -x "$game" ] || { echo "missing $game: build the default preset first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb missing (Debian package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
Xvfb ":$display" -screen 0 800x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

IFS=';' read -r -a scenes <<<"${SCENES:-menu|;level20|--screen n1 --level 20 --invincible}"
for scene in "${scenes[@]}"; do
    name=${scene%%|*}
    read -r -a args <<<"${scene#*|}"
    mkdir -p "$work/$name"
    DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$game" "${args[@]}" --save-dir "$work/$name" \
        >/dev/null 2>&1 &
    pid=$!
    sleep "$seconds"
    threads=$(ls "/proc/$pid/task" | wc -l)
    awk -v name="$name" -v threads="$threads" '
        /^[0-9a-f]+-[0-9a-f]+ / { path = $6; shm = ($0 ~ /SYSV|shm|memfd/) }
        /^Rss:/ {
            kib = $2
            if (path == "[heap]") heap += kib
            else if (shm) shared += kib
            else if (path == "" || path ~ /^\[(stack|anon)/) anon += kib
            else if (path ~ /^\[/) other += kib
            else files += kib
            total += kib
        }
        END {
            printf "scene=%s rss_mib=%.1f heap_mib=%.1f anon_mib=%.1f shm_mib=%.1f files_mib=%.1f other_mib=%.1f threads=%d\n",
                name, total / 1024, heap / 1024, anon / 1024, shared / 1024, files / 1024, other / 1024, threads
        }' "/proc/$pid/smaps"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
