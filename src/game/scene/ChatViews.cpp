#include <string>

#include "game/chat/Chat.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/scene/Views.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/VerticalLayoutGroup.h"

using namespace scenekit;

namespace {

constexpr int kChatLines = 20;
// A line holds two rows of its font, what the longest message the chat sends (40 characters) takes.
constexpr int kLineFont = 26;

}  // namespace

void BuildChatViews(const MainSceneRoots& roots, const GameManagers& managers) {
    Chat& chat = *managers.chat;
    // The panel shows once the channel is joined; the body moves up while the keyboard is open.
    engine::GameObject& panel = roots.chatting;
    chat.chatting = &panel;
    engine::GameObject& inner = Picture(panel, "InnerBG", {0, 35.3f}, {1000, 186}, theme::kPanel).gameObject();
    chat.innerBG = &inner;

    // Twenty lines reused in a ring; each line's bubble is the parent of its message text. A line
    // stays hidden until it holds a message, so the layout stacks only the lines that have text.
    // They scroll inside `Lines`, which cuts them to the panel; it rests at the bottom, where the
    // newest line is. One line shows at a time, over the input field.
    engine::GameObject& view = Rect(inner, "Lines", {0, 27}, {960, 116});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.viewport = &view;
    scroll.normalizedPosition = {0, 0};
    engine::GameObject& content = Rect(view, "Content", {0, 0}, {960, 116});
    content.transform.anchorMin = content.transform.anchorMax = content.transform.pivot = {0.5f, 1};
    content.SetAnchoredPosition({0, 0});
    scroll.content = &content;
    chat.rt = &content;
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 33;
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    chat.verticalLayoutGroup2 = &layout;
    for (int i = 0; i < kChatLines; ++i) {
        engine::GameObject& line = Hidden(Rect(content, "Line" + std::to_string(i), {0, 0}, {960, 80}));
        chat.chatRt.push_back(&line);
        engine::GameObject& bubble = Hidden(Picture(line, "Bubble", {0, 0}, {800, 80}, theme::kCard).gameObject());
        chat.chatText.push_back(&Label(bubble, "Text", {0, 0}, {760, 70}, "", kLineFont));
        chat.chatEdge.push_back(&Picture(bubble, "Edge", {0, -40}, {30, 30}, Sprite("ui", 38)));
        chat.chatTimeText.push_back(&Label(line, "Time", {450, -22}, {100, 36}, "", 26));
    }

    engine::GameObject& field = Picture(inner, "ChatInput", {-90, -60}, {780, 56}, theme::kInputField).gameObject();
    auto& input = field.AddComponent<engine::InputField>();
    chat.inputFieldText = &Label(field, "Text", {0, 0}, {750, 50}, "", 34);
    input.textComponent = chat.inputFieldText;
    input.onSelect.AddListener([&chat](const std::string&) { chat.SelectInputField(); });
    input.onDeselect.AddListener([&chat](const std::string&) { chat.DeselectInputField(); });
    // Enter sends, as the send button does.
    input.onSubmit.AddListener([&chat](const std::string&) { chat.SendChat(); });
    chat.chatInputField = &input;
    TextButton(inner, "SendButton", {400, -58}, {160, 64}, "보내기", [&chat] { chat.SendChat(); });

    // The one-line preview on the main screen, and the on/off switch in the options screen.
    chat.frontChatText = &Label(roots.main, "FrontChatText", {0, -786}, {1000, 46}, "", 32);
    Hidden(chat.frontChatText->gameObject());
    engine::GameObject& toggleObject =
        Picture(roots.settingPopup, "ChatSettingToggle", {-100, 250}, {80, 80}, Sprite("ui", 39)).gameObject();
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    toggle.graphic = &Picture(toggleObject, "Check", {0, 0}, {60, 60}, Sprite("ui", 40)).gameObject();
    toggle.SetIsOnWithoutNotify(true);
    toggle.onValueChanged.AddListener([&chat](bool) { chat.SetActiveChatting(); });
    chat.ChatSettingToggle = &toggle;
}
