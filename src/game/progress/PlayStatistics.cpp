/*
 * Keeps running totals of taps, gold, boxes and other events, merges them with a stored row and
 * shows them in a popup. Start's timer asks the server for the row once the server's own reading
 * has ended, and Load joins that row to what has been counted since the start. The timer, a pause
 * and quitting all save through Save, which does nothing until Load has run. Gold is held as
 * vectors of base-10,000 digits, lowest first, which the helpers at the top add, compare and
 * print.
 */
#include "game/progress/PlayStatistics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/economy/NumberText.h"
#include "game/startup/RowValue.h"
#include "game/startup/Server.h"
#include "game/startup/ServiceDate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

namespace {

// Adds base-10,000 digits (least significant first) to others, carrying.
void AddDigits(std::vector<int>& to, const std::vector<int>& from) {
    // The loop outlasts the added digits while a carry is left, and appends a digit where the
    // target ends: {9999, 9999} plus {1} gives {0, 0, 1}.
    int carry = 0;
    for (size_t k = 0; k < from.size() || carry > 0; ++k) {
        if (k == to.size()) to.push_back(0);
        const int sum = to[k] + (k < from.size() ? from[k] : 0) + carry;
        to[k] = sum % 10000;
        carry = sum / 10000;
    }
}

// Adds a whole amount to base-10,000 digits (least significant first), carrying: every gold the
// game adds passes here, so the amount is not turned into a vector of digits first.
void AddAmount(std::vector<int>& to, uint64_t amount) {
    // Each pass takes the lowest four decimal digits of the amount: {9990} plus 20015 leaves 5
    // with carry 1, then 2 + 1, so {5, 3}, which is 30005.
    uint64_t carry = 0;
    for (size_t k = 0; amount > 0 || carry > 0; ++k) {
        if (k == to.size()) to.push_back(0);
        const uint64_t sum = static_cast<uint64_t>(to[k]) + amount % 10000 + carry;
        amount /= 10000;
        to[k] = static_cast<int>(sum % 10000);
        carry = sum / 10000;
    }
}

std::vector<int> Digits(uint64_t amount) {
    std::vector<int> digits;
    do {
        digits.push_back(static_cast<int>(amount % 10000));
        amount /= 10000;
    } while (amount > 0);
    return digits;
}

// Zeros at the high end are skipped first, so {5, 0} equals {5}. After that more digits means
// larger, and equal lengths are compared from the highest digit down. Equal amounts give false, so
// a tie leaves a record as it is.
bool Less(const std::vector<int>& a, const std::vector<int>& b) {
    auto top = [](const std::vector<int>& d) {
        size_t n = d.size();
        while (n > 1 && d[n - 1] == 0) --n;
        return n;
    };
    const size_t na = top(a), nb = top(b);
    if (na != nb) return na < nb;
    for (size_t k = na; k-- > 0;)
        if (a[k] != b[k]) return a[k] < b[k];
    return false;
}

// The balance form of the gold counter ("12만 0345원").
std::string GoldText(const std::vector<int>& digits) {
    numbertext::ShortText text;
    numbertext::AppendBalance(text, digits);
    return std::string(text.view());
}

// A day as the statistics row keeps it: "2026-01-31".
std::string DayText(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

// Brings stored digits into the range the adding code relies on: a digit outside 0 to 9999 becomes
// 0 on its own, and an empty list becomes {0}.
std::vector<int> DigitList(const nlohmann::json& row, const std::string& column) {
    std::vector<int> digits = rowvalue::IntList(row, column);
    for (int& digit : digits)
        if (digit < 0 || digit > 9999) digit = 0;
    if (digits.empty()) digits.push_back(0);
    return digits;
}

std::string PlayTime(int minutes) {
    if (minutes < 60) return std::to_string(minutes) + "분";
    return std::to_string(minutes / 60) + "시간 " + std::to_string(minutes % 60) + "분";
}

}  // namespace

// The tap counts even when its gold is 0. Gold here only competes for the record; the totals grow
// in CountGold.
void PlayStatistics::CountTap(double gold) {
    ++taps;
    const std::vector<int> amount = Digits(numbertext::WholeAmount(gold));
    if (Less(bestTapGold, amount)) bestTapGold = amount;
}

void PlayStatistics::CountSecondGold(double gold) {
    const std::vector<int> amount = Digits(numbertext::WholeAmount(gold));
    if (Less(bestSecondGold, amount)) bestSecondGold = amount;
}

void PlayStatistics::CountGold(double gold) {
    const uint64_t amount = numbertext::WholeAmount(gold);
    if (amount == 0) return;
    AddAmount(goldEarned, amount);
    // The day has to roll before the amount is added, or the first gold of a new day would join
    // the old total and be cleared with it.
    RollToday();
    AddAmount(goldToday, amount);
}

void PlayStatistics::RollToday() {
    if (!server || server->currentTimeDate == servicedate::TimePoint{}) return;
    // The day's text is written again only when the day changes.
    const std::chrono::sys_days day = servicedate::DayOf(server->currentTimeDate);
    // The empty check covers the first call, when lastDay_ is still the default day and no text
    // has been written.
    if (day != lastDay_ || lastDayText_.empty()) {
        lastDay_ = day;
        lastDayText_ = DayText(day);
    }
    const std::string& today = lastDayText_;
    if (today == goldTodayDay) return;
    goldTodayDay = today;
    goldToday = {0};
}

// Load looks up these same column names, so a rename has to be made in both places.
nlohmann::json PlayStatistics::Columns() const {
    return {{"taps", taps},
            {"goldEarned", goldEarned},
            {"goldToday", goldToday},
            {"goldTodayDay", goldTodayDay},
            {"bestTapGold", bestTapGold},
            {"bestSecondGold", bestSecondGold},
            {"normalBoxes", normalBoxes},
            {"premiumBoxes", premiumBoxes},
            {"equipmentBoxes", equipmentBoxes},
            {"fevers", fevers},
            {"autoClicks", autoClicks},
            {"offlineRewards", offlineRewards},
            {"daysAttended", daysAttended}};
}

// A null row means that nothing is stored. Counts are added and not replaced, so a second call in
// the same run would add the stored values twice.
void PlayStatistics::Load(const nlohmann::json* row) {
    isLoaded = true;
    // Comes before the null check because the shop's counters are used even without a row.
    TakeBoxesFromTheShop(row);
    if (row == nullptr) return;
    // What was counted in this run before the row arrived is added to what was stored.
    const auto stored = [row](const char* column) { return static_cast<int64_t>(rowvalue::Int(*row, column)); };
    taps += stored("taps");
    equipmentBoxes += stored("equipmentBoxes");
    fevers += stored("fevers");
    autoClicks += stored("autoClicks");
    offlineRewards += stored("offlineRewards");
    daysAttended += stored("daysAttended");
    // Copied first because the next line overwrites goldEarned: 9000 stored and 1500 earned here
    // give {500, 1}, or 10500.
    const std::vector<int> earnedHere = goldEarned;
    goldEarned = DigitList(*row, "goldEarned");
    AddDigits(goldEarned, earnedHere);
    const std::string storedDay = rowvalue::Text(*row, "goldTodayDay");
    // The stored gold of the day is joined only if this run has no day yet or has the same one;
    // otherwise it belongs to another day and is left out. RollToday below then clears the total
    // if the day taken from the row is not today.
    if (goldTodayDay.empty() || storedDay == goldTodayDay) {
        const std::vector<int> todayHere = goldToday;
        goldToday = DigitList(*row, "goldToday");
        goldTodayDay = storedDay;
        AddDigits(goldToday, todayHere);
    }
    RollToday();
    // Records merge by taking the larger value, since the sum of two bests is an amount that no
    // single tap or second reached.
    for (auto* best : {&bestTapGold, &bestSecondGold}) {
        const std::vector<int> storedBest = DigitList(*row, best == &bestTapGold ? "bestTapGold" : "bestSecondGold");
        if (Less(*best, storedBest)) *best = storedBest;
    }
}

// Boxes are counted here as they open. Before that, a row had no such columns and the shop's own
// counters were all there was: the premium count is the boxes opened, the normal one is the price
// step, one ahead of the boxes opened. A row without the columns takes them from there once,
// this run's opens included, as the shop's counters hold those too.
void PlayStatistics::TakeBoxesFromTheShop(const nlohmann::json* row) {
    if (!shop) return;
    // Takes the maximum and not a sum, since the shop's counters include this run's opens: a price
    // step of 8 means 7 boxes, and 2 counted here are already among them.
    if (row == nullptr || !rowvalue::Has(*row, "normalBoxes"))
        normalBoxes = std::max<int64_t>(normalBoxes, shop->normalBoxOpenCount - 1);
    if (row == nullptr || !rowvalue::Has(*row, "premiumBoxes"))
        premiumBoxes = std::max<int64_t>(premiumBoxes, shop->premiumBoxOpenCount);
    if (row == nullptr) return;
    if (rowvalue::Has(*row, "normalBoxes")) normalBoxes += rowvalue::Int(*row, "normalBoxes");
    if (rowvalue::Has(*row, "premiumBoxes")) premiumBoxes += rowvalue::Int(*row, "premiumBoxes");
}

// With both catCaching and server set this gives 12 rows, the number in kMostRows, so a row added
// here needs that raised too.
std::vector<StatisticsRow> PlayStatistics::Rows() const {
    const auto count = [](int64_t n) { return std::to_string(n); };
    std::vector<StatisticsRow> rows{
        {"총 탭", count(taps) + "회"},
        {"지금까지 번 골드", GoldText(goldEarned)},
        {"오늘 번 골드", GoldText(goldToday)},
        {"탭 한 번 최고 골드", GoldText(bestTapGold)},
        {"초당 최고 골드", GoldText(bestSecondGold)},
        {"연 상자", "일반 " + count(normalBoxes) + " · 프리미엄 " + count(premiumBoxes) + " · 장비 " + count(equipmentBoxes)},
    };
    if (catCaching) {
        rows.push_back({"모은 고양이", count(static_cast<int64_t>(catCaching->holdingCat.size())) + " / 100"});
        rows.push_back({"모은 장비", "코스튬 " + count(static_cast<int64_t>(catCaching->holdingCostume.size())) +
                                         "개 · 악세사리 " +
                                         count(static_cast<int64_t>(catCaching->holdingAccessory.size())) + "개"});
    }
    rows.push_back({"스킬 발동", "열창타임 " + count(fevers) + "회 · 냥냥모드 " + count(autoClicks) + "회"});
    if (server) rows.push_back({"플레이 시간", PlayTime(server->connectionMin)});
    rows.push_back({"오프라인 보상", count(offlineRewards) + "회"});
    rows.push_back({"출석한 날", count(daysAttended) + "일"});
    return rows;
}

void PlayStatistics::OpenStatisticsPopup() {
    const std::vector<StatisticsRow> rows = Rows();
    // Walks the views and not the rows, so spare views are hidden and rows beyond the last view
    // are not shown. The texts are filled in on opening and do not follow later counts.
    for (size_t i = 0; i < statisticsRows.size(); ++i) {
        const StatisticsRowView& view = statisticsRows[i];
        view.row->SetActive(i < rows.size());
        if (i >= rows.size()) continue;
        view.label->text = rows[i].label;
        view.value->text = rows[i].value;
    }
    if (statisticsPopup) statisticsPopup->SetActive(true);
}

void PlayStatistics::CloseStatisticsPopup() {
    if (statisticsPopup) statisticsPopup->SetActive(false);
}

void PlayStatistics::Start() {
    // The row is read once the game has loaded; after that it is written every 20 s and when
    // the game is paused or closed.
    InvokeRepeating("PlayStatisticsTick", 1, 1, [this, seconds = 0]() mutable {
        if (!isLoaded) {
            if (server && server->isReadEnd && !isReading) {
                // Set before the request so that later ticks do not ask again while the row is on
                // its way.
                isReading = true;
                server->ReadStatistics();
            }
            return;
        }
        // The counter lives in the lambda and starts only after loading, so the first timed save
        // comes on the 20th tick from then.
        if (++seconds % static_cast<int>(kSaveSeconds) == 0) Save();
    });
}

void PlayStatistics::OnApplicationPause(bool paused) {
    // Only going into a pause saves; coming back from it does not.
    if (paused) Save();
}

void PlayStatistics::OnApplicationQuit() { Save(); }

void PlayStatistics::Save() {
    if (isLoaded && server) server->ASaveStatistics();
}

void PlayStatistics::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("PlayStatistics", *this);
    entry.Field("taps", taps);
    entry.Field("goldEarned", goldEarned);
    entry.Field("goldToday", goldToday);
    entry.Field("bestTapGold", bestTapGold);
    entry.Field("bestSecondGold", bestSecondGold);
    entry.Field("normalBoxes", normalBoxes);
    entry.Field("premiumBoxes", premiumBoxes);
    entry.Field("equipmentBoxes", equipmentBoxes);
    entry.Field("fevers", fevers);
    entry.Field("autoClicks", autoClicks);
    entry.Field("offlineRewards", offlineRewards);
    entry.Field("daysAttended", daysAttended);
    entry.Field("isLoaded", isLoaded);
    entry.Object("statisticsPopup", statisticsPopup);
    entry.Op("OpenStatisticsPopup", [this] { OpenStatisticsPopup(); });
    entry.Op("CloseStatisticsPopup", [this] { CloseStatisticsPopup(); });
}
