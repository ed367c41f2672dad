#!/usr/bin/python3
"""Plots and milestone tables of a pawstreet-sim run.

    /usr/bin/python3 scripts/balance-plots.py RUN_DIR OUT_DIR

Reads RUN_DIR/minutes.csv and RUN_DIR/milestones.csv, writes the PNGs of OUT_DIR and prints, in
Markdown, the milestones table of each strategy and the bonus share of each day (medians over the
bots of a strategy). Needs
Debian's python3-matplotlib.
"""
import csv
import os
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = {"active": "tab:red", "idle": "tab:blue", "saver": "tab:green"}


def read(path):
    with open(path, encoding="utf-8") as f:
        return list(csv.DictReader(f))


def by_bot(rows):
    bots = defaultdict(list)
    for row in rows:
        bots[(row["strategy"], row["seed"])].append(row)
    return bots


def plot_lines(bots, column, ylabel, title, path, log=False, per_row=None):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    seen = set()
    for (strategy, _seed), rows in sorted(bots.items()):
        days = [float(r["clock_hour"]) / 24 for r in rows]
        values = [per_row(r) if per_row else float(r[column]) for r in rows]
        label = strategy if strategy not in seen else None
        seen.add(strategy)
        ax.plot(days, values, color=COLOURS.get(strategy, "black"), alpha=0.7, linewidth=1.2,
                drawstyle="steps-post", label=label)
    ax.set_xlabel("game days (clock, offline time included)")
    ax.set_ylabel(ylabel)
    ax.set_title(title)
    if log:
        ax.set_yscale("log")
    ax.grid(alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def plot_currencies(bots, path):
    fig, axes = plt.subplots(1, 3, figsize=(12, 4))
    for ax, column in zip(axes, ("fish", "jelly", "silk")):
        seen = set()
        for (strategy, _seed), rows in sorted(bots.items()):
            days = [float(r["clock_hour"]) / 24 for r in rows]
            label = strategy if strategy not in seen else None
            seen.add(strategy)
            ax.plot(days, [float(r[column]) for r in rows], color=COLOURS.get(strategy, "black"),
                    alpha=0.7, linewidth=1, label=label)
        ax.set_title(column + " held")
        ax.set_xlabel("game days")
        ax.grid(alpha=0.3)
    axes[0].legend()
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def income(row):
    taps = 3.0 if row["strategy"] in ("active", "saver") else 0.0
    return float(row["gold_per_tap"]) * taps + float(row["gold_per_second"])


def bonus_share(row):
    total = income(row)
    return float(row["bonus_per_second"]) / total if total > 0 else 0


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def number(value, digits=0):
    return "—" if value is None else f"{value:,.{digits}f}"


def milestone_table(milestones):
    strategies = defaultdict(list)
    for row in milestones:
        strategies[row["strategy"]].append(row)

    def cell(rows, column):
        return median([float(r[column]) if r[column] else None for r in rows])

    def reached(rows, column):
        return sum(1 for r in rows if r[column])

    lines = ["| Strategy | Bots | First upgrade (s) | Map 2 (play min) | Level 3 (play min) | Level 5 (day) "
             "| Level 9 (day) | Level 9 (play h) | Longest wait, days 1–3 (min) | Longest without a tool level or map, days 1–3 (min) "
             "| Bonus share, day 3 |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    for strategy, rows in sorted(strategies.items()):
        level9 = cell(rows, "level9_min")
        lines.append(
            f"| {strategy} | {len(rows)} | {number(cell(rows, 'first_upgrade_s'))} | {number(cell(rows, 'map2_min'), 1)} "
            f"| {number(cell(rows, 'level3_min'), 1)} | {number(cell(rows, 'level5_day'))} "
            f"| {number(cell(rows, 'level9_day'))} ({reached(rows, 'level9_day')}/{len(rows)}) "
            f"| {number(None if level9 is None else level9 / 60, 1)} "
            f"| {number(cell(rows, 'longest_idle_min_days1to3'), 1)} "
            f"| {number(cell(rows, 'longest_upgrade_wait_min_days1to3'), 1)} | {number(cell(rows, 'bonus_share_day3'), 2)} |")
    return "\n".join(lines)


def share_by_day(bots):
    """Per strategy and day: the median over the bots of the mean bonus share of that day's minutes."""
    days = defaultdict(lambda: defaultdict(list))
    for (strategy, _seed), rows in bots.items():
        shares = defaultdict(list)
        for row in rows:
            shares[int(row["day"])].append(bonus_share(row))
        for day, values in shares.items():
            days[strategy][day].append(statistics.mean(values))
    last = max(day for by_day in days.values() for day in by_day)
    lines = ["| Strategy | " + " | ".join(f"Day {d}" for d in range(1, last + 1)) + " |",
             "|---|" + "---|" * last]
    for strategy, by_day in sorted(days.items()):
        cells = [number(median(by_day.get(d, [])), 2) for d in range(1, last + 1)]
        lines.append(f"| {strategy} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    run, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    bots = by_bot(read(os.path.join(run, "minutes.csv")))
    plot_lines(bots, "mission_level", "mission level", "Mission level", os.path.join(out, "mission-level.png"))
    plot_lines(bots, "map", "highest map open", "Maps", os.path.join(out, "maps.png"))
    plot_lines(bots, None, "gold a second while playing", "Income (taps at the strategy's rate + per second)",
               os.path.join(out, "income.png"), log=True, per_row=income)
    plot_lines(bots, None, "share of income", "Cats, costumes and accessories: share of income",
               os.path.join(out, "bonus-share.png"), per_row=bonus_share)
    plot_currencies(bots, os.path.join(out, "currencies.png"))
    print(milestone_table(read(os.path.join(run, "milestones.csv"))))
    print()
    print("Bonus share of the income by day (cats, costumes and accessories; the mean over a day's minutes):")
    print()
    print(share_by_day(bots))


if __name__ == "__main__":
    main()
