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
// A line's bubble holds three rows of its font: the sender's name, and the longest message the
// chat sends (40 characters) in two.
constexpr int kLineFont = 22;
constexpr engine::Vector2 kPanelSize{1000, 186};
constexpr engine::Vector2 kLineSize{960, 91};
constexpr engine::Vector2 kBubbleSize{800, 91};
// The gap between lines, which the layout keeps; a bubble's tail hangs into the gap below it.
constexpr float kLineGap = 33;

}  // namespace

void BuildChatViews(const MainSceneRoots& roots, const GameManagers& managers) {
    Chat& chat = *managers.chat;
    // The panel shows once the channel is joined; the body moves up while the keyboard is open.
    engine::GameObject& panel = roots.chatting;
    chat.chatting = &panel;
    engine::GameObject& inner = Picture(panel, "InnerBG", {0, 35.3f}, kPanelSize, theme::kPanel).gameObject();
    chat.innerBG = &inner;

    // Twenty lines reused in a ring; each line's bubble is the parent of its message text. A line
    // stays hidden until it holds a message, so the layout stacks only the lines that have text.
    // They scroll inside `Lines`, which cuts them to the panel; it rests at the bottom, where the
    // newest line is. One line shows at a time, over the input field, with the gap under it
    // where its tail hangs (and none of the line above, whose tail hangs over this line's top).
    constexpr float kViewHeight = kLineSize.y + kLineGap;
    engine::GameObject& view = Rect(inner, "Lines", {0, kPanelSize.y / 2 - kViewHeight / 2}, {kLineSize.x, kViewHeight});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.viewport = &view;
    scroll.normalizedPosition = {0, 0};
    engine::GameObject& content = Rect(view, "Content", {0, 0}, {kLineSize.x, kViewHeight});
    content.transform.anchorMin = content.transform.anchorMax = content.transform.pivot = {0.5f, 1};
    content.SetAnchoredPosition({0, 0});
    scroll.content = &content;
    chat.rt = &content;
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = kLineGap;
    // The content is a line and a gap tall for every line: the gap left over goes under the
    // newest line, for its tail, rather than half over the first line.
    layout.padding.bottom = kLineGap;
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    chat.verticalLayoutGroup2 = &layout;
    for (int i = 0; i < kChatLines; ++i) {
        engine::GameObject& line = Hidden(Rect(content, "Line" + std::to_string(i), {0, 0}, kLineSize));
        chat.chatRt.push_back(&line);
        engine::GameObject& bubble = Hidden(Picture(line, "Bubble", {0, 0}, kBubbleSize, theme::kCard).gameObject());
        chat.chatText.push_back(&Label(bubble, "Text", {0, 0}, {kBubbleSize.x - 30, kBubbleSize.y - 6}, "", kLineFont));
        chat.chatEdge.push_back(&Picture(bubble, "Edge", {0, -kBubbleSize.y / 2}, {40, 40}, Sprite("ui", 38)));
        // The time stands beside the bubble's foot, on whichever side the sender's look puts it:
        // the label spans the line, so that either alignment keeps it inside the panel.
        chat.chatTimeText.push_back(&Label(line, "Time", {0, -kLineSize.y / 2 + 16}, {kLineSize.x, 32}, "", kLineFont));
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
