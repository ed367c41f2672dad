// The title cover with its status line and the popups that open over it, the band-name popup and
// the band's name with its jelly and silk on the main screen.
#include "game/scene/SceneKit.h"
#include "game/scene/ScreenViews.h"
#include "game/scene/Theme.h"
#include "game/startup/LoadingBar.h"
#include "platform/engine/InputField.h"

using namespace scenekit;

void BuildTitleAndAccount(const MainSceneRoots& roots, Server& server) {
    // The title covers the whole game while it signs in and loads; its status line says how far.
    roots.title.AddComponent<engine::Image>().sprite = Sprite("title", 0);
    server.titleBG = &roots.title;
    engine::GameObject& gameNameBanner = Picture(roots.title, "GameName", {0, 560}, {940, 260}, Sprite("ui", 27)).gameObject();
    engine::Text& gameName = Label(gameNameBanner, "Text", {0, 20}, {800, 160}, "Pawstreet", 120);
    gameName.color = engine::Color::White();
    engine::Image& taglineBacking = Picture(roots.title, "Tagline", {0, 360}, {640, 80}, theme::kPanel);
    taglineBacking.color = theme::kHudBacking;
    Label(taglineBacking.gameObject(), "Text", {0, 0}, {600, 70}, "길고양이 밴드의 거리 공연", theme::kBodyFont).color =
        engine::Color::White();
    engine::Slider& progress = Bar(roots.title, "LoadingBar", {0, -560}, {800, 50}, theme::kFill);
    progress.interactable = false;
    auto& loadingBar = roots.title.AddComponent<LoadingBar>();
    loadingBar.server = &server;
    loadingBar.bar = &progress;
    // The status line's count is drawn large, so the line has room for it.
    server.serverText = &Label(roots.title, "ServerText", {0, -720}, {1000, 220}, "", 60);

    // Both can open while the title is still up, so they sit on it.
    engine::GameObject& reconnect = Popup(roots.title, "ReconnectPopup", {860, 560});
    Label(reconnect, "Text", {0, 80}, {760, 200}, "서버에 연결할 수 없습니다.");
    TextButton(reconnect, "ReconnectButton", {0, -170}, {360, 110}, "다시 연결", [&server] { server.ReLoadScene(); });
    server.serverReconnectPopup = &reconnect;

    engine::GameObject& update = Popup(roots.title, "UpdatePopup", {860, 600});
    server.updateText = &Label(update, "UpdateText", {0, 100}, {760, 200});
    // Declining an optional update closes the popup and goes on loading, once.
    server.updatePopupCloseButton = &TextButton(update, "CloseButton", {0, -200}, {360, 110}, "나중에",
                                             [&server, &update] {
                                                 update.SetActive(false);
                                                 server.CancelUpdate();
                                             })
                                         .gameObject();

    // The band name is asked for during the tutorial.
    engine::GameObject& nickname = Popup(roots.popups, "NicknamePopup", {860, 640});
    Title(nickname, "밴드 이름");
    Label(nickname, "Hint", {0, 180}, {760, 60}, "밴드 이름을 정해 주세요 (8자까지)", theme::kSmallFont).color =
        theme::kMutedInk;
    engine::GameObject& field = Picture(nickname, "NicknameInput", {0, 80}, {640, 110}, theme::kInputField).gameObject();
    auto& input = field.AddComponent<engine::InputField>();
    input.textComponent = &Label(field, "Text", {0, 0}, {600, 100});
    server.nicknameInputField = &input;
    server.warningText = &Label(nickname, "WarningText", {0, -40}, {760, 60});
    server.warningText->color = theme::kWarningInk;
    Hidden(server.warningText->gameObject());
    TextButton(nickname, "ConfirmButton", {0, -200}, {320, 110}, "확인", [&server] { server.NickNameSet(); });
    server.nicknameSetPopup = &nickname;

    server.popUpBG = &roots.popUpBG;
    engine::GameObject& top = Rect(roots.main, "Band", {265, 850}, {520, 190});
    // The name's "밴드" is drawn at 47, so the line is tall enough for it.
    server.nameText = &Label(top, "BandName", {0, 48}, {500, 84}, "", 44);
    server.nameText->color = engine::Color::White();
    const auto balance = [&top](const char* name, float x, engine::SpriteId icon) {
        engine::Image& pill = Picture(top, name, {x, -48}, {245, 84}, theme::kPanel);
        pill.color = theme::kHudBacking;
        pill.raycastTarget = false;
        Picture(pill.gameObject(), "Icon", {-84, 0}, {66, 66}, std::move(icon)).raycastTarget = false;
        engine::Text& amount = Label(pill.gameObject(), "Amount", {36, 0}, {160, 74}, "0");
        amount.color = engine::Color::White();
        return &amount;
    };
    server.jellyText = balance("Jelly", -127, theme::kJellyIcon);
    server.silkText = balance("Silk", 127, theme::kSilkIcon);
}
