#include "datacheck/GameShape.h"
#include "datacheck/RuleChecks.h"

namespace datacheck {

namespace {

using namespace shape;

// Every level but the last waits whole minutes and pays fish. The game never pays the last level
// (it only closes the day), so a wait or fish there would show a countdown to a reward that never
// comes: it must be 0 and 0, and the ladder then reads "CLEAR" straight after the last paid level.
void CheckPlayTime(const Chart& dwell, FaultList& faults) {
    for (size_t row = 0; row < dwell.Rows(); ++row) {
        if (row + 1 == dwell.Rows()) {
            for (const char* column : {"Dwell_Sec_Time", "Dwell_Give_Count"}) {
                auto value = dwell.Int(row, column);
                if (value && *value != 0)
                    dwell.Fault(faults, row, column,
                                "the last level only closes the day and is never paid, so it must be 0, not " +
                                    std::to_string(*value));
            }
            continue;
        }
        auto seconds = RequireAtLeast(dwell, faults, row, "Dwell_Sec_Time", 60,
                                      "the game counts whole minutes, so a shorter level pays at once");
        if (seconds && *seconds >= 60 && *seconds % 60 != 0)
            dwell.Fault(faults, row, "Dwell_Sec_Time",
                        "the game counts whole minutes: " + std::to_string(*seconds) + " s is cut to " +
                            std::to_string(*seconds / 60) + " min");
        RequireAtLeast(dwell, faults, row, "Dwell_Give_Count", 1, "this level pays twice this many fish");
    }
}

void CheckAttendance(const Chart& attendance, const Chart& cats, FaultList& faults) {
    for (size_t row : {0, 1, 4, 5})
        RequireAtLeast(attendance, faults, row, "DailyAttendance_Give_Count", 1,
                       "day " + std::to_string(row + 1) + " pays this many fish");
    auto cat = attendance.Int(kAttendanceCatDay, "DailyAttendance_Give_Count");
    int catRows = cats.loaded ? static_cast<int>(cats.Rows()) : kCats;
    if (cat && (*cat < 1 || *cat >= catRows))
        attendance.Fault(faults, kAttendanceCatDay, "DailyAttendance_Give_Count",
                         "the seventh day gives the cat with this number: it must be a cat from 1 to " +
                             std::to_string(catRows - 1));
}

}  // namespace

void CheckRewards(const ChartSet& charts, FaultList& faults) {
    CheckPlayTime(ChartNamed(charts, "Dwell_Data"), faults);
    CheckAttendance(ChartNamed(charts, "DailyAttendance_Data"), ChartNamed(charts, "Cat_Data"), faults);
}

}  // namespace datacheck
