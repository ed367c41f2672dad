#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

class Server;
class SoundManger;
class Tutorial;
class TypeEffect;

// The one-time prompt asking whether the player enjoys the game.
class Rating : public engine::Behaviour {
public:
    enum class EState { NotChoies = 0, YesFun = 1, NoFun = 2 };

    // Rating prompt
    EState eState = EState::NotChoies;
    std::vector<engine::Text*> ratingButtonTexts;  // 0 the "no" answer, 1 the "yes" answer
    engine::GameObject* opinionPopup = nullptr;
    engine::InputField* opinionText = nullptr;
    engine::Button* BGButton = nullptr;

    // The managers this one calls, wired by the scene.
    TypeEffect* typeEffect = nullptr;
    Tutorial* tutorial = nullptr;
    Server* server = nullptr;
    SoundManger* soundManger = nullptr;

    void ActiveRatingPopup();
    void ChoiseFun(bool isYes);
    void MoveRatingSite();
    void CloseRatingPopup();
    void ActiveOpinionPopup();
    void SendOpinion();

protected:
    void Register(engine::Registry& registry) override;
};
