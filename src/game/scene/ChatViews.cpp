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
// A line's words are drawn at a size read at arm's length. Its bubble holds three rows of them
// (the sender's name, and the longest message the chat sends, 40 characters, in two), clear of
// its rim.
constexpr int kLineFont = 26;
constexpr float kTextRows = 3 * 30;  // the font's rows are 30 apart
constexpr engine::Vector2 kTextInset{24, 8};
constexpr engine::Vector2 kBubbleSize{792, kTextRows + 2 * kTextInset.y};
// The time stands beside the bubble's foot, in the room left on either side of it.
constexpr int kTimeFont = 26;
constexpr engine::Vector2 kLineSize{960, kBubbleSize.y};
// The gap between lines, which the layout keeps; a bubble's tail hangs into the gap below it, its
// tip 24 below the bubble (where the chat's rules put it).
constexpr float kLineGap = 33;
constexpr engine::Vector2 kTailSize{48, 48};
constexpr float kTailRoom = 25;
// The panel: the newest line and room for its tail, over the input row; no taller, so that a
// special spectator coming in at its lowest keeps its head in sight over it.
constexpr float kViewHeight = kLineSize.y + kTailRoom;
constexpr float kInputRow = 56;
constexpr engine::Vector2 kPanelSize{1000, kViewHeight + kInputRow};

}  // namespace

void BuildChatViews(const MainSceneRoots& roots, const GameManagers& managers) {
    Chat& chat = *managers.chat;
    // The panel shows once the channel is joined; the body moves up while the keyboard is open. It
    // stands on its foot, so that it rises from just over the preview line, however tall it is.
    engine::GameObject& panel = roots.chatting;
    chat.chatting = &panel;
    engine::GameObject& inner = Picture(panel, "InnerBG", {0, 0}, kPanelSize, theme::kPanel).gameObject();
    Place(inner, Anchor::Bottom, {0, 35.3f}, kPanelSize);
    chat.innerBG = &inner;

    // Twenty lines reused in a ring; each line's bubble is the parent of its message text. A line
    // stays hidden until it holds a message, so the layout stacks only the lines that have text.
    // They scroll inside `Lines`, which cuts them to the panel; it rests at the bottom, where the
    // newest line is. One line shows at a time, over the input field, with the gap under it
    // where its tail hangs (and none of the line above, whose tail hangs over the gap above).
    engine::GameObject& view = Rect(inner, "Lines", {0, 0}, {kLineSize.x, kViewHeight});
    Place(view, Anchor::Top, {0, 0}, {kLineSize.x, kViewHeight});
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
    // The content is a line and a gap tall for every line: of the gap left over, the room for
    // its tail goes under the newest line, the rest over the oldest.
    layout.padding.bottom = kTailRoom;
    layout.padding.top = kLineGap - kTailRoom;
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    chat.verticalLayoutGroup2 = &layout;
    for (int i = 0; i < kChatLines; ++i) {
        engine::GameObject& line = Hidden(Rect(content, "Line" + std::to_string(i), {0, 0}, kLineSize));
        chat.chatRt.push_back(&line);
        engine::GameObject& bubble = Hidden(Picture(line, "Bubble", {0, 0}, kBubbleSize, theme::kCard).gameObject());
        // The tail hangs from a bottom corner by its tip (its pivot), which the rules put beside
        // and below the corner, mirrored on the right: the picture reaches up into the corner
        // and joins the bubble's rim there. Drawn before the words, which it never hides.
        engine::Image& tail = Picture(bubble, "Edge", {0, 0}, kTailSize, Sprite("ui", 38));
        tail.gameObject().transform.pivot = {0, 0};
        tail.raycastTarget = false;
        chat.chatEdge.push_back(&tail);
        chat.chatText.push_back(
            &Label(bubble, "Text", {0, 0}, {kBubbleSize.x - 2 * kTextInset.x, kTextRows}, "", kLineFont));
        // The time stands beside the bubble's last row, on whichever side the sender's look puts
        // it: the label spans the line, so that either alignment puts it next to the bubble.
        chat.chatTimeText.push_back(&Label(line, "Time", {0, -kLineSize.y / 2 + kTextInset.y + kTextRows / 6},
                                           {kLineSize.x, kTextRows / 3}, "", kTimeFont));
    }

    // The input row along the panel's foot.
    constexpr float kRowMiddle = -kPanelSize.y / 2 + kInputRow / 2;
    engine::GameObject& field =
        Picture(inner, "ChatInput", {-90, kRowMiddle}, {780, 50}, theme::kInputField).gameObject();
    auto& input = field.AddComponent<engine::InputField>();
    chat.inputFieldText = &Label(field, "Text", {0, 0}, {750, 46}, "", 34);
    input.textComponent = chat.inputFieldText;
    input.onSelect.AddListener([&chat](const std::string&) { chat.SelectInputField(); });
    input.onDeselect.AddListener([&chat](const std::string&) { chat.DeselectInputField(); });
    // Enter sends, as the send button does.
    input.onSubmit.AddListener([&chat](const std::string&) { chat.SendChat(); });
    chat.chatInputField = &input;
    // The row is slimmer than most buttons: its word is at the size that slimmer face holds.
    engine::Button& send = TextButton(inner, "SendButton", {400, kRowMiddle}, {160, 52}, "보내기", [&chat] { chat.SendChat(); });
    CaptionOf(send).fontSize = theme::kSmallFont - 2;

    // The one-line preview on the main screen, and the on/off switch in the options screen.
    chat.frontChatText = &Label(roots.main, "FrontChatText", {0, -786}, {1000, 46}, "", 32);
    Hidden(chat.frontChatText->gameObject());
    // While the keyboard is open the panel rises over the main screen's controls (the menu
    // toggle among them): it is drawn over them, so that a press on the panel lands on it.
    panel.SetAsLastSibling();
    engine::GameObject& toggleObject =
        Picture(roots.settingPopup, "ChatSettingToggle", {-100, 250}, {80, 80}, Sprite("ui", 39)).gameObject();
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    toggle.graphic = &Picture(toggleObject, "Check", {0, 0}, {60, 60}, Sprite("ui", 40)).gameObject();
    toggle.SetIsOnWithoutNotify(true);
    toggle.onValueChanged.AddListener([&chat](bool) { chat.SetActiveChatting(); });
    chat.ChatSettingToggle = &toggle;
}
