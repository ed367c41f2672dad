#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

// The currency beside a price that the rules may replace with words (the normal box reads
// "무료 뽑기" while a free draw waits): the icon shows while the label reads an amount, from the
// moment the label is shown.
class PriceIcon : public engine::Behaviour {
public:
    engine::GameObject* icon = nullptr;

protected:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};
