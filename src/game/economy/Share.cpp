/*
 * Passes the store page address to the platform's share sheet, then chooses the notice from the
 * outcome that comes back.
 */
#include "game/economy/Share.h"

#include <string>

#include "game/cats/UIManager.h"
#include "game/economy/StoreLinks.h"
#include "platform/engine/Registry.h"
#include "platform/share/ShareSheet.h"

void Share::ShareURL() {
    using Outcome = platform::ShareSheet::Outcome;
    const Outcome outcome = platform::ShareSheet::Share(kStorePageUrl);
    // Sharing has already happened here, so a missing UIManager or a Printed outcome drops only
    // the notice.
    if (uIManager == nullptr || outcome == Outcome::Printed) return;
    uIManager->ActivePuchaseFailedPopup(kNoticeCode, outcome == Outcome::Copied
                                                         ? "게임 주소를 복사했어요.\n친구에게 붙여 넣어 보내 주세요!"
                                                         : std::string("복사하지 못했어요. 게임 주소:\n") + kStorePageUrl);
}

void Share::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Share", *this);
    entry.Op("ShareURL", [this] { ShareURL(); });
}
