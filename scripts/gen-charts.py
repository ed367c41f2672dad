#!/usr/bin/env python3
"""Writes the twelve design-data charts (data/charts/*.csv) from the formulas below.

The CSVs are committed; the build never runs this. Edit a formula here, run
`python3 scripts/gen-charts.py`, then `pawstreet-data check data` and `bash scripts/balance.sh`
(docs/balance.md explains every curve).
Standard library only.
"""
import csv
import os
import sys

CHARTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "charts")


def nice(x):
    """Rounds a price or income to two significant digits (whole numbers below 100)."""
    if x < 100:
        return max(1, int(x + 0.5))
    digits = len(str(int(x))) - 2
    return int(x / 10**digits + 0.5) * 10**digits


# ---------------------------------------------------------------------------------------------
# Busking tools: 31 microphones, 31 stages, 31 donation boxes. Map 1 opens items 0-3, every
# later map three more, so item i belongs to "tier" = the map that opens it. All items of a
# tier share one grade, hence one price column.
TOOLS_PER_KIND = 31
GRADES = ["F", "E", "D", "C", "B", "A", "S", "SS", "SSS", "L"]  # grade of tier 1..10


def tier_of(item):
    return 1 if item < 4 else 2 + (item - 4) // 3


def rank_in_tier(item):
    return item if item < 4 else (item - 4) % 3


# Income: an item of level L pays base + L * step, with base = step. The step grows by
# INCOME_PER_TIER from one map to the next and by RANK_BONUS per rank inside a map.
INCOME_PER_TIER = 4
RANK_BONUS = 0.25
KIND_UNIT = {"mic": 2, "stage": 4, "box": 30}  # tier-1 step of each kind's first item


def income_step(kind, item):
    return nice(KIND_UNIT[kind] * INCOME_PER_TIER ** (tier_of(item) - 1) * (1 + RANK_BONUS * rank_in_tier(item)))


def max_level(item):
    return 20 + 2 * tier_of(item) + 5 * rank_in_tier(item)


# Prices: row L of a grade's column is the price of going from level L to L+1 (row 0 buys).
PRICE_BASE = 280          # tier 1, row 0 (row 1, the tutorial's gold goal, is then 340)
PRICE_PER_TIER = 5.5      # each map's grade starts this many times dearer (the tools' income
                          # grows 4 times: the rest is paid by the cats' and costumes' gold)
PRICE_PER_LEVEL = 1.22    # each level 22 % dearer


def tool_price(tier, level):
    return nice(PRICE_BASE * PRICE_PER_TIER ** (tier - 1) * PRICE_PER_LEVEL**level)


TOOL_NAMES = {
    "mic": ["장난감 마이크", "나무 마이크", "노래방 마이크", "스탠드 마이크", "무선 마이크",
            "헤드셋 마이크", "빈티지 마이크", "라디오 마이크", "콘덴서 마이크", "리본 마이크",
            "은빛 마이크", "네온 마이크", "재즈 마이크", "조개껍데기 마이크", "파도 마이크",
            "진주 마이크", "닻 마이크", "등대 마이크", "뱃고동 마이크", "등불 마이크",
            "야광 마이크", "불꽃 마이크", "눈송이 마이크", "얼음 마이크", "오로라 마이크",
            "모래시계 마이크", "선인장 마이크", "황금 마이크", "별빛 마이크", "은하수 마이크",
            "전설의 냥 마이크"],
    # Stage 0 is the one the tutorial names ("기본무대").
    "stage": ["기본무대", "골판지 무대", "나무 상자 무대", "돗자리 무대", "과일 상자 무대",
              "손수레 무대", "천막 무대", "잔디 무대", "벤치 무대", "분수대 무대",
              "네온사인 무대", "옥상 무대", "버스킹 트럭", "모래성 무대", "파라솔 무대",
              "서핑보드 무대", "부두 무대", "유람선 갑판", "등대 무대", "포장마차 무대",
              "등불 무대", "불꽃놀이 무대", "이글루 무대", "얼음 궁전 무대", "눈썰매 무대",
              "오아시스 무대", "낙타 무대", "피라미드 무대", "별빛 무대", "오케스트라 무대",
              "황금 대극장 무대"],
    "box": ["종이컵 후원함", "깡통 후원함", "모자 후원함", "기타 케이스 후원함", "바구니 후원함",
            "장바구니 후원함", "돼지 저금통", "도시락 후원함", "피크닉 바구니", "우체통 후원함",
            "네온 후원함", "LP판 후원함", "금고 후원함", "조개 후원함", "양동이 후원함",
            "보물상자 후원함", "통발 후원함", "선원 가방 후원함", "나무통 후원함", "복주머니 후원함",
            "청사초롱 후원함", "폭죽 상자 후원함", "털장갑 후원함", "눈사람 후원함", "썰매 후원함",
            "물동이 후원함", "항아리 후원함", "황금 항아리 후원함", "별 모양 후원함", "트로피 후원함",
            "왕관 후원함"],
}
INCOME_COLUMN = {"mic": "Item_Upgrade_Click_Gold", "stage": "Item_Upgrade_Sec_Gold",
                 "box": "Item_Upgrade_Spectator_Gold"}


def busking_item_rows():
    for kind in KIND_UNIT:  # the game sums each kind's income in 32-bit integers
        top = sum(income_step(kind, i) * (1 + max_level(i)) for i in range(TOOLS_PER_KIND))
        assert top < 2**31, "%s income at every maximum level overflows: %d" % (kind, top)
    rows = []
    for kind in ("mic", "stage", "box"):
        for item in range(TOOLS_PER_KIND):
            step = income_step(kind, item)
            row = {"Item_Name": TOOL_NAMES[kind][item], "Item_Grade": GRADES[tier_of(item) - 1],
                   "Item_Max_Level": max_level(item), "Item_Open_Stage": tier_of(item),
                   "Item_Upgrade_Click_Gold": 0, "Item_Upgrade_Sec_Gold": 0,
                   "Item_Upgrade_Spectator_Gold": 0, "Item_Upgrade_Gold": step}
            row[INCOME_COLUMN[kind]] = step
            rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------------
# Skills (Buff_Data row 0 fever, row 1 auto-click) and their fish prices.
SKILL_MAX_LEVEL = 20
FEVER = {"Item_Max_Level": SKILL_MAX_LEVEL, "buff_Upgrade_Cool": 300,
         "buff_Upgrade_Gold_per": 0.25, "buff_Upgrade_Buff_Time": 0}
AUTO_CLICK = {"Item_Max_Level": SKILL_MAX_LEVEL, "buff_Upgrade_Cool": 300,
              "buff_Upgrade_Gold_per": 0, "buff_Upgrade_Buff_Time": 2}


def fever_fish(level):
    return 30 + 15 * level


def auto_click_fish(level):
    return 20 + 15 * level


# Normal box: the price of the box opened after n boxes, n = 0..200 (rows 0 and 1 are never
# paid: a new player has opened one box and the tutorial's draw is free when gold is short).
# Steep while the collection fills, gentle once most cats are owned.
def normal_box_price(n):
    n = max(n, 2)
    return nice(20000 * 1.145 ** (min(n, 90) - 2) * 1.045 ** max(0, n - 90))


def upgrade_rows():
    by_grade = {}
    for item in range(TOOLS_PER_KIND):
        grade = GRADES[tier_of(item) - 1]
        by_grade[grade] = max(by_grade.get(grade, 0), max_level(item))
    count = max(201, max(by_grade.values()) + 1)
    rows = []
    for r in range(count):
        row = {"Upgrade_BUFF1000_Fish": fever_fish(r) if r <= SKILL_MAX_LEVEL else "",
               "Upgrade_BUFF2000_Fish": auto_click_fish(r) if r <= SKILL_MAX_LEVEL else "",
               "Upgrade_GatchaGoldUp": normal_box_price(r)}
        for tier, grade in enumerate(GRADES, start=1):
            row["Upgrade_%s_Gold" % grade] = tool_price(tier, r) if r <= by_grade[grade] else ""
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------------
# Cats. 0 is the lead singer; boxes give 1-56 (Normal) and 58-98 (Premium); 57 is the seventh
# attendance day's cat and 99 is kept for an event. Both use the lead cat's level block.
NORMAL_CATS = range(1, 57)
PREMIUM_CATS = range(58, 99)
ATTENDANCE_CAT = 57


def cat_rows():
    rows = []
    for n in range(100):
        if n == 0:
            kind, top = "Leader", 10
        elif n in NORMAL_CATS:
            kind, top = "Normal", 5
        elif n in PREMIUM_CATS:
            kind, top = "Premium", 10
        else:
            kind, top = "Special", 10
        rows.append({"Cat_Max_Level": top, "Cat_type": kind})
    return rows


def equipment_rows():
    # One row per item number: costumes are 0-51, accessories 0-63.
    return [{"Accessory_Max_Level": 10, "Costume_Max_Level": 10 if n < 52 else 0} for n in range(64)]


# Level_Data, five blocks. Level_EXP of a block's last row is unused (nothing passes the top).
# Level_Gold is flat gold per second (cats, costumes); Level_Gold_Per the multiplier bonus
# (cats, accessories). The lead cat's multiplier is read as a whole number.
def level_block(top, exp, gold, per):
    return [{"Level_EXP": exp(l) if l < top else 0, "Level_Gold": gold(l), "Level_Gold_Per": per(l)}
            for l in range(top + 1)]


# The per-second gold of cats and costumes is flat: it does not grow with the maps as the tools
# do, only with the levels, and jelly and silk come at a steady rate a day (about 20 jelly for a
# player who taps, 10 for one who does not). So each level is worth about 2.5 times the last: a
# player who puts the day's jelly into the cat whose next level pays most gets a cat gold that
# grows about as fast as the maps' tools over days 2-5, about a fifth of the income or more. The
# lead cat (always on stage) and a premium cat follow nearly the same ladder by points spent, so
# the jelly goes into one and then the next; a premium cat starts below the normal cats' middle
# levels, so it takes the stage only once levelled. Costumes start higher, as silk is shared with
# the accessories. The multipliers (Level_Gold_Per) scale a base of one gold a second and stay
# small.
LEAD_GOLD = [0, 1000, 3000, 8000, 20000, 60000, 150000, 400000, 1000000, 2000000, 4000000]
NORMAL_GOLD = [100, 400, 2000, 10000, 40000, 120000]
PREMIUM_GOLD = [1000, 2000, 5000, 10000, 25000, 60000, 150000, 400000, 1000000, 2500000, 6000000]
COSTUME_GOLD = [1000, 10000, 50000, 200000, 600000, 1500000, 3000000, 6000000, 10000000, 15000000, 20000000]


def level_exp(first):
    """Progress from level L to L + 1: `first`, then one point more each level."""
    return lambda l: first + l


LEVEL_BLOCKS = [  # (offset, rows)
    (0, level_block(10, level_exp(3), LEAD_GOLD.__getitem__, lambda l: l // 2)),
    (11, level_block(5, level_exp(2), NORMAL_GOLD.__getitem__, lambda l: round(0.1 * (l + 1), 1))),
    (17, level_block(10, level_exp(3), PREMIUM_GOLD.__getitem__, lambda l: round(0.2 * (l + 1), 1))),
    (28, level_block(10, level_exp(2), COSTUME_GOLD.__getitem__, lambda l: 0)),
    (39, level_block(10, level_exp(2), lambda l: 0, lambda l: round(0.1 * (l + 1), 1))),
]
STAGE_SLOTS = 6  # cats on stage beside the lead cat


def level_rows():
    rows = []
    for offset, block in LEVEL_BLOCKS:
        assert len(rows) == offset
        rows.extend(block)
    # The cats' gold is one unsigned 32-bit sum: the lead cat and six premium cats at the top.
    blocks = dict(LEVEL_BLOCKS)
    top = blocks[0][-1]["Level_Gold"] + STAGE_SLOTS * blocks[17][-1]["Level_Gold"]
    assert top < 2**32, "the cats' per-second gold at their top levels overflows: %d" % top
    return rows


# ---------------------------------------------------------------------------------------------
GATCHA = [  # normal cat, premium cat, costume, accessory
    {"Gatcha_Same_EXP": 3, "Gatcha_Max_Gift_Count": 5},
    {"Gatcha_Same_EXP": 5, "Gatcha_Max_Gift_Count": 20},
    {"Gatcha_Same_EXP": 3, "Gatcha_Max_Gift_Count": 5},
    {"Gatcha_Same_EXP": 3, "Gatcha_Max_Gift_Count": 5},
]

# Days 1, 2, 5, 6 pay fish; days 3 and 4 open boxes (the cell is shown on the board); day 7
# gives the cat numbered here.
ATTENDANCE = [30, 50, 1, 1, 80, 100, ATTENDANCE_CAT]

# Play-time ladder: minutes of play for each level, half the fish it pays. The last row only
# closes the day (the game never pays it): no wait and no fish, so the ladder shows "CLEAR"
# straight after the last paid level instead of counting down to a reward that never comes.
# The six paid levels fit in an hour of play (58 minutes, each counted minute lasting 59 s).
DWELL = [(2, 5), (4, 10), (7, 15), (10, 20), (15, 30), (20, 40), (0, 0)]

SPECTATOR_GOLD_PER = [1.0, 5.0]  # normal, silver

MAP_2_PRICE = 2000000     # gold; each later gold map costs MAP_PRICE_RATIO times the one before,
                          # a little more than the tools' income grows, as the cats' gold adds to it
MAP_PRICE_RATIO = 5.0
STAGES = [  # name, description, currency, max spectators, taps per extra, seconds per spectator
    ("동네 골목", "우리 밴드의 첫 무대. 편의점 앞 골목에서 꿈을 키운다냥.", "Gold", 3, 30, 10),
    ("시장 광장", "장 보러 나온 손님들이 발걸음을 멈추는 활기찬 광장이다냥.", "Gold", 4, 30, 10),
    ("강변 공원", "노을 지는 강가 잔디밭. 산책 나온 고양이들이 모여든다냥.", "Gold", 4, 28, 9),
    ("번화가 거리", "네온사인이 반짝이는 밤거리. 지나가는 모두가 관객이다냥.", "Gold", 5, 28, 9),
    ("해변 산책로", "파도 소리에 맞춰 노래하는 바닷가 무대다냥.", "Fish", 5, 26, 8),
    ("항구 부두", "뱃고동이 울리는 부두. 어부 고양이들이 생선을 던져준다냥.", "Gold", 6, 26, 8),
    ("야시장", "맛있는 냄새가 가득한 야시장 한복판에서 공연한다냥.", "Gold", 6, 24, 7),
    ("눈꽃 마을", "함박눈이 내리는 마을 광장. 따뜻한 노래가 필요하다냥.", "Gold", 7, 24, 7),
    ("사막 오아시스", "뜨거운 모래 너머 오아시스에 모인 여행자들을 위한 무대다냥.", "Gold", 7, 22, 6),
    ("별빛 대극장", "모든 버스커의 꿈. 별빛 아래 가장 큰 무대에 섰다냥!", "Gold", 8, 20, 6),
]
FISH_MAP_PRICE = 500


def map_price(n, currency):
    if n == 1:
        return 0  # always open
    return FISH_MAP_PRICE if currency == "Fish" else nice(MAP_2_PRICE * MAP_PRICE_RATIO ** (n - 2))


def stage_rows():
    return [{"Stage_Name": s[0], "Stage_Explain": s[1], "Stage_Open_Buy_Price": map_price(n, s[2]),
             "Stage_Open_Buy_Type": s[2], "Max_Spectator": s[3], "Spectator_Touch_Counter": s[4],
             "Spectator_time_Counter": s[5]} for n, s in enumerate(STAGES, start=1)]


# ---------------------------------------------------------------------------------------------
# Missions. The game fixes which row holds which goal: a level's rows start at LEVEL_FIRST_ROW
# and follow LAYOUT (levels 3 and 4 keep their cat goal after the skills).
LEVEL_FIRST_ROW = [0, 6, 13, 23, 33, 46, 61, 76, 91, 106]
TOOL_KINDS = ["Mic", "Foothold", "SupportBox"]
SKILLS = ["BurnningSong_On", "NyannyanMode_On"]
HAVE = ["Cat_Have_Level", "Costume_Have_Level", "Accessory_Have_Level"]
LAYOUT = [
    ["Mic", "Foothold", "SupportBox"] + SKILLS,
    ["Mic", "Foothold", "SupportBox", "Cat_Have_Level"] + SKILLS,
    ["Mic"] * 2 + ["Foothold"] * 2 + ["SupportBox"] * 2 + SKILLS + ["Cat_Have_Level"],
    ["Mic"] * 2 + ["Foothold"] * 2 + ["SupportBox"] * 2 + SKILLS + ["Cat_Have_Level"],
    ["Mic"] * 3 + ["Foothold"] * 3 + ["SupportBox"] * 3 + ["Cat_Have_Level"] + SKILLS,
] + [["Mic"] * 3 + ["Foothold"] * 3 + ["SupportBox"] * 3 + HAVE + SKILLS] * 4


def first_item_of_map(m):
    return 0 if m == 1 else 4 + 3 * (m - 2)


def tool_goals(level):
    """(item, level) per tool mission of a mission level, the same items for each kind: the last
    tool of the previous map well levelled and the first tools of this level's map started, so
    that each level asks the player to buy the map whose number it carries."""
    if level == 1:
        return [(0, 0.85)]
    if level == 2:
        return [(first_item_of_map(2), 0.4)]
    older = (first_item_of_map(level - 1) + 2, 0.7)
    newer = [(first_item_of_map(level), 0.4), (first_item_of_map(level) + 1, 0.3)]
    return [older] + newer[:1 if level <= 4 else 2]


KIND_GOAL = {"Mic": 1.0, "Foothold": 1.0, "SupportBox": 0.9}

# Have-level missions (minimum level, how many; the lead cat counts among the cats) and skill
# starts, per mission level.
OTHER_GOALS = [
    {"BurnningSong_On": 1, "NyannyanMode_On": 1},
    {"Cat_Have_Level": (0, 3), "BurnningSong_On": 2, "NyannyanMode_On": 2},
    {"Cat_Have_Level": (0, 6), "BurnningSong_On": 2, "NyannyanMode_On": 2},
    {"Cat_Have_Level": (1, 5), "BurnningSong_On": 3, "NyannyanMode_On": 3},
    {"Cat_Have_Level": (1, 8), "BurnningSong_On": 3, "NyannyanMode_On": 3},
    {"Cat_Have_Level": (1, 12), "Costume_Have_Level": (0, 4), "Accessory_Have_Level": (0, 4),
     "BurnningSong_On": 4, "NyannyanMode_On": 4},
    {"Cat_Have_Level": (2, 6), "Costume_Have_Level": (0, 6), "Accessory_Have_Level": (0, 6),
     "BurnningSong_On": 4, "NyannyanMode_On": 4},
    {"Cat_Have_Level": (2, 10), "Costume_Have_Level": (1, 4), "Accessory_Have_Level": (1, 4),
     "BurnningSong_On": 5, "NyannyanMode_On": 5},
    {"Cat_Have_Level": (3, 8), "Costume_Have_Level": (1, 6), "Accessory_Have_Level": (1, 6),
     "BurnningSong_On": 5, "NyannyanMode_On": 5},
]
LEVEL_REWARD = [50, 80, 100, 150, 200, 250, 300, 400, 500]   # fish for completing the level
MISSION_REWARD = [10, 15, 20, 25, 30, 35, 40, 45, 50]        # fish for each other mission


def level_missions(level):
    """(Mission_Type02, Mission_Count) of each row after the level's first, in row order."""
    rows, seen = [], {}
    for content in LAYOUT[level - 1]:
        if content in TOOL_KINDS:
            k = seen.get(content, 0)
            seen[content] = k + 1
            item, share = tool_goals(level)[k]
            rows.append((item, max(1, int(max_level(item) * share * KIND_GOAL[content] + 0.5))))
        elif content in HAVE:
            rows.append(OTHER_GOALS[level - 1][content])
        else:
            rows.append((0, OTHER_GOALS[level - 1][content]))
    return rows


# Daily missions, rows 106-111 by slot: (goal, reward, reward kind). Slot 0 asks for the
# other five, so its goal is 5. The tap goal is within reach of four auto-clicks (280 taps each), so
# a player who does not tap gets the day's first jelly too.
DAILY = [(5, 50, "Fish"), (1000, 10, "NyanJelly"), (3, 5, "NyanSilk"), (3, 30, "Fish"),
         (10, 10, "NyanJelly"), (5, 10, "NyanSilk")]


def mission_rows():
    rows = []
    for level in range(1, 10):
        assert len(rows) == LEVEL_FIRST_ROW[level - 1]
        goals = level_missions(level)
        # Every other mission of the level must be claimed: a smaller goal would hide the last
        # rows of the list while their progress still raised new-marks.
        rows.append({"Mission_Count": len(goals), "Mission_Give_Count": LEVEL_REWARD[level - 1],
                     "Mission_Give_Type": "Fish", "Mission_Type02": 0})
        for type02, count in goals:
            rows.append({"Mission_Count": count, "Mission_Give_Count": MISSION_REWARD[level - 1],
                         "Mission_Give_Type": "Fish", "Mission_Type02": type02})
    for goal, reward, kind in DAILY:
        rows.append({"Mission_Count": goal, "Mission_Give_Count": reward,
                     "Mission_Give_Type": kind, "Mission_Type02": 0})
    return rows


# ---------------------------------------------------------------------------------------------
def write(name, columns, rows):
    path = os.path.join(CHARTS, name + ".csv")
    with open(path, "w", newline="", encoding="utf-8") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(columns)
        for row in rows:
            out.writerow([row[c] for c in columns])


def main():
    os.makedirs(CHARTS, exist_ok=True)
    write("Cat_Data", ["Cat_Max_Level", "Cat_type"], cat_rows())
    write("Equipment_Data", ["Accessory_Max_Level", "Costume_Max_Level"], equipment_rows())
    write("Level_Data", ["Level_EXP", "Level_Gold", "Level_Gold_Per"], level_rows())
    write("Dwell_Data", ["Dwell_Give_Count", "Dwell_Sec_Time"],
          [{"Dwell_Give_Count": give, "Dwell_Sec_Time": minutes * 60} for minutes, give in DWELL])
    write("Gatcha_Data", ["Gatcha_Same_EXP", "Gatcha_Max_Gift_Count"], GATCHA)
    write("DailyAttendance_Data", ["DailyAttendance_Give_Count"],
          [{"DailyAttendance_Give_Count": v} for v in ATTENDANCE])
    write("Buff_Data", ["Item_Max_Level", "buff_Upgrade_Cool", "buff_Upgrade_Gold_per", "buff_Upgrade_Buff_Time"],
          [FEVER, AUTO_CLICK])
    write("Upgrade_Data", ["Upgrade_BUFF1000_Fish", "Upgrade_BUFF2000_Fish", "Upgrade_GatchaGoldUp"] +
          ["Upgrade_%s_Gold" % g for g in GRADES], upgrade_rows())
    write("Spectator_Data", ["Spectator_Gold_Per"], [{"Spectator_Gold_Per": v} for v in SPECTATOR_GOLD_PER])
    write("Stage_Data", ["Stage_Name", "Stage_Explain", "Stage_Open_Buy_Price", "Stage_Open_Buy_Type",
                         "Max_Spectator", "Spectator_Touch_Counter", "Spectator_time_Counter"], stage_rows())
    write("Busking_Item_Data", ["Item_Name", "Item_Grade", "Item_Max_Level", "Item_Open_Stage",
                                "Item_Upgrade_Click_Gold", "Item_Upgrade_Sec_Gold",
                                "Item_Upgrade_Spectator_Gold", "Item_Upgrade_Gold"], busking_item_rows())
    write("Mission_Data", ["Mission_Count", "Mission_Give_Count", "Mission_Give_Type", "Mission_Type02"],
          mission_rows())
    return 0


if __name__ == "__main__":
    sys.exit(main())
