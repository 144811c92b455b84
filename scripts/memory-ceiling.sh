#!/usr/bin/env bash
# Every command of vapra-cli under a 1 GiB address-space limit (ulimit -v) with hostile inputs: each must end
# within its time with the expected exit code and a short, clear message on stderr; never a crash, a hang or
# an out-of-memory abort. Not for sanitizer builds: their shadow memory alone exceeds the limit.
# usage: memory-ceiling.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)
cli="$build/src/cli/vapra-cli"
limit_kb=1048576 # 1 GiB
seconds=${MEMORY_CEILING_SECONDS:-180}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# check NAME CODES REGEX STDIN OUT_LINES ARGS...: runs vapra-cli ARGS under the limit with STDIN; the exit
# code must be one of CODES ("2" or "2|3"), stderr must match the extended REGEX (empty: anything) in at
# most 13 lines, and when OUT_LINES is not "-" stdout must hold that many lines.
check() {
  local name=$1 codes=$2 regex=$3 input=$4 lines=$5
  shift 5
  local code count=-
  if [ "$lines" = - ]; then
    (ulimit -v "$limit_kb" && exec timeout -k 5 "$seconds" "$cli" "$@") <"$input" >"$work/out" 2>"$work/err"
    code=$?
  else
    # The output may be larger than the limit: it is counted, not kept.
    count=$( (ulimit -v "$limit_kb" && exec timeout -k 5 "$seconds" "$cli" "$@") <"$input" 2>"$work/err" | wc -l)
    code=${PIPESTATUS[0]}
  fi
  local why=""
  if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
    why="did not end within $seconds s"
  elif ! [[ "|$codes|" == *"|$code|"* ]]; then
    why="exit code $code, expected $codes"
  elif [ -n "$regex" ] && ! grep -Eq -- "$regex" "$work/err"; then
    why="stderr does not match /$regex/"
  elif [ "$(wc -l <"$work/err")" -gt 13 ]; then
    why="$(wc -l <"$work/err") lines on stderr"
  elif [ "$lines" != - ] && [ "$count" != "$lines" ]; then
    why="$count lines of output, expected $lines"
  fi
  if [ -n "$why" ]; then
    echo "FAIL $name: $why"
    head -c 600 "$work/err" | sed 's/^/  stderr: /'
    failed=1
  else
    echo "ok   $name ($(head -n 1 "$work/err" | cut -c1-100))"
  fi
}

none=/dev/null
mkfifo "$work/fifo.sqx" "$work/fifo.csv"
mkdir "$work/folder.sqx"
truncate -s 5G "$work/huge.sqx"
head -c 4000000 /dev/urandom >"$work/random.sqx"
python3 -c "import sys; sys.stdout.write('<a>' * 1300000)" >"$work/deep.sqx"
{ echo model; head -c 60000000 /dev/zero | tr '\0' x; echo; } >"$work/field.csv"
head -c 250000000 /dev/urandom >"$work/random.csv"
python3 -c "
import sys
w = sys.stdout.write
for i in range(1000001): w('C%d,,P%d,1,2,3,4\n' % (i % 200, i))" >"$work/places.csv"

check "rate a FIFO" 2 "not a regular file \(a FIFO\)" $none - rate "$work/fifo.sqx"
check "rate a folder" 2 "not a regular file \(a folder\)" $none - rate "$work/folder.sqx"
check "rate a device" 2 "not a regular file \(a character device\)" $none - rate /dev/zero
check "rate a 5 GB file" 2 "above the 4 MiB limit" $none - rate "$work/huge.sqx"
check "rate random bytes" 2 "^vapra-cli rate: " $none - rate "$work/random.sqx"
check "rate a million nested elements" 2 "^vapra-cli rate: " $none - rate "$work/deep.sqx"
check "rate --factors-file a FIFO" 2 "not a regular file \(a FIFO\)" $none - rate --factors-file "$work/fifo.sqx"
check "calibrate --factors-file a FIFO" "2|3" "not a regular file \(a FIFO\)" $none - calibrate --duty 50 \
  --factors-file "$work/fifo.sqx"

check "batch endless standard input" 2 "standard input holds more than 64 MiB" /dev/zero - batch -
check "batch a 60 MB field" 3 "" $none 2 batch "$work/field.csv"
check "batch a FIFO" 2 "not a regular file \(a FIFO\)" $none - batch "$work/fifo.csv"
check "batch a device" 2 "not a regular file \(a character device\)" $none - batch /dev/zero

# 2.5 million JSON rows, some 1.4 GB: more than the limit if they were held to be sorted.
check "sweep --sort of 2.5 million rows" 0 "" $none 2481570 sweep --json --sort -duty --rows 1..10 \
  --fins 6..14:1 --velocity 2..3:0.01 --height 0.3..1.2:0.01 --length 1..2:0.5
check "sweep on 1024 threads" 2 "cannot start thread" $none - sweep --rows 1..10 --fins 6..14:1 \
  --velocity 2..3:0.01 --jobs 1024
check "sweep of 1e13 combinations" 2 "combinations" $none - sweep --height 0.1..10:0.00001 \
  --length 0.1..50:0.0001 --velocity 1..1000

check "locations build 250 MB of random bytes" 2 "more lines with errors" $none - locations build \
  "$work/random.csv" "$work/db"
check "locations build a million and one places" 2 "more than 1000000 places" $none - locations build \
  "$work/places.csv" "$work/db"
check "locations build a FIFO" 2 "not a regular file \(a FIFO\)|FIFO" $none - locations build "$work/fifo.csv" \
  "$work/db"

mkdir "$work/fifo-db" "$work/huge-db"
mkfifo "$work/fifo-db/Regions.idx"
echo "[+All]" >"$work/huge-db/Regions.idx"
truncate -s 3G "$work/huge-db/+All.wdb"
check "locations find on a FIFO index" 2 "not a regular file \(a FIFO\)" $none - locations find x --dir \
  "$work/fifo-db"
check "locations find in a 3 GB record file" 2 "above the" $none - locations find x --dir "$work/huge-db"

check "altitude at 1e308 m" "2|3" "" $none - altitude --z 1e308
check "psychro at 1e308" "2|3" "" $none - psychro --pair 0 --p 101.325 --a 1e308 --b 1e308
check "psychro at 1e-300 kPa" "2|3" "" $none - psychro --pair 3 --p 1e-300 --a 25 --b 50
check "steam at 1e308 °C" 2 "no steam state" $none - steam --t 1e308
check "steam at 1e-320 bar" 2 "no steam state" $none - steam --p 1e-320
check "units 1e308 °C in °F" 2 "out of range" $none - units --convert 1e308 --type Temperature --from °C --to °F
check "units a 100 kB type name" 2 "unknown quantity type" $none - units --convert 1 \
  --type "$(head -c 100000 /dev/zero | tr '\0' x)" --from a --to b

exit $failed
