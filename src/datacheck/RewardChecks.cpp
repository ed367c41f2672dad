#include "datacheck/GameShape.h"
#include "datacheck/RuleChecks.h"

namespace datacheck {

namespace {

using namespace shape;

void CheckPlayTime(const Chart& dwell, FaultList& faults) {
    for (size_t row = 0; row < dwell.Rows(); ++row) {
        auto seconds = RequireAtLeast(dwell, faults, row, "Dwell_Sec_Time", 60,
                                      "the game counts whole minutes, so a shorter level pays at once");
        if (seconds && *seconds >= 60 && *seconds % 60 != 0)
            dwell.Fault(faults, row, "Dwell_Sec_Time",
                        "the game counts whole minutes: " + std::to_string(*seconds) + " s is cut to " +
                            std::to_string(*seconds / 60) + " min");
        if (row + 1 < dwell.Rows())
            RequireAtLeast(dwell, faults, row, "Dwell_Give_Count", 1, "this level pays twice this many fish");
        else
            RequireAtLeast(dwell, faults, row, "Dwell_Give_Count", 0,
                           "the last level is never paid (it only closes the day)");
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
