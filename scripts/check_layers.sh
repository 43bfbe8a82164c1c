#!/usr/bin/env bash
# The layers point down only: app -> game -> core -> platform -> assets. Every include of the
# program's own code names a layer at or below the including file's; one that runs up fails.
# Usage: check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
layers=()
for layer in app game core platform assets; do [ -d "$layer" ] && layers+=("$layer"); done
grep -rnH --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    "${layers[@]}" | awk '
    BEGIN { rank["assets"] = 0; rank["platform"] = 1; rank["core"] = 2; rank["game"] = 3
            rank["app"] = 4 }
    {
        # file:line:#include "target"
        split($0, at, ":"); file = at[1]; line = at[2]
        target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
        split(file, f, "/"); split(target, t, "/")
        if (!(t[1] in rank) || index(target, "/") == 0) next  # third-party, or beside the file
        if (rank[t[1]] > rank[f[1]]) {
            printf "%s:%s: includes %s, a layer above %s\n", file, line, target, f[1]
            bad++
        }
    }
    END {
        if (bad) { printf "%d includes run up a layer (app -> game -> core -> platform -> assets)\n", bad; exit 1 }
        print "layers: every include points down"
    }'
