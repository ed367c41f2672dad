#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ with the distribution's clang and runs each for
# SECONDS (default 60). Each target starts from its seed corpus in tests/fuzz/corpus/<target>/;
# inputs it learns go to build/fuzz/work/<target>/. A crash stops the run with a non-zero status
# and leaves its input in build/fuzz/crashes/; copy it into tests/fuzz/crashes/<target>/ so that
# every later run (and scripts/test.sh) tries it first.
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }
scripts/install-deps.sh

out=build/fuzz
mkdir -p "$out/obj" "$out/work" "$out/crashes"
cxx=clang++-14
# The service reaches PostgreSQL and Redis only through a module it loads when asked to, from
# beside the program or from the install's library folder.
flags=(-std=c++20 -g -O1 -Isrc -DPAWSTREET_SOURCE_DATA_DIR="\"$PWD/data\"" -DPAWSTREET_INSTALL_LIBDIR="\"lib\""
       -fno-omit-frame-pointer)
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)

# target: the sources it needs besides its own file.
declare -A needs=(
  [chart_csv_fuzz]="src/backend/ChartCsv.cpp src/backend/JsonChecks.cpp"
  [text_table_fuzz]="src/game/startup/CSVReader.cpp src/platform/engine/Resources.cpp"
  [typed_value_fuzz]="src/game/startup/RowValue.cpp"
  [gold_text_fuzz]="src/game/economy/NumberText.cpp"
  [script_line_fuzz]="src/platform/driver/ScriptLine.cpp"
  [settings_fuzz]="src/platform/engine/LocalSettings.cpp src/platform/engine/AtomicFile.cpp src/platform/engine/Debug.cpp src/platform/engine/JsonValue.cpp src/platform/engine/Paths.cpp"
  [service_call_fuzz]="$(ls src/backend/*.cpp | tr '\n' ' ')"
)
libs=(-lsqlite3 -lsodium -pthread)

# Every source once, in parallel; a source is rebuilt when it or any header is newer than its
# object (a changed header may change what every object that includes it needs).
sources=$(for t in "${!needs[@]}"; do echo ${needs[$t]}; done | tr ' ' '\n' | sort -u)
compile() {
  local src="$1" obj="$out/obj/${1//\//_}.o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find src tests -name '*.h' -newer "$obj" -print -quit)" ]; then
    "$cxx" "${flags[@]}" "${sanitize[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
  fi
}
export -f compile; export out cxx
export FLAGS="${flags[*]}" SANITIZE="${sanitize[*]}"
for src in $sources tests/fuzz/*_fuzz.cpp; do echo "$src"; done |
  xargs -P 5 -I{} bash -c 'flags=($FLAGS); sanitize=($SANITIZE); '"$(declare -f compile)"'; compile {}'

status=0
for target in $(printf '%s\n' "${!needs[@]}" | sort); do
  objects=("$out/obj/tests_fuzz_${target}.cpp.o")
  for src in ${needs[$target]}; do objects+=("$out/obj/${src//\//_}.o"); done
  "$cxx" "${sanitize[@]}" -fsanitize=fuzzer "${objects[@]}" "${libs[@]}" -o "$out/$target"
  # Crashes found before are kept as cases: each must pass.
  if compgen -G "tests/fuzz/crashes/$target/*" >/dev/null; then
    "$out/$target" tests/fuzz/crashes/"$target"/* >"$out/$target.cases.log" 2>&1 ||
      { echo "fuzz: $target fails a kept crash case (see $out/$target.cases.log)" >&2; status=1; continue; }
  fi
  mkdir -p "$out/work/$target"
  if "$out/$target" "$out/work/$target" "tests/fuzz/corpus/$target" -max_total_time="$seconds" \
      -artifact_prefix="$out/crashes/$target-" -print_final_stats=1 >"$out/$target.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz: $target: $runs runs in ${seconds}s, no crash"
  else
    echo "fuzz: $target CRASHED (see $out/$target.log; the input is in $out/crashes/)" >&2
    status=1
  fi
done
exit $status
