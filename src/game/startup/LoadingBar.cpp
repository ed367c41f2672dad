#include "game/startup/LoadingBar.h"

#include "game/startup/Server.h"

void LoadingBar::Update() {
    if (server == nullptr || bar == nullptr) return;
    // Before the loader starts its count is 0 with nothing loaded yet.
    const int outstanding = server->aCount > 0 ? server->aCount : Server::kLoadingReplies;
    const float done = server->isReadEnd ? 1.0f
                                         : static_cast<float>(Server::kLoadingReplies - outstanding) /
                                               static_cast<float>(Server::kLoadingReplies);
    bar->SetValueWithoutNotify(done);
}
