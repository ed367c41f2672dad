// The top-rankers intro: the leaders of the four rankings, each with a band dressed as theirs.
#include <string>
#include <vector>

#include "game/scene/SceneKit.h"
#include "game/scene/ScreenViews.h"
#include "game/scene/Theme.h"

using namespace scenekit;

namespace {

constexpr int kRankings = 4;

}  // namespace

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
        nicknames.back()->sizeTags = false;  // the leader's whole band name at one size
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
