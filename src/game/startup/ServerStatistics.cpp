// The play statistics' own row: read once the game has loaded, inserted when there is none yet,
// written with the counts as they are now. A failed write is not retried on its own: the next
// periodic write carries the same counts and more.
#include "game/progress/PlayStatistics.h"
#include "game/startup/RowValue.h"
#include "game/startup/Server.h"

void Server::ReadStatistics() {
    backend->GetMyRowAsync(PlayStatistics::kTable, Guarded([this](const Reply& reply) {
        if (!playStatistics) return;
        if (!reply.IsSuccess()) {
            playStatistics->isReading = false;  // asked again a second later
            return;
        }
        const nlohmann::json* row = rowvalue::FirstRow(reply.Body());
        if (row) statisticsInDate = rowvalue::Text(*row, "inDate");
        playStatistics->Load(row);
        if (!row) ASaveStatistics();
    }));
}

void Server::ASaveStatistics() {
    if (!playStatistics || !playStatistics->isLoaded) return;
    if (statisticsInDate.empty()) {
        if (isInsertingStatistics) return;
        isInsertingStatistics = true;
        backend->InsertRowAsync(PlayStatistics::kTable, playStatistics->Columns(), Guarded([this](const Reply& reply) {
            isInsertingStatistics = false;
            if (reply.IsSuccess()) statisticsInDate = reply.Body().value("inDate", "");
        }));
        return;
    }
    backend->UpdateRowAsync(PlayStatistics::kTable, statisticsInDate, playStatistics->Columns(), nullptr);
}
