#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time from its checked-in seed corpus, several at
# once (FUZZ_JOBS, default half the processors). Fails on any crash, leak, sanitizer report or timeout.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${FUZZ_JOBS:-$(( ($(nproc) + 1) / 2 ))}
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "run-fuzz: no fuzz targets in $build/fuzz" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_one() {
  local t=$1 name seeds
  name=$(basename "$t")
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$work/$name"
  local args=("$work/$name")
  [ -d "$seeds" ] && args+=("$seeds")
  if (cd "$work" && "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "${args[@]}" > "$work/$name.log" 2>&1); then
    echo "== $name: $(grep -E '^stat::number_of_executed_units' "$work/$name.log" || echo 'no stats')"
  else
    tail -n 60 "$work/$name.log"
    echo "run-fuzz: $name failed" >&2
    touch "$work/failed"
  fi
}

running=0
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
[ ! -e "$work/failed" ] || exit 1
echo "run-fuzz: ${#targets[@]} targets passed"
