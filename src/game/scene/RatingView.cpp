// The rating prompt's two answers and the feedback form behind its "no".
#include "game/economy/Rating.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/InputField.h"

using namespace scenekit;

void BuildRatingPrompt(const MainSceneRoots& roots, const GameManagers& m) {
    Rating& rating = *m.rating;
    engine::GameObject& answers = Hidden(Rect(roots.overlay, "RatingButtons", {0, -300}, {900, 120}));
    // The index decides both place and meaning: 0 is "No" on the left, 1 is "Yes" on the right,
    // and ratingButtonTexts keeps that order. The labels get no words here.
    for (int i = 0; i < 2; ++i) {
        const bool yes = i == 1;
        // The handler copies `yes`, which lives only for one turn of the loop, but refers to the
        // rating, which must outlive the button.
        engine::Button& answer = Control(answers, yes ? "Yes" : "No", {yes ? 220.0f : -220.0f, 0}, {400, 110},
                                         theme::kButton, [&rating, yes] { rating.ChoiseFun(yes); });
        rating.ratingButtonTexts.push_back(&Label(answer.gameObject(), "Text", {0, 0}, {380, 100}));
    }
    engine::GameObject& opinion = Popup(roots.popups, "OpinionPopup", {860, 900});
    rating.opinionPopup = &opinion;
    engine::GameObject& opinionField =
        Picture(opinion, "OpinionInput", {0, 80}, {760, 500}, theme::kInputField).gameObject();
    // The input and its text sit on the framed picture, with 20 clear on each side of the words.
    auto& opinionInput = opinionField.AddComponent<engine::InputField>();
    opinionInput.textComponent = &Label(opinionField, "Text", {0, 0}, {720, 460});
    rating.opinionText = &opinionInput;
    // The click passes no text; the rating can reach what was typed through opinionText, set
    // above.
    TextButton(opinion, "SendButton", {0, -330}, {300, 100}, "보내기", [&rating] { rating.SendOpinion(); });
}
