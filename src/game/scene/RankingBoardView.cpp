// The ranking board with its four tabs, and the options screen's support mail button.
#include <string>
#include <tuple>

#include "game/scene/SceneKit.h"
#include "game/scene/ScreenViews.h"
#include "game/scene/Theme.h"

using namespace scenekit;

namespace {

// The size of the tab operations and of the captions alike. A new tab needs an entry in both
// lists, since a list that is too short is silently filled up with null pointers.
constexpr int kRankings = 4;
// Ten lines at a step of 110 fill the 1100 high "Top" area exactly.
constexpr int kBoardLines = 10;

// A band's name in a line of the board: the whole name at the line's size, its "밴드" too.
engine::Text& ListName(engine::GameObject& line) {
    engine::Text& name = Label(line, "Nickname", {-80, 0}, {500, 90}, "-");
    name.sizeTags = false;
    return name;
}

}  // namespace

void BuildRankingBoard(const MainSceneRoots& roots, Server& server, UIManager& ui) {
    engine::GameObject& board = Popup(roots.popups, "RankingPopup", {1000, 1600});
    ui.rankingPopUp = &board;
    engine::GameObject& tabs = Rect(board, "Tabs", {0, 630}, {960, 120});  // under the close button
    // The order here is the order of the tabs from left to right, and kTabCaptions must follow it,
    // or a tab would fetch another ranking than its caption says.
    void (Server::*const tabOps[kRankings])() = {&Server::GetCatCountRanking, &Server::GetPremiumBoxOpenRanking,
                                                 &Server::GetNormalBoxOpenRanking, &Server::GetConnectionMinRanking};
    // The tabs' centres fall at x -360, -120, 120 and 360; at 230 wide they leave gaps of 10.
    // Control puts the image and the button on one object, so the tab's image can be fetched from
    // it and kept under the tab's index.
    for (int t = 0; t < kRankings; ++t)
        ui.rankingButton.push_back(Control(tabs, "Tab" + std::to_string(t), Grid::Row({-360, 0}, 240).At(t), {230, 110},
                                           theme::kTab, [&server, op = tabOps[t]] { (server.*op)(); })
                                       .gameObject()
                                       .GetComponent<engine::Image>());
    constexpr const char* kTabCaptions[kRankings] = {"고양이 수", "고급 상자", "일반 상자", "접속 시간"};
    // Index t is taken to be the tab just built, so rankingButton must be empty when this function
    // starts.
    for (int t = 0; t < kRankings; ++t) Caption(ui.rankingButton[t]->gameObject(), kTabCaptions[t]);
    engine::GameObject& header = Rect(board, "Header", {0, 553}, {960, 40});
    // These centres and widths repeat those of the lines below and of the player's own line: the
    // rank spans x -460 to -340, the name -330 to 170 and the score 190 to 470. Change them
    // together, or the headings leave their columns.
    for (auto [name, x, width, caption] : {std::tuple{"Rank", -400.0f, 120.0f, "순위"},
                                           std::tuple{"Nickname", -80.0f, 500.0f, "밴드"},
                                           std::tuple{"Score", 330.0f, 280.0f, "기록"}})
        Label(header, name, {x, 0}, {width, 40}, caption, theme::kSmallFont - 4).color = theme::kMutedInk;
    engine::GameObject& top = Rect(board, "Top", {0, 0}, {960, 1100});
    for (int i = 0; i < kBoardLines; ++i) {
        engine::GameObject& line = Rect(top, "Line" + std::to_string(i), Grid::Column({0, 495}, 110).At(i), {960, 100});
        BandEveryOtherRow(line, i);
        // The rank is fixed by the line's place, so only the name and the score are handed over
        // for filling.
        Label(line, "Rank", {-400, 0}, {120, 90}, std::to_string(i + 1));
        ui.rankingTop10_Nickname.push_back(&ListName(line));
        ui.rankingTop10_Score.push_back(&Label(line, "Score", {330, 0}, {280, 90}, "-"));
    }
    // This line spans y -695 to -585, just below the list, which ends at -550.
    engine::GameObject& mine = Picture(board, "Mine", {0, -640}, {960, 110}, theme::kListCell).gameObject();
    ui.rankingMyRTRank_Rank = &Label(mine, "Rank", {-400, 0}, {120, 90}, "-");
    ui.rankingMyRTRank_Nickname = &ListName(mine);
    ui.rankingMyRTRank_Score = &Label(mine, "Score", {330, 0}, {280, 90}, "-");
    CloseButton(board, [&board, &ui] { ui.CloseFloatingPopup(&board); });

    Control(roots.popupButtons, "Ranking", {0, -100}, {140, 140}, Sprite("icon", 13), [&ui] { ui.ActiveRanking(); });
    TextButton(roots.settingPopup, "SupportMailButton", {0, -450}, {400, 100}, "문의하기",
            [&server] { server.SendEmail(); });
}
