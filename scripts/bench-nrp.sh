#!/usr/bin/env bash
# The auto-fill engine on the staff-scheduling benchmark's instances 1 to 8: a Release build of
# vkt-nrp solves each for SECONDS (60) with 2 threads and seed 1, one instance at a time, and a
# Markdown table gives the penalty reached, the times of the first roster without hard
# violations and of the final one, and the peak memory, beside the published value.
# usage: scripts/bench-nrp.sh DATA_DIR [BUILD_DIR]
#   DATA_DIR holds Instance1.txt to Instance8.txt and the README.md with the published values;
#   BUILD_DIR (build-nrp-bench) is configured as a Release build unless it already exists.
set -euo pipefail
cd "$(dirname "$0")/.."

data=${1:?usage: scripts/bench-nrp.sh DATA_DIR [BUILD_DIR]}
build=${2:-build-nrp-bench}
seconds=${SECONDS_PER_INSTANCE:-60}
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVKT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target vkt-nrp >/dev/null
nrp="$build/tools/vkt-nrp/vkt-nrp"

work=$(mktemp -d /tmp/vkt-bench-nrp.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The README's table row of an instance: "| 8 | 28 | 30 | 4 | about 1300 (best known; ...) |".
published() {
  awk -F'|' -v n="$1" '$2 + 0 == n && $3 ~ /[0-9]/ { v = $6; sub(/ *\(.*/, "", v);
    gsub(/^ +| +$/, "", v); print v; exit }' "$data/README.md"
}

value() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }

echo "| Instance | Published | Penalty | Hard | First feasible (s) | Final at (s) | Peak memory (MB) |"
echo "|---|---|---|---|---|---|---|"
for instance in 1 2 3 4 5 6 7 8; do
  out="$work/out$instance" rss="$work/rss$instance"
  /usr/bin/time -f '%M' -o "$rss" "$nrp" "$data/Instance$instance.txt" --solve \
    --seconds "$seconds" --threads 2 --seed 1 >"$out" 2>/dev/null || true
  printf '| %s | %s | %s | %s | %.2f | %.1f | %d |\n' "$instance" "$(published "$instance")" \
    "$(value penalty "$out")" "$(value hard "$out")" "$(value first-feasible "$out")" \
    "$(value final-at "$out")" "$(( $(tail -1 "$rss") / 1024 ))"
done
