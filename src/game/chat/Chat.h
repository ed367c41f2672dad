#pragma once
#include <vector>

#include "platform/backend/BackendClient.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/VerticalLayoutGroup.h"

class Server;
class UIManager;

// The public chat channel: joining, the lines of the panel, sending, on/off.
class Chat : public engine::Behaviour {
public:
    // Chat channel
    platform::ChatErrorInfo errorInfo;  // the outcome of the latest join
    int CHAT_COUNT = 0;  // lines in use, 0..20
    int CHAT_NUM = 0;  // line the next message fills
    std::vector<engine::Text*> chatText;
    std::vector<engine::Text*> chatTimeText;
    std::vector<engine::Image*> chatEdge;
    std::vector<engine::GameObject*> chatRt;
    engine::GameObject* rt = nullptr;
    engine::VerticalLayoutGroup* verticalLayoutGroup2 = nullptr;
    engine::Text* frontChatText = nullptr;
    engine::GameObject* chatting = nullptr;
    engine::InputField* chatInputField = nullptr;
    engine::Text* inputFieldText = nullptr;
    engine::Toggle* ChatSettingToggle = nullptr;
    engine::GameObject* innerBG = nullptr;

    // The platform services this one calls, handed over by the scene.
    platform::BackendClient* backend = nullptr;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    UIManager* uIManager = nullptr;

    void StartChat();
    void SendChat();
    void SetActiveChatting();
    void SelectInputField();
    void DeselectInputField();
    void StartOnOffverticalLayoutGroup();

protected:
    void Update() override;
    void Register(engine::Registry& registry) override;
};
