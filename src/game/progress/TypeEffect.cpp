#include "game/progress/TypeEffect.h"

#include "platform/engine/Registry.h"

void TypeEffect::OnEnable() {}
void TypeEffect::NextText() {}
void TypeEffect::NextText1() {}
void TypeEffect::NextText2() {}

void TypeEffect::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("TypeEffect", *this);
    entry.Field("textNumber", textNumber);
    entry.Field("isNormalCat", isNormalCat);
    entry.Field("sliderCheck", sliderCheck);
    entry.Field("stageCheck", stageCheck);
    entry.Object("chatText", chatText);
    entry.Object("TitleText", TitleText);
    entry.Object("notificationText", notificationText);
    entry.Object("chatSound", chatSound);
    entry.Object("normalBox", normalBox);
    entry.Object("buskingToolScrollRect", buskingToolScrollRect);
    entry.Object("SkillChats", SkillChats);
    entry.Op("NextText", [this] { NextText(); });
    entry.Op("NextText1", [this] { NextText1(); });
    entry.Op("NextText2", [this] { NextText2(); });
}
