#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/progress/Tutorial.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"

using namespace scenekit;

void BuildBoxResults(const MainSceneRoots& roots, const GameManagers& m) {
    Shop& shop = *m.shop;
    UIManager& ui = *m.uIManager;
    // Opening animations, then the results.
    engine::GameObject& animations = Rect(roots.overlay, "BoxAnimations", {0, 0}, {1080, 1920});
    const auto animation = [&](const char* name, int sheetIndex) {
        engine::GameObject& obj =
            Hidden(Picture(animations, name, {0, 0}, {800, 800}, Sprite("box", sheetIndex)).gameObject());
        return &obj.AddComponent<engine::Animator>();
    };
    shop.normalBoxAnimator = animation("NormalBox", 0);
    shop.premiumBoxAnimator = animation("PremiumBox", 1);
    shop.equipmentBoxAnimator = animation("EquipmentBox", 2);

    engine::GameObject& result = Popup(roots.popups, "BoxResultPopup", {1000, 1200});
    shop.boxResultPopup = &result;
    shop.boxResultcatName = &Label(result, "CatName", {0, 450}, {800, 80});
    shop.boxResultcatExplanation = &Label(result, "CatExplanation", {0, -250}, {900, 140});
    shop.overLapRewardNum = &Label(result, "OverlapReward", {0, -360}, {900, 70});
    Picture(shop.overLapRewardNum->gameObject(), "Icon", {-60, 0}, {60, 60}, theme::kJellyIcon);
    shop.catNewIcon = &Hidden(Picture(result, "NewIcon", {-300, 450}, {120, 80}, theme::kNewBadge).gameObject());
    engine::Button& oneMore =
        Control(result, "OneMoreButton", {-220, -500}, {380, 120}, theme::kButton, [&shop] { shop.DrawOneMore(); });
    shop.boxResultButtonGoldText = &Label(oneMore.gameObject(), "GoldText", {0, 0}, {360, 110});
    shop.boxResultButtonFishText =
        &Label(oneMore.gameObject(), "FishText", {0, 0}, {360, 110}, "<size=38>한 번 더 뽑기</size>\n250");
    Hidden(shop.boxResultButtonFishText->gameObject());
    m.tutorial->boxOneMoreButton = &oneMore.gameObject();
    // Closing lifts the dim, then puts the cat back while the result is still open; during the
    // tutorial that starts the drawn cat's placement instead, whose step dims the screen again.
    CloseButton(result, [&shop, &ui] {
        ui.popUpBG->SetActive(false);
        ui.ChangeSortingLayerBackCat();
        shop.boxResultPopup->SetActive(false);
    });

    engine::GameObject& equipmentResult = Popup(roots.popups, "EquipmentBoxResultPopup", {1000, 1200});
    shop.equipmentBoxResultPopup = &equipmentResult;
    CatCaching& roster = *m.catCaching;
    roster.boxEquipment = &Picture(equipmentResult, "Equipment", {0, 150}, {400, 400});
    roster.boxEquipmentTitle = &Label(equipmentResult, "Title", {0, 450}, {800, 80});
    roster.boxEquipmentContent = &Label(equipmentResult, "Content", {0, -250}, {900, 140});
    shop.overLapEquipmentRewardNum = &Label(equipmentResult, "OverlapReward", {0, -360}, {900, 70});
    Picture(shop.overLapEquipmentRewardNum->gameObject(), "Icon", {-60, 0}, {60, 60}, theme::kSilkIcon);
    shop.equipmentNewIcon =
        &Hidden(Picture(equipmentResult, "NewIcon", {-300, 450}, {120, 80}, theme::kNewBadge).gameObject());
    TextButton(equipmentResult, "OneMoreButton", {-220, -500}, {380, 120}, "한 번 더 뽑기",
            [&shop] { shop.DrawEquipmentOneMore(); });
    CloseButton(equipmentResult, [&shop, &ui] {
        shop.equipmentBoxResultPopup->SetActive(false);
        ui.popUpBG->SetActive(false);
    });

    shop.NormalPurchaseCompletionPopup = &Popup(roots.overlay, "NormalPurchaseCompletionPopup", {800, 600});
    Label(*shop.NormalPurchaseCompletionPopup, "Text", {0, 80}, {700, 120}, "구매 완료!");
    engine::GameObject& completion = Popup(roots.overlay, "PurchaseCompletionPopup", {800, 600});
    shop.PurchaseCompletionPopup = &completion;
    shop.PurchaseCompletionPopupTitle = &Label(completion, "Title", {0, 200}, {700, 80});
    shop.PurchaseCompletionPopup_Text = &Label(completion, "Text", {0, 0}, {700, 120});
    // A purchase's completion shows over the dim; its button puts both away.
    for (engine::GameObject* done : {shop.NormalPurchaseCompletionPopup, &completion}) {
        engine::Button& ok = Control(*done, "ConfirmButton", {0, -200}, {320, 110}, Sprite("ui", 7), [done, &ui] {
            done->SetActive(false);
            ui.popUpBG->SetActive(false);
        });
        Label(ok.gameObject(), "Text", {0, 0}, {300, 100}, "확인");
    }
}
