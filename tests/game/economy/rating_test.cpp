/*
 * Plays the rating prompt through in the main scene, from the question to the second answer, and
 * checks its texts, its visible objects and the addresses it opens. The prompt borrows the
 * tutorial's bubble for its words and has its own answer buttons, which appear later than the
 * text. The same two buttons serve both rounds: the state left by the first answer decides what
 * the second tap does. Two yeses lead to the store page, a no followed by a yes to the feedback
 * form, and a second tap on No just closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/Rating.h"
#include "game/economy/StoreLinks.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/GameManagers.h"
#include "game/startup/Server.h"
#include "platform/engine/Application.h"
#include "platform/engine/RectLayout.h"
#include "support/GameHarness.h"

namespace {

class RatingTest : public testing::Test {
protected:
    void SetUp() override {
        game.Frames(1);
        m = FindGameManagers(game.scene());
        rating = m.rating;
        // The list of opened addresses is kept by Application rather than by this game, so its
        // length is noted here and the tests look only at what was added later.
        urlsBefore = engine::Application::openedUrls().size();
    }
    engine::GameObject& Answers() { return *game.Find("Canvas/Overlay/RatingButtons"); }
    bool PromptShown() { return m.tutorial->canvas->activeSelf(); }
    std::vector<std::string> OpenedUrls() const {
        const auto& all = engine::Application::openedUrls();
        return {all.begin() + static_cast<std::ptrdiff_t>(urlsBefore), all.end()};
    }
    // 1.6 seconds covers both waits of the opening: at 0.6 the text stands but the answers are
    // still hidden, and one second later they can be tapped.
    void Open() {
        rating->ActiveRatingPopup();
        game.Advance(1.6);
    }

    GameHarness game;
    GameManagers m;
    Rating* rating = nullptr;
    std::size_t urlsBefore = 0;
};

TEST_F(RatingTest, PromptAsksInTheTutorialBubbleAndShowsTheAnswersASecondLater) {
    rating->ActiveRatingPopup();
    game.Advance(0.6);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(m.typeEffect->TitleText->text, "매니저 고양이");
    EXPECT_EQ(m.typeEffect->chatText->text, "버스킹 공연 즐길만 한가냥?");
    EXPECT_FALSE(rating->BGButton->interactable);
    EXPECT_FALSE(Answers().activeSelf());
    game.Advance(1);
    EXPECT_TRUE(Answers().activeSelf());
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a.x 0,
// width 10 and b.x 10, the test 10 < 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The prompt's speaker stands where it hides neither the bubble's words nor an answer.
TEST_F(RatingTest, TheSpeakerCoversNeitherTheLineNorTheAnswers) {
    Open();
    const engine::GameObject& speaker = m.tutorial->chatCatImage->gameObject();
    ASSERT_TRUE(speaker.ActiveInHierarchy());
    const engine::Rect at = engine::CanvasRect(speaker);
    for (const engine::GameObject* covered :
         {&m.typeEffect->chatText->gameObject(), &m.typeEffect->TitleText->gameObject(), game.Find("Canvas/Overlay/RatingButtons/No"),
          game.Find("Canvas/Overlay/RatingButtons/Yes")})
        EXPECT_FALSE(Overlap(at, engine::CanvasRect(*covered))) << covered->Path();
}

TEST_F(RatingTest, YesTwiceOpensTheStorePageAndClosesThePrompt) {
    Open();
    game.Tap("Canvas/Overlay/RatingButtons/Yes");
    EXPECT_EQ(rating->eState, Rating::EState::YesFun);
    EXPECT_EQ(m.typeEffect->chatText->text, "그렇다면 다른 밴드도 같이 공연할 수 있게 스토어에 칭찬을 남겨달라냥 :)");
    EXPECT_EQ(rating->ratingButtonTexts[0]->text, "..게임이나 할래냥");
    EXPECT_EQ(rating->ratingButtonTexts[1]->text, "좋다냥!!");
    // The first yes only changes the question and the labels; an address opened here would send
    // the player off before they agreed to it.
    EXPECT_TRUE(OpenedUrls().empty());

    game.Tap("Canvas/Overlay/RatingButtons/Yes");
    EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{kStorePageUrl}));
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(Answers().activeSelf());
}

TEST_F(RatingTest, NoThenYesOpensTheFeedbackForm) {
    Open();
    game.Tap("Canvas/Overlay/RatingButtons/No");
    EXPECT_EQ(rating->eState, Rating::EState::NoFun);
    EXPECT_EQ(m.typeEffect->chatText->text, "흠.. 어떤 점이 부족할까냥?\n의견을 남겨달라냥");
    EXPECT_EQ(rating->ratingButtonTexts[1]->text, "응, 의견 있다냥!");

    game.Tap("Canvas/Overlay/RatingButtons/Yes");
    EXPECT_TRUE(rating->opinionPopup->activeSelf());
    EXPECT_TRUE(m.server->popUpBG->activeSelf());
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(OpenedUrls().empty());
}

TEST_F(RatingTest, SecondAnswerOnButtonZeroClosesWithoutOpeningAnything) {
    for (bool firstAnswer : {true, false}) {
        SCOPED_TRACE(firstAnswer);
        // Both passes use one game, so the state is set back before opening; otherwise the second
        // pass would begin with the answer left by the first.
        rating->eState = Rating::EState::NotChoies;
        Open();
        // The first answer is given by a direct call so that the loop can choose it; the second is
        // a real tap on No.
        rating->ChoiseFun(firstAnswer);
        game.Tap("Canvas/Overlay/RatingButtons/No");
        EXPECT_FALSE(PromptShown());
        EXPECT_FALSE(rating->opinionPopup->activeSelf());
        EXPECT_TRUE(OpenedUrls().empty());
    }
}

}  // namespace
