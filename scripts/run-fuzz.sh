#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time from its checked-in seed corpus.
# Fails on the first crash, leak, sanitizer report or timeout.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "run-fuzz: no fuzz targets in $build/fuzz" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$work/$name"
  args=("$work/$name")
  [ -d "$seeds" ] && args+=("$seeds")
  echo "== $name for ${seconds}s"
  (cd "$work" && "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "${args[@]}" > "$work/$name.log" 2>&1) || { tail -n 60 "$work/$name.log"; echo "run-fuzz: $name failed" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units' "$work/$name.log" || true
done
