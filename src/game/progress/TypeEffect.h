#pragma once
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"

class Chat;
class MenuButton;
class Server;
class Shop;
class SoundManger;
class Tutorial;

// The tutorial's step counter and its scripted lines.
class TypeEffect : public engine::Behaviour {
public:
    // Tutorial script
    int textNumber = 0;  // the next step to run
    bool isNormalCat = false;  // speaker of the step just run: true the singing cat
    bool sliderCheck = false;
    bool stageCheck = false;
    engine::Text* chatText = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* notificationText = nullptr;
    engine::AudioSource* chatSound = nullptr;
    engine::GameObject* normalBox = nullptr;
    engine::ScrollRect* buskingToolScrollRect = nullptr;
    std::vector<engine::GameObject*> SkillChats;

    // The managers this one calls, wired by the scene.
    Tutorial* tutorial = nullptr;
    Server* server = nullptr;
    Shop* shop = nullptr;
    MenuButton* menuButton = nullptr;
    Chat* chat = nullptr;
    SoundManger* soundManger = nullptr;

    void NextText();
    void NextText1();
    void NextText2();

protected:
    void OnEnable() override;
    void Register(engine::Registry& registry) override;

private:
    void RunStep(int step);
    void StartNoticeBlink();
    engine::Routine ChatBlink();
    engine::Routine NoticeBlink();
    engine::Routine SliderCheckTimer();
};
