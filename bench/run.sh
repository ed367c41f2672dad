#!/usr/bin/env bash
# Builds the release preset with the benchmarks and runs every benchmark program, printing one
# line per figure with its goal: "name: value unit  [goal: ...]" — each benchmark's time per
# iteration (the median when it repeats), then its counters, then the ratios a program works out
# itself from figures measured side by side in the same run. docs/performance.md explains them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -DPAWSTREET_BUILD_BENCH=ON >/dev/null
CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-5}" cmake --build --preset release >/dev/null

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

# The goal of each figure; a figure no goal is set for says what it is there for.
goal() {
  case "$1" in
    "EngineFrame"*" routines:"*) echo "200 routines asleep (the scene's size)" ;;
    "EngineFrame"*) echo "< 20 us" ;;
    "MainSceneFrameLateGame"*" cats:"*) echo "98 (the late-game player's cats)" ;;
    "MainSceneFrameLateGame"*) echo "<= 2.3 us (an hour of 216,000 frames in 0.5 s)" ;;
    "ConvertToSuitably"*) echo "< 100 ns" ;;
    "StageTap"*) echo "< 2 us" ;;
    "HourOfPlay/"*" real_time_multiple:"*) echo ">= 7,200 (an hour in half a second)" ;;
    "HourOfPlay/"*" cpu_time_multiple:"*) echo ">= 7,200" ;;
    "HourOfPlay/"*" auto_clicks_per_hour:"*) echo "the auto-click was used whenever ready (> 0)" ;;
    "HourOfPlay/"*) echo "<= 0.5 s" ;;
    "ratio hour of play disk / RAM disk"*) echo "within 10% (0.91x to 1.10x)" ;;
    "StartUpReturningPlayer"*" frames:"*) echo "frames from the title to the running game (fewer is faster in the window)" ;;
    "StartUpReturningPlayer"*) echo "none set: the start-up's part inside the process (the goal is the process start-up's)" ;;
    "BareReadOfTheSameData"*) echo "the same data read in the process, for the ratio below" ;;
    "ratio start-up / bare read"*) echo "none set: what the start-up costs beyond its reads, inside the process" ;;
    "ProcessStartUpReturningPlayer"*" child_cpu_ms:"*) echo "the game process's CPU up to the end of its start-up" ;;
    "ProcessStartUpReturningPlayer"*) echo "within 5x of Sqlite3ReadOfTheSameData" ;;
    "Sqlite3ReadOfTheSameData"*" child_cpu_ms:"*) echo "the sqlite3 process's CPU" ;;
    "Sqlite3ReadOfTheSameData"*) echo "the floor of the process start-up" ;;
    "ratio process start-up / sqlite3 read"*) echo "<= 5x" ;;
    "EmbeddedSave/"* | "BareRowWrite/"* | "EmbeddedTwoRowTransaction/"* | "BareTwoRowTransaction/"*) echo "compared in the ratios below" ;;
    "EmbeddedChartFetch/"* | "BareChartRead/"*) echo "compared in the ratio below" ;;
    "ratio save late / save new"*) echo "<= 1.2x" ;;
    "ratio save "* | "ratio 2-row transaction"*) echo "<= 1.5x" ;;
    "ratio chart fetch"*) echo "none set; charts are fetched once per start" ;;
    "WindowTitleToReady"*) echo "< 100 ms at 60 fps" ;;
    "WindowIdleMainScreen/"*"xvfb_cpu_percent_of_core:"*) echo "not counted: the X server's share" ;;
    "WindowIdleMainScreen/30"*"cpu_percent_of_core:"*) echo "below the 60 fps figure (the battery saver)" ;;
    "WindowIdleMainScreen/"*"cpu_percent_of_core:"*) echo "<= 5% of a core" ;;
    "WindowIdleMainScreen/30"*"frames_per_second:"*) echo "30" ;;
    "WindowIdleMainScreen/"*"frames_per_second:"*) echo "60" ;;
    "WindowIdleMainScreen/30"*"frame_"*) echo "< 33.3 ms" ;;
    "WindowIdleMainScreen/"*"frame_"*) echo "< 16.7 ms" ;;
    "WindowIdleMainScreen/"*) echo "mean frame work, < 16.7 ms" ;;
    "WindowEveryScreen"*"resident_mb:"*) echo "< 200 MB" ;;
    "WindowEveryScreen"*) echo "time to visit every screen, no goal" ;;
    *) echo "none set" ;;
  esac
}

with_goals() {
  while IFS= read -r line; do printf '%s  [goal: %s]\n' "$line" "$(goal "$line")"; done
}

for program in build/release/bench/*_bench; do
  output=$("$program" --benchmark_out="$results" --benchmark_out_format=json 2>/dev/null)
  {
    figures "$results"
    # Ratios a program prints itself: "ratio WHAT  wall 1.23x (...)  cpu 1.10x (...)".
    printf '%s\n' "$output" | sed -E 's/\x1b\[[0-9;]*m//g' |
      sed -n -E 's/^ratio (.*[^ ]) +wall ([0-9.]+)x.* cpu ([0-9.]+)x.*/ratio \1 (wall): \2 x\nratio \1 (cpu): \3 x/p'
  } | with_goals
done
