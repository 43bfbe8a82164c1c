#!/usr/bin/env bash
# Runs a bench on a loaded machine: COMMAND runs while N busy loops spin on CORES (a list as
# taskset takes it), so "loaded to twice its cores" is the same load on any machine, not
# whatever else happens to be running. Pin the bench itself to the same cores.
#
#   bench/window/load.sh N CORES COMMAND...
#   e.g. taskset -c 2-4 bench/window/load.sh 6 2-4 bench/window/startup.sh build/default 3 20 60
set -euo pipefail

[ $# -ge 3 ] || { echo "usage: $0 N CORES COMMAND..." >&2; exit 2; }
n=$1 cores=$2
shift 2
spinners=()
stop() { [ ${#spinners[@]} -eq 0 ] || kill "${spinners[@]}" 2>/dev/null || true; }
trap stop EXIT
for ((i = 0; i < n; i++)); do
    taskset -c "$cores" sh -c 'while :; do :; done' &
    spinners+=($!)
done
echo "load: $n busy loops on cores $cores" >&2
"$@"
