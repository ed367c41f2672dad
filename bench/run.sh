#!/usr/bin/env bash
# Builds the release preset with the benchmarks and runs every benchmark program, printing one
# line per figure: "name: value unit" — each benchmark's time per iteration (the median when it
# repeats), then its counters, then any ratios a program works out itself.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -DPAWSTREET_BUILD_BENCH=ON >/dev/null
cmake --build --preset release >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT

# Google Benchmark's JSON output: one key per line, each run an object indented by four spaces.
figures() {
  awk '
    /^    \{/ { split("", f); n = 0; next }
    /^      "/ {
      line = $0; sub(/^ +"/, "", line)
      key = substr(line, 1, index(line, "\"") - 1)
      value = line; sub(/^[^:]*: /, "", value); sub(/,$/, "", value); gsub(/"/, "", value)
      f[key] = value; order[++n] = key; next
    }
    /^    \}/ {
      if (f["run_type"] == "aggregate" && f["aggregate_name"] != "median") next
      name = f["run_name"]; sub(/^BM_/, "", name)
      printf "%s: %.4g %s\n", name, f["real_time"], f["time_unit"]
      for (i = 1; i <= n; i++) {
        k = order[i]
        if (k ~ /^(name|run_name|run_type|family_index|per_family_instance_index|repetitions|repetition_index|threads|iterations|real_time|cpu_time|time_unit|aggregate_name|aggregate_unit|label|error_occurred|error_message)$/) continue
        printf "%s %s: %.4g\n", name, k, f[k]
      }
    }' "$1"
}

for program in build/release/bench/*_bench; do
  output=$("$program" --benchmark_out="$results" --benchmark_out_format=json 2>/dev/null)
  figures "$results"
  # Ratios a program prints itself: "ratio WHAT  wall 1.23x (...)  cpu 1.10x (...)".
  printf '%s\n' "$output" | sed -E 's/\x1b\[[0-9;]*m//g' | sed -n -E 's/^ratio (.*[^ ]) +wall ([0-9.]+)x.* cpu ([0-9.]+)x.*/ratio \1 (wall): \2 x\nratio \1 (cpu): \3 x/p'
done
