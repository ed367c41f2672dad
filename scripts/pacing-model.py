#!/usr/bin/env python3
"""A rough pacing model of the shipped charts: a greedy player who plays one hour a day.

Reads data/charts/*.csv (what the game reads, not the generator's formulas) and prints the
milestones that docs/balance.md quotes. It follows the rules that set the pace and simplifies
the rest; each simplification is stated at its constant. Standard library only.

    python3 scripts/pacing-model.py [--days N] [--seeds N] [--tap-rate T] [--trace]
"""
import argparse
import csv
import os
import random
import statistics

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "charts")

SESSION = 3600            # seconds played a day, in one sitting
TAP_RATE = 3.0            # taps per second while playing (a relaxed thumb; keen players do 6+)
GAUGE = 1.1               # average donation-gauge multiplier at that rate (it climbs to level 2)
AUTO_TAP_RATE = 1 / 0.07  # auto-click taps per second
OFFLINE_SECONDS = 3600    # the offline reward pays at most an hour of per-second gold ...
OFFLINE_AD = 2            # ... and its ad doubles it; claimed once a day
SPECTATOR_STAY = 25       # seconds a spectator is on screen (walk in, watch 10-14 s, walk out)
BUBBLE_ODDS = 0.5         # ordinary spectators show a tappable bubble half the time
SILVER, GOLD = 10 / 101, 5 / 101   # odds of the special spectators (always tapped)
GOLD_CAT_FISH = 6.5       # a gold cat pays 3..10 fish; its ad is not watched here
AD_BOXES = 5              # free equipment boxes a day, five minutes apart
BOX_SECONDS = 60          # ... and buys a normal box whenever it costs at most this much income
FISH_RESERVE = 100        # fish kept back when buying premium boxes
CAT_SLOTS = {1: 2, 2: 4}  # stage slots beside the lead cat by map level (6 from map 3)
TUTORIAL_SECONDS = 90     # the scripted tutorial: it makes mic 0 and stage 0 level 2 and draws a cat
KINDS = ("Mic", "Foothold", "SupportBox")
INCOME_COLUMN = {"Mic": "Item_Upgrade_Click_Gold", "Foothold": "Item_Upgrade_Sec_Gold",
                 "SupportBox": "Item_Upgrade_Spectator_Gold"}
FIRST_ROW = [0, 6, 13, 23, 33, 46, 61, 76, 91]
LAYOUT = [  # content of each row after a level's first, in row order
    ["Mic", "Foothold", "SupportBox", "Fever", "Auto"],
    ["Mic", "Foothold", "SupportBox", "Cat", "Fever", "Auto"],
    ["Mic"] * 2 + ["Foothold"] * 2 + ["SupportBox"] * 2 + ["Fever", "Auto", "Cat"],
    ["Mic"] * 2 + ["Foothold"] * 2 + ["SupportBox"] * 2 + ["Fever", "Auto", "Cat"],
    ["Mic"] * 3 + ["Foothold"] * 3 + ["SupportBox"] * 3 + ["Cat", "Fever", "Auto"],
] + [["Mic"] * 3 + ["Foothold"] * 3 + ["SupportBox"] * 3 + ["Cat", "Costume", "Accessory", "Fever", "Auto"]] * 4


def read(name):
    with open(os.path.join(ROOT, name + ".csv"), encoding="utf-8") as f:
        return list(csv.DictReader(f))


def amount(text):
    return int(str(text).replace(",", "").strip())


class Charts:
    def __init__(self):
        for name in ("Cat_Data", "Level_Data", "Equipment_Data", "Dwell_Data", "Gatcha_Data",
                     "DailyAttendance_Data", "Buff_Data", "Upgrade_Data", "Spectator_Data",
                     "Stage_Data", "Busking_Item_Data", "Mission_Data"):
            setattr(self, name, read(name))
        self.block = len(self.Busking_Item_Data) // 3

    def item(self, kind, i):
        return self.Busking_Item_Data[KINDS.index(kind) * self.block + i]

    def price(self, kind, i, level):
        return amount(self.Upgrade_Data[level]["Upgrade_%s_Gold" % self.item(kind, i)["Item_Grade"]])

    def cat_level(self, n, level):
        return self.Level_Data[level + {"Normal": 11, "Premium": 17}.get(self.Cat_Data[n]["Cat_type"], 0)]


class Player:
    def __init__(self, charts, seed, trace):
        self.c, self.rng, self.trace = charts, random.Random(seed), trace
        self.t = 0                         # seconds played so far, all days together
        self.gold, self.fish, self.jelly, self.silk = 0.0, 0.0, 0, 0
        self.levels = {k: [0] * charts.block for k in KINDS}
        for k in KINDS:
            self.levels[k][0] = 1
        self.levels["Mic"][0] = self.levels["Foothold"][0] = 2   # the tutorial's two upgrades
        self.map = self.mission = 1
        self.cats = {0: [1, 0]}            # cat -> [level, progress]
        self.costumes, self.accessories = {}, {}
        self.boxes_opened = 2              # a new player counts one, the tutorial opens one
        self.draw_cat(self.rng.randrange(1, 57))
        self.fever_level = self.auto_level = 0
        self.fever_count = self.auto_count = 0
        self.events, self.upgrades, self.first_upgrade = [], 0, None
        self.last_level_up, self.level_gaps = {}, []   # per tool: time of its last level; (time, wait)
        self.cache = {}

    def changed(self):
        self.cache = {}

    def cached(self, key, compute):
        if key not in self.cache:
            self.cache[key] = compute()
        return self.cache[key]

    def log(self, what):
        self.events.append((self.t, what))
        if self.trace:
            print("%7d s  day %2d  %-22s %9.3g gold/s" % (self.t, self.t // SESSION + 1, what, self.income()))

    # ---- rates ----------------------------------------------------------------------------
    def rate(self, kind):
        total = 0
        for i, lv in enumerate(self.levels[kind]):
            if lv:
                row = self.c.item(kind, i)
                total += int(row[INCOME_COLUMN[kind]]) + lv * int(row["Item_Upgrade_Gold"])
        return total

    def stage_cats(self):
        others = sorted((n for n in self.cats if n),
                        key=lambda n: -float(self.c.cat_level(n, self.cats[n][0])["Level_Gold"]))
        return others[:CAT_SLOTS.get(self.map, 6)]

    def per_second(self):
        return self.cached("per_second", self._per_second)

    def _per_second(self):
        on_stage = self.stage_cats()
        bonus, fixed = 1.0, 0
        if len(self.cats) > 1:
            lead = self.c.cat_level(0, self.cats[0][0])
            bonus, fixed = int(lead["Level_Gold_Per"]) + 1, int(lead["Level_Gold"])
            for n in on_stage:
                row = self.c.cat_level(n, self.cats[n][0])
                bonus, fixed = bonus + float(row["Level_Gold_Per"]), fixed + int(row["Level_Gold"])
        wearers = 1 + len(on_stage)
        costume = sum(sorted((float(self.c.Level_Data[lv + 28]["Level_Gold"]) for lv, _ in self.costumes.values()),
                             reverse=True)[:wearers])
        acc = 1 + sum(sorted((float(self.c.Level_Data[lv + 39]["Level_Gold_Per"]) for lv, _ in self.accessories.values()),
                             reverse=True)[:wearers])
        return round(bonus * acc) + fixed + costume + self.rate("Foothold")

    def spectators_per_second(self):
        row = self.c.Stage_Data[self.map - 1]
        arrivals = 1 / int(row["Spectator_time_Counter"]) + TAP_RATE / int(row["Spectator_Touch_Counter"])
        return min(arrivals, int(row["Max_Spectator"]) / SPECTATOR_STAY)

    def spectator_factor(self):
        normal, silver = (float(r["Spectator_Gold_Per"]) for r in self.c.Spectator_Data)
        return self.spectators_per_second() * ((1 - SILVER - GOLD) * BUBBLE_ODDS * normal + SILVER * silver)

    def auto_seconds(self):
        return self.auto_level * int(self.c.Buff_Data[1]["buff_Upgrade_Buff_Time"]) + 20

    def tap_factor(self):
        """Gold per second earned by one gold of per-tap rate, skills averaged over their cycle."""
        fever_cool, auto_cool = (int(r["buff_Upgrade_Cool"]) for r in self.c.Buff_Data)
        fever = float(self.c.Buff_Data[0]["buff_Upgrade_Gold_per"]) * self.fever_level + 1.5
        taps = TAP_RATE + AUTO_TAP_RATE * self.auto_seconds() / (self.auto_seconds() + auto_cool)
        return taps * GAUGE * (1 + (fever - 1) * 30 / (30 + fever_cool))

    def income(self):
        return self.cached("income", lambda: self.rate("Mic") * self.tap_factor() + self.per_second()
                           + self.rate("SupportBox") * self.spectator_factor())

    # ---- missions -------------------------------------------------------------------------
    def goals(self):
        if self.mission > 9:
            return []
        first = FIRST_ROW[self.mission - 1]
        return [(kind, self.c.Mission_Data[first + 1 + k]) for k, kind in enumerate(LAYOUT[self.mission - 1])]

    def met(self, kind, row):
        count, type02 = int(row["Mission_Count"]), int(row["Mission_Type02"])
        if kind in KINDS:
            return self.levels[kind][type02] >= count
        if kind in ("Fever", "Auto"):
            return (self.fever_count if kind == "Fever" else self.auto_count) >= count
        table = {"Cat": self.cats, "Costume": self.costumes, "Accessory": self.accessories}[kind]
        return sum(1 for lv, _ in table.values() if lv >= type02) >= count

    def check_missions(self):
        while self.mission <= 9 and all(self.met(k, r) for k, r in self.goals()):
            first = FIRST_ROW[self.mission - 1]
            self.fish += sum(int(self.c.Mission_Data[first + p]["Mission_Give_Count"])
                             for p in range(len(self.goals()) + 1))
            self.log("mission level %d done" % self.mission)
            self.mission += 1
            self.fever_count = self.auto_count = 0
            self.changed()

    # ---- collection -----------------------------------------------------------------------
    def draw_cat(self, n):
        g = self.c.Gatcha_Data[1 if self.c.Cat_Data[n]["Cat_type"] == "Premium" else 0]
        self.changed()
        if n not in self.cats:
            self.cats[n] = [0, 0]
            return
        level, progress = self.cats[n]
        if level >= int(self.c.Cat_Data[n]["Cat_Max_Level"]):
            self.jelly += int(g["Gatcha_Max_Gift_Count"])
            return
        progress += int(g["Gatcha_Same_EXP"])
        need = int(self.c.cat_level(n, level)["Level_EXP"])
        self.cats[n] = [level + 1, progress - need] if progress >= need else [level, progress]

    def draw_equipment(self):
        self.changed()
        if self.rng.randrange(2):
            table, n, offset, g, col = self.accessories, self.rng.randrange(64), 39, 3, "Accessory_Max_Level"
        else:
            table, n, offset, g, col = self.costumes, self.rng.randrange(52), 28, 2, "Costume_Max_Level"
        g = self.c.Gatcha_Data[g]
        if n not in table:
            table[n] = [0, 0]
            return
        level, progress = table[n]
        if level >= int(self.c.Equipment_Data[n][col]):
            self.silk += int(g["Gatcha_Max_Gift_Count"])
            return
        progress += int(g["Gatcha_Same_EXP"])
        need = int(self.c.Level_Data[level + offset]["Level_EXP"])
        table[n] = [level + 1, progress - need] if progress > need else [level, progress]   # strictly more

    def raise_with(self, table, points, minimum, need, top):
        """Spends jelly or silk a point at a time on the item nearest to `minimum`."""
        while points > 0:
            below = [n for n, (lv, _) in table.items() if lv < minimum and lv < top(n)]
            if not below:
                break
            n = max(below, key=lambda n: table[n])
            table[n][1] += 1
            points -= 1
            if table[n][1] >= need(n, table[n][0]):
                table[n] = [table[n][0] + 1, 0]
            self.changed()
        return points

    def spend_jelly_and_silk(self):
        for kind, row in self.goals():
            if kind not in ("Cat", "Costume", "Accessory") or self.met(kind, row):
                continue
            minimum = int(row["Mission_Type02"])
            if kind == "Cat":
                self.jelly = self.raise_with(self.cats, self.jelly, minimum,
                                             lambda n, lv: int(self.c.cat_level(n, lv)["Level_EXP"]),
                                             lambda n: int(self.c.Cat_Data[n]["Cat_Max_Level"]))
            else:
                table, offset, col = ((self.costumes, 28, "Costume_Max_Level") if kind == "Costume"
                                      else (self.accessories, 39, "Accessory_Max_Level"))
                self.silk = self.raise_with(table, self.silk, minimum,
                                            lambda n, lv: int(self.c.Level_Data[lv + offset]["Level_EXP"]),
                                            lambda n: int(self.c.Equipment_Data[n][col]))

    # ---- spending -------------------------------------------------------------------------
    def next_map(self):
        if self.map >= 10 or self.mission < self.map + 1:
            return None
        row = self.c.Stage_Data[self.map]
        return row["Stage_Open_Buy_Type"], amount(row["Stage_Open_Buy_Price"])

    def open_map(self):
        self.map += 1
        self.changed()
        self.log("map %d open" % self.map)

    def best_tool(self):
        """The open upgrade with the most income per gold; tools a mission asks for count 4x."""
        value = {"Mic": self.tap_factor(), "Foothold": 1.0, "SupportBox": self.spectator_factor()}
        wanted = {(k, int(r["Mission_Type02"])) for k, r in self.goals() if k in KINDS and not self.met(k, r)}
        best = None
        for kind in KINDS:
            for i, lv in enumerate(self.levels[kind]):
                row = self.c.item(kind, i)
                if lv >= int(row["Item_Max_Level"]) or self.map < int(row["Item_Open_Stage"]):
                    continue
                gain = int(row["Item_Upgrade_Gold"]) + (int(row[INCOME_COLUMN[kind]]) if lv == 0 else 0)
                price = self.c.price(kind, i, lv)
                score = gain * value[kind] / price * (4 if (kind, i) in wanted else 1)
                if best is None or score > best[0]:
                    best = (score, price, kind, i)
        return best

    def plan(self):
        """What the next gold goes to: ("map"|"box"|"tool", price, detail). Once the next map may
        be bought the player saves for it, buying only what costs under 5 % of it meanwhile."""
        wanted = self.next_map()
        map_price = wanted[1] if wanted and wanted[0] == "Gold" else None
        box = amount(self.c.Upgrade_Data[min(self.boxes_opened, 200)]["Upgrade_GatchaGoldUp"])
        tool = self.best_tool()
        small = (lambda price: price <= 0.05 * map_price) if map_price else (lambda price: True)
        if box <= BOX_SECONDS * self.income() and small(box) and (tool is None or box <= tool[1]):
            return "box", box, None
        if tool and small(tool[1]):
            return "tool", tool[1], tool[2:]
        if map_price:
            return "map", map_price, None
        return "none", float("inf"), None

    def spend_gold(self):
        while True:
            what, price, detail = self.cached("plan", self.plan)
            if self.gold < price:
                return
            self.gold -= price
            if what == "map":
                self.open_map()
            elif what == "box":
                self.boxes_opened += 1
                self.draw_cat(self.rng.randrange(1, 57))
            else:
                self.levels[detail[0]][detail[1]] += 1
                self.upgrades += 1
                if detail in self.last_level_up:
                    self.level_gaps.append((self.t, self.t - self.last_level_up[detail]))
                self.last_level_up[detail] = self.t
                if self.first_upgrade is None:
                    self.first_upgrade = self.t
            self.changed()

    def spend_fish(self):
        wanted = self.next_map()
        if wanted and wanted[0] == "Fish":
            if self.fish >= wanted[1]:
                self.fish -= wanted[1]
                self.open_map()
            return
        if any(k in ("Costume", "Accessory") and not self.met(k, r) for k, r in self.goals()):
            if self.fish >= 200:
                self.fish -= 200
                self.draw_equipment()
        elif self.fish >= 250 + FISH_RESERVE:
            self.fish -= 250
            self.draw_cat(self.rng.randrange(58, 99))

    # ---- one day --------------------------------------------------------------------------
    def start_day(self, day):
        if day > 1:
            self.gold += OFFLINE_SECONDS * OFFLINE_AD * self.per_second()
            self.boxes_opened += 1                       # the day's free normal box
            self.draw_cat(self.rng.randrange(1, 57))
        if day <= 7:
            value = int(self.c.DailyAttendance_Data[day - 1]["DailyAttendance_Give_Count"])
            if day in (1, 2, 5, 6):
                self.fish += value
            elif day == 3:
                self.draw_cat(self.rng.randrange(58, 99))
            elif day == 4:
                self.draw_equipment()
            else:
                self.draw_cat(value)
        for r in self.c.Mission_Data[106:112]:          # a one-hour player clears every daily mission
            kind, paid = r["Mission_Give_Type"], int(r["Mission_Give_Count"])
            if kind == "Fish":
                self.fish += paid
            elif kind == "NyanJelly":
                self.jelly += paid
            elif kind == "NyanSilk":
                self.silk += paid

    def play_day(self, day):
        self.start_day(day)
        fever_cool, auto_cool = (int(r["buff_Upgrade_Cool"]) for r in self.c.Buff_Data)
        fever_ready = auto_ready = dwell_from = 0
        dwell_level = 0
        first = TUTORIAL_SECONDS if day == 1 else 0
        self.t += first
        for s in range(first, SESSION):
            if s % 300 == 0 and s // 300 < AD_BOXES:
                self.draw_equipment()
            if s >= fever_ready:
                self.fever_count += 1
                fever_ready = s + 30 + fever_cool
            if s >= auto_ready:
                self.auto_count += 1
                auto_ready = s + self.auto_seconds() + auto_cool
            dwell = self.c.Dwell_Data
            if dwell_level < len(dwell) - 1 and s >= dwell_from + int(dwell[dwell_level]["Dwell_Sec_Time"]) // 60 * 59:
                self.fish += 2 * int(dwell[dwell_level]["Dwell_Give_Count"])
                dwell_from, dwell_level = s, dwell_level + 1
            self.gold += self.income()
            self.fish += self.spectators_per_second() * GOLD * GOLD_CAT_FISH
            self.spend_gold()
            self.spend_fish()
            self.spend_jelly_and_silk()
            self.check_missions()
            self.t += 1


def main():
    global TAP_RATE
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--days", type=int, default=10)
    parser.add_argument("--seeds", type=int, default=9)
    parser.add_argument("--tap-rate", type=float, default=TAP_RATE, help="taps per second while playing")
    parser.add_argument("--trace", action="store_true", help="print the milestones of the first run")
    args = parser.parse_args()
    TAP_RATE = args.tap_rate
    charts = Charts()
    runs = []
    for seed in range(args.seeds):
        p = Player(charts, seed, args.trace and seed == 0)
        days = []
        for day in range(1, args.days + 1):
            p.play_day(day)
            days.append((p.mission, p.map, p.income(), p.per_second(), len(p.cats), p.upgrades, p.fish))
        runs.append((p, days))
    print("first paid upgrade: %.0f s after the tutorial (median of %d runs)" %
          (statistics.median(p.first_upgrade for p, _ in runs) - TUTORIAL_SECONDS, len(runs)))
    for what in ["mission level %d done" % n for n in range(1, 10)] + ["map %d open" % n for n in range(2, 11)]:
        times = [next((t for t, e in p.events if e == what), None) for p, _ in runs]
        got = [t for t in times if t is not None]
        if got:
            t = statistics.median(got)
            print("%-22s day %2d at %2.0f min (%4.1f h of play)%s" % (
                what, t // SESSION + 1, t % SESSION / 60, t / 3600,
                "" if len(got) == len(times) else "  [%d of %d runs]" % (len(got), len(times))))
    print("\nwait between two levels of the same tool (all runs): median / 90th percentile")
    for lo, hi, label in [(0, 600, "first 10 min"), (600, 3600, "rest of hour 1"), (3600, 4 * 3600, "hours 2-4"),
                          (4 * 3600, 7 * 3600, "hours 5-7"), (7 * 3600, 10 * 3600, "hours 8-10")]:
        waits = sorted(w for p, _ in runs for t, w in p.level_gaps if lo <= t < hi)
        if waits:
            print("  %-15s %6.0f s / %6.0f s" % (label, statistics.median(waits), waits[int(0.9 * len(waits))]))
    print("\nend of day  mission  map  gold/s played  gold/s idle  cats  upgrades  fish")
    for day in range(args.days):
        med = [statistics.median(d[day][k] for _, d in runs) for k in range(7)]
        print("%10d  %7d  %3d  %13.3g  %11.3g  %4d  %8d  %4d" % (day + 1, *med))


if __name__ == "__main__":
    main()
