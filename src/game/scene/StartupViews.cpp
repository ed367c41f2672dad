#include <string>
#include <tuple>

#include "game/cats/UIManager.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/scene/Views.h"
#include "game/startup/LoadingBar.h"
#include "game/startup/Server.h"
#include "platform/engine/Animator.h"
#include "platform/engine/InputField.h"

using namespace scenekit;

namespace {

constexpr int kAttendanceDays = 7;
constexpr int kRankings = 4;
constexpr int kBoardLines = 10;
constexpr float kCanvasPixelsPerUnit = 192;  // the camera shows 10 units over the canvas's 1920

// What each day of the board pays: fish, except a premium box on day 3, an equipment box on day 4
// and a cat on day 7.
const engine::SpriteId kAttendanceRewardIcons[kAttendanceDays] = {
    theme::kFishIcon, theme::kFishIcon, {"box", 1}, {"box", 2}, theme::kFishIcon, theme::kFishIcon, {"box", 1}};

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

void BuildIntroRanking(const MainSceneRoots& roots, Server& server) {
    // The leaders of the four rankings, each with a band dressed as its leader dressed it. The slots
    // go by the score texts' order (cats, normal boxes, premium boxes, minutes); the nickname texts
    // are listed by ranking number (cats, premium, normal, minutes), so slots 1 and 2 swap there.
    engine::GameObject& intro = Popup(roots.popups, "IntroRanking", {1000, 1500});
    Title(intro, "명예의 전당");
    constexpr const char* kLeaderCaptions[kRankings] = {"모은 고양이 1위", "일반 뽑기 1위", "고급 뽑기 1위",
                                                        "접속 시간 1위"};
    // The bands stand in the popup beside their leaders' names, drawn with it after the cards.
    engine::GameObject& bands = Hidden(Stretch(intro, "Bands"));
    std::vector<engine::SpriteRenderer*>* sets[kRankings] = {&server.cat, &server.cat2, &server.cat3, &server.cat4};
    std::vector<engine::Text*> nicknames;
    const Grid leaderColumn = Grid::Column({0, 440}, 320);
    for (int r = 0; r < kRankings; ++r) {
        engine::GameObject& slot = Rect(intro, "Leader" + std::to_string(r), leaderColumn.At(r), {940, 300});
        Picture(slot, "Card", {0, 0}, {940, 300}, theme::kCard);
        Label(slot, "Ranking", {200, 100}, {500, 60}, kLeaderCaptions[r], theme::kSmallFont).color = theme::kMutedInk;
        // A ranking nobody is on yet keeps these words: the rules write only a leader's.
        server.introRankingScore.push_back(&Label(slot, "Score", {200, -80}, {500, 70}, "-"));
        nicknames.push_back(&Label(slot, "Nickname", {200, 20}, {500, 70}, "아직 1위가 없어요"));
        engine::GameObject& band = bands.CreateChild("Band" + std::to_string(r));
        const engine::Vector2 bandAt = leaderColumn.At(r) + engine::Vector2{-280, 20};  // beside the leader's name
        band.transform.localPosition = {bandAt.x, bandAt.y, 0};
        band.transform.localScale = {78, 78, 1};  // the cat on its stage fits within the card
        Figure(band, "Cat", {0, 0, 0}, Sprite("cat", 0), "UI");
        // The cat stands on its stage, the mic at its side, what it wears in front (the back
        // accessory behind).
        struct Part {
            const char* name;
            const char* sheet;
            engine::Vector3 position;
            float scale;
            int order;
        };
        const Part parts[] = {{"Mic", "mic", {1.0f, -0.2f, 0}, 0.6f, 2},
                              {"Stage", "stage", {0, -1.0f, 0}, 0.7f, -2},
                              {"AccFront", "accessory", {0, 0, 0}, 1, 2},
                              {"Accback", "accessory", {0, 0, 0}, 1, -1},
                              {"Costume", "costume", {0, 0, 0}, 1, 1}};
        for (int k = 0; k < 5; ++k) {
            engine::SpriteRenderer& part = Figure(band, parts[k].name, parts[k].position, Sprite(parts[k].sheet, 0), "UI");
            part.gameObject().transform.localScale = {parts[k].scale, parts[k].scale, 1};
            part.sortingOrder = parts[k].order;
            if (k >= 2) part.gameObject().SetActive(false);
            sets[r]->push_back(&part);
        }
    }
    bands.SetAsLastSibling();  // over the cards, each band on the left of its own card
    server.introRankingNickNames = {nicknames[0], nicknames[2], nicknames[1], nicknames[3]};
    CloseButton(intro, [&server] { server.CheckOfflineReward(); });
    server.rtRankObjects = {&intro, &bands};
}

void BuildAttendance(const MainSceneRoots& roots, Server& server, UIManager& ui) {
    engine::GameObject& board = Popup(roots.popups, "AttendancePopup", {960, 1300});
    server.AttendancePopup = &board;
    for (int i = 0; i < kAttendanceDays; ++i) {
        const engine::Vector2 at = Grid{{-300, 400}, {300, 330}, 3}.At(i);
        engine::GameObject& day =
            Picture(board, "Day" + std::to_string(i + 1), at, {280, 300}, theme::kCard).gameObject();
        server.attendanceRewardTexts.push_back(&Label(day, "Reward", {0, -100}, {260, 60}));
        server.attendanceRewardTexts.back()->color = theme::kInk;
        Label(day, "DayLabel", {0, 110}, {260, 60}, std::to_string(i + 1) + "일째", theme::kBodyFont).color = theme::kInk;
        if (i < kAttendanceDays - 1)  // the last day shows its cat instead
            Picture(day, "Icon", {0, 10}, {130, 130}, kAttendanceRewardIcons[i]);
        engine::Image& outline = Picture(day, "Outline", {0, 0}, {290, 310}, Sprite("ui", 18));
        outline.SetEnabled(false);
        server.outLine.push_back(&outline);
        // A day's cover shows once it is claimed; its first child is the stamp.
        engine::GameObject& cover = Picture(day, "Cover", {0, 0}, {280, 300}, Sprite("ui", 19)).gameObject();
        Hidden(Picture(cover, "Stamp", {0, 0}, {200, 200}, Sprite("ui", 20)).gameObject());
        server.disabledImage.push_back(&cover);
    }
    server.eventCat = &Picture(*board.Find("Day7"), "EventCat", {0, 0}, {160, 160}, Sprite("cat", 0)).gameObject();
    engine::Button& claim = TextButton(board, "ClaimButton", {-200, -520}, {340, 120}, "받기",
                                    [&server] { server.CheckNormalAttendance(); });
    engine::Button& adClaim = TextButton(board, "AdClaimButton", {200, -520}, {340, 120}, "광고 보고 2배",
                                      [&server] { server.CheckAdAttendance(); }, theme::kVideoIcon);
    ui.attendanceLeftButton = claim.gameObject().GetComponent<engine::Image>();
    ui.attendanceRightButton = adClaim.gameObject().GetComponent<engine::Image>();
    ui.attendanceRightButton_Icon = adClaim.gameObject().Find("Icon")->GetComponent<engine::Image>();
    CloseButton(board, [&board, &ui] { ui.CloseFloatingPopup(&board); });

    engine::Button& open = Control(roots.popupButtons, "Attendance", {0, 220}, {140, 140}, Sprite("icon", 9),
                                   [&ui] { ui.ActiveAttendance(); });
    ui.AttendanceNewIcon =
        &Hidden(Picture(open.gameObject(), "NewIcon", {50, 50}, {50, 50}, theme::kNewBadge).gameObject());
}

void BuildPlayTime(const MainSceneRoots& roots, Server& server) {
    // The play-time reward label on the main screen: it counts down, then invites a tap.
    // Under the skills on the left: the right-hand column holds the popup buttons.
    engine::Button& label = Control(roots.main, "PlayTime", {-400, 130}, {200, 200}, Sprite("icon", 11),
                                    [&server] { server.ActiveConnectionTimePopUp(); });
    server.currentTimeAnimator = &label.gameObject().AddComponent<engine::Animator>();
    server.timeText = &Label(label.gameObject(), "TimeText", {0, -80}, {200, 50});
    server.GameTimenewIcon =
        &Hidden(Picture(label.gameObject(), "NewIcon", {70, 70}, {50, 50}, theme::kNewBadge).gameObject());

    engine::GameObject& popup = Popup(roots.popups, "ConnectionTimePopup", {860, 900});
    server.ConnectionTimePopup = &popup;
    server.ConnectionTimePopupText = &Label(popup, "Text", {0, 200}, {760, 260});
    server.connectionTimeFishAmount = &Label(popup, "FishAmount", {0, -20}, {400, 80});
    Picture(server.connectionTimeFishAmount->gameObject(), "DoubleBadge", {200, 30}, {80, 60}, Sprite("icon", 12));
    Picture(server.connectionTimeFishAmount->gameObject(), "FishIcon", {-90, 0}, {70, 70}, theme::kFishIcon);
    engine::Button& claim = TextButton(popup, "ClaimButton", {-200, -300}, {320, 110}, "받기",
                                    [&server] { server.ClcikConnectionTimeButton(false); });
    engine::Button& adClaim = TextButton(popup, "AdClaimButton", {200, -300}, {320, 110}, "광고 보고 2배",
                                      [&server] { server.ClcikConnectionTimeButton(true); }, theme::kVideoIcon);
    server.ConnectionTimeButton = {claim.gameObject().GetComponent<engine::Image>(),
                                   adClaim.gameObject().GetComponent<engine::Image>()};
    CloseButton(popup, [&popup] { popup.SetActive(false); });
}

void BuildRankingBoard(const MainSceneRoots& roots, Server& server, UIManager& ui) {
    engine::GameObject& board = Popup(roots.popups, "RankingPopup", {1000, 1600});
    ui.rankingPopUp = &board;
    engine::GameObject& tabs = Rect(board, "Tabs", {0, 630}, {960, 120});  // under the close button
    void (Server::*const tabOps[kRankings])() = {&Server::GetCatCountRanking, &Server::GetPremiumBoxOpenRanking,
                                                 &Server::GetNormalBoxOpenRanking, &Server::GetConnectionMinRanking};
    for (int t = 0; t < kRankings; ++t)
        ui.rankingButton.push_back(Control(tabs, "Tab" + std::to_string(t), Grid::Row({-360, 0}, 240).At(t), {230, 110},
                                           theme::kTab, [&server, op = tabOps[t]] { (server.*op)(); })
                                       .gameObject()
                                       .GetComponent<engine::Image>());
    constexpr const char* kTabCaptions[kRankings] = {"고양이 수", "고급 상자", "일반 상자", "접속 시간"};
    for (int t = 0; t < kRankings; ++t) Caption(ui.rankingButton[t]->gameObject(), kTabCaptions[t]);
    engine::GameObject& header = Rect(board, "Header", {0, 553}, {960, 40});
    for (auto [name, x, width, caption] : {std::tuple{"Rank", -400.0f, 120.0f, "순위"},
                                           std::tuple{"Nickname", -80.0f, 500.0f, "밴드"},
                                           std::tuple{"Score", 330.0f, 280.0f, "기록"}})
        Label(header, name, {x, 0}, {width, 40}, caption, theme::kSmallFont - 4).color = theme::kMutedInk;
    engine::GameObject& top = Rect(board, "Top", {0, 0}, {960, 1100});
    for (int i = 0; i < kBoardLines; ++i) {
        engine::GameObject& line = Rect(top, "Line" + std::to_string(i), Grid::Column({0, 495}, 110).At(i), {960, 100});
        Label(line, "Rank", {-400, 0}, {120, 90}, std::to_string(i + 1));
        ui.rankingTop10_Nickname.push_back(&Label(line, "Nickname", {-80, 0}, {500, 90}, "-"));
        ui.rankingTop10_Score.push_back(&Label(line, "Score", {330, 0}, {280, 90}, "-"));
    }
    engine::GameObject& mine = Picture(board, "Mine", {0, -640}, {960, 110}, theme::kListCell).gameObject();
    ui.rankingMyRTRank_Rank = &Label(mine, "Rank", {-400, 0}, {120, 90}, "-");
    ui.rankingMyRTRank_Nickname = &Label(mine, "Nickname", {-80, 0}, {500, 90}, "-");
    ui.rankingMyRTRank_Score = &Label(mine, "Score", {330, 0}, {280, 90}, "-");
    CloseButton(board, [&board, &ui] { ui.CloseFloatingPopup(&board); });

    Control(roots.popupButtons, "Ranking", {0, -100}, {140, 140}, Sprite("icon", 13), [&ui] { ui.ActiveRanking(); });
    TextButton(roots.settingPopup, "SupportMailButton", {0, -450}, {400, 100}, "문의하기",
            [&server] { server.SendEmail(); });
}

}  // namespace

void BuildStartupViews(const MainSceneRoots& roots, const GameManagers& managers) {
    Server& server = *managers.server;
    UIManager& ui = *managers.uIManager;
    BuildTitleAndAccount(roots, server);
    BuildIntroRanking(roots, server);
    BuildAttendance(roots, server, ui);
    BuildPlayTime(roots, server);
    BuildRankingBoard(roots, server, ui);
}
