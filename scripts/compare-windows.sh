#!/usr/bin/env bash
# Runs the same ostrakon-cli commands with the Linux build (build/) and the
# Windows build under Wine (build-win/) and compares what they print and the
# files they write, byte for byte.
#   scripts/compare-windows.sh [SCENE ...]   more scenes to compare the index of
# Needs both builds (scripts/setup.sh test, scripts/setup.sh windows). The
# benchmark scenes are compared too when `build/bench index` and
# `build/bench cli_index` have written them; the index of the 32 MB one is
# timed with both builds (best of 3).
set -euo pipefail
cd "$(dirname "$0")/.."

LINUX=build/ostrakon-cli
WINDOWS=build-win/ostrakon-cli.exe
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
for f in "$LINUX" "$WINDOWS"; do
  [[ -x $f || -f $f ]] || { echo "missing $f: build it first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The same arguments to both builds; their output and exit status must match.
both() {
  local lin win
  lin=$("$LINUX" "$@" 2>&1; echo "exit $?")
  win=$(wine "$WINDOWS" "$@" 2>&1; echo "exit $?")
  if [[ "$lin" != "$win" ]]; then
    echo "DIFFERENT output: $*"
    diff <(echo "$lin") <(echo "$win") | head -20 || true
    failures=$((failures + 1))
    return
  fi
  echo "same output: $*"
}

# The scenes: the demo, the fuzz seeds, the benchmark's and any given.
temp=${TMPDIR:-/tmp}
# A folder name outside ASCII: the path reaches the Windows build as UTF-16.
mkdir -p "$work/Überfahrt-сцена"
cp examples/demo/scene2.bin "$work/Überfahrt-сцена/"
scenes=(examples/demo/scene2.bin "$work/Überfahrt-сцена/scene2.bin" fuzz/corpus/scenes/*.bin "$@")
for s in "$temp/ostrakon-bench-scene2.bin" "$temp/ostrakon-bench-150k-scene2.bin"; do
  [[ -f $s ]] && scenes+=("$s")
done
for s in "${scenes[@]}"; do
  both index "$s"
  both scripts "$s"
done

# Best of 3 wall-clock runs of a command, in milliseconds.
best_ms() {
  local best=0 t0 t1
  for _ in 1 2 3; do
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    local ms=$(((t1 - t0) / 1000000))
    ((best == 0 || ms < best)) && best=$ms
  done
  echo "$best"
}

large="$temp/ostrakon-bench-150k-scene2.bin"
if [[ -f $large ]]; then
  wine cmd /c exit >/dev/null 2>&1 || true  # Wine's start-up, not timed
  echo "index of $large ($(($(stat -c %s "$large") / 1000000)) MB), best of 3:" \
    "Linux $(best_ms "$LINUX" index "$large") ms," \
    "Windows under Wine $(best_ms wine "$WINDOWS" index "$large") ms," \
    "Wine alone $(best_ms wine cmd /c exit) ms"
fi

# A writing command: run in two copies of the demo mission, one per build,
# then every file of both copies must be byte-identical.
writes() {
  local name=$1
  shift
  # The mission folder keeps its name: the demo's package is for mission "demo".
  rm -rf "$work/lin" "$work/win"
  mkdir -p "$work/lin" "$work/win"
  cp -r examples/demo "$work/lin/demo"
  cp -r examples/demo "$work/win/demo"
  printf '// saved by the comparison\r\nwait 100\r\nend\r\n' >"$work/lin/demo/text.txt"
  cp "$work/lin/demo/text.txt" "$work/win/demo/text.txt"
  local args=("$@") lin=() win=()
  for a in "${args[@]}"; do
    lin+=("${a//@/lin/demo/}")
    win+=("${a//@/win/demo/}")
  done
  # Relative paths, run from the work folder, print alike; the absolute ones
  # a command finds itself are put back to "@".
  local lout wout here=$PWD
  lout=$(cd "$work" && "$here/$LINUX" "${lin[@]}" 2>&1 | sed -e "s#$work/lin/demo/#@#g" -e "s#lin/demo/#@#g"
    echo "exit ${PIPESTATUS[0]}")
  wout=$(cd "$work" && wine "$here/$WINDOWS" "${win[@]}" 2>&1 |
    sed -e 's#\\#/#g' -e "s#[A-Z]:$work/win/demo/#@#g" -e "s#win/demo/#@#g"
    echo "exit ${PIPESTATUS[0]}")
  if [[ "$lout" != "$wout" ]]; then
    echo "DIFFERENT output: $name"
    diff <(echo "$lout") <(echo "$wout") | head -20 || true
    failures=$((failures + 1))
  fi
  if diff -r "$work/lin" "$work/win" >/dev/null; then
    echo "same files: $name ($(tail -1 <<<"$lout"))"
  else
    echo "DIFFERENT files: $name"
    diff -rq "$work/lin" "$work/win" | head -10 || true
    failures=$((failures + 1))
  fi
}

writes "script save" script @scene2.bin Salvatore --save @text.txt
writes "script save, same length" script @scene2.bin Paulie --save @text.txt
writes "set" set @scene2.bin Salvatore posX=12.5 posZ=-3 horz=90
writes "delete" delete @scene2.bin Crate01
writes "insert" insert @scene2.bin --kind car --name NewCar --pos 1,2,3 --horz 45
writes "insert light" insert @scene2.bin --kind light --name NewLamp --pos -4,5,6
writes "race transform" race transform @scene2.bin
writes "race puttrack" race puttrack @scene2.bin @check.bin
writes "addin" addin --yes @scene2.bin @harbour_pack.okn

if ((failures)); then
  echo "$failures differences"
  exit 1
fi
echo "Linux and Windows builds agree."
