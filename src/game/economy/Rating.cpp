#include "game/economy/Rating.h"

#include "platform/engine/Registry.h"

void Rating::ActiveRatingPopup() {}
void Rating::ChoiseFun(bool /*isYes*/) {}
void Rating::MoveRatingSite() {}
void Rating::CloseRatingPopup() {}
void Rating::ActiveOpinionPopup() {}
void Rating::SendOpinion() {}

void Rating::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Rating", *this);
    entry.Field("eState", eState);
    entry.Object("ratingButtonTexts", ratingButtonTexts);
    entry.Object("opinionPopup", opinionPopup);
    entry.Object("opinionText", opinionText);
    entry.Object("BGButton", BGButton);
    entry.Op("ActiveRatingPopup", [this] { ActiveRatingPopup(); });
    entry.Op("ChoiseFun", [this](bool isYes) { ChoiseFun(isYes); });
    entry.Op("MoveRatingSite", [this] { MoveRatingSite(); });
    entry.Op("CloseRatingPopup", [this] { CloseRatingPopup(); });
    entry.Op("ActiveOpinionPopup", [this] { ActiveOpinionPopup(); });
    entry.Op("SendOpinion", [this] { SendOpinion(); });
}
