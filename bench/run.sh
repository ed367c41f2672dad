#!/usr/bin/env bash
# Builds the release preset with the benchmarks and runs every benchmark program, printing one
# line per figure: "name: value unit" (the time per iteration, then any counters).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -DPAWSTREET_BUILD_BENCH=ON >/dev/null
cmake --build --preset release >/dev/null

# Google Benchmark's CSV wants the same counters in every run, so each benchmark runs alone.
report() {
  awk -F, '
    NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); column[i] = $i
                if ($i == "real_time") real = i; if ($i == "time_unit") unit = i; if ($i == "error_message") last = i }
              next }
    { gsub(/"/, ""); name = $1; sub(/^BM_/, "", name)
      printf "%s: %s %s\n", name, $real, $unit
      for (i = last + 1; i <= NF; i++) if ($i != "") printf "%s %s: %s\n", name, column[i], $i }'
}

for program in build/release/bench/*_bench; do
  for benchmark in $("$program" --benchmark_list_tests 2>/dev/null); do
    "$program" --benchmark_filter="^${benchmark}\$" --benchmark_format=csv 2>/dev/null | report
  done
done
