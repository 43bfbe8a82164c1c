# Sourced by the window benchmarks (first_open.sh, peers.sh, startup.sh): the two programs they
# need and how each run gets a display of its own.

# need_window_programs BUILD_DIR: sets $probe (the window probe) and $game (the program) of that
# build; stops, saying what is missing, without either of them or xvfb-run.
need_window_programs() {
    probe=$1/bench/velkoran_window_probe
    game=$1/velkoran
    local f
    for f in "$probe" "$game"; do
        [ -x "$f" ] || { echo "missing $f: build the default preset first" >&2; exit 1; }
    done
    command -v xvfb-run >/dev/null || { echo "xvfb-run missing (Debian package xvfb)" >&2; exit 1; }
}

# under_xvfb COMMAND...: runs the command on a fresh Xvfb display (a free number, 800x1000 at
# 24 bits), with SDL's sound on its dummy driver. Variables set before the call reach it.
under_xvfb() {
    SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 800x1000x24' "$@"
}
