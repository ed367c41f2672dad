// What the options screen offers beyond the game's own settings: the play statistics and the
// save files.
#include <string>

#include "game/economy/BatterySaver.h"
#include "game/progress/PlayStatistics.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/scene/Views.h"
#include "game/startup/SaveFileMenu.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Toggle.h"

using namespace scenekit;

namespace {

// The caption's box is 20 narrower and 10 lower than the button, so the words keep 10 clear at
// each side and 5 above and below.
engine::Button& CaptionedControl(engine::GameObject& parent, std::string name, engine::Vector2 position,
                                 engine::Vector2 size, std::string caption, std::function<void()> onClick) {
    engine::Button& button = Control(parent, std::move(name), position, size, Sprite("ui", 7), std::move(onClick));
    Label(button.gameObject(), "Caption", {0, 0}, {size.x - 20, size.y - 10}, std::move(caption), 40);
    return button;
}

// The statistics table: a row for each count the game keeps, of one height, filling the window
// under its title; each row's caption on the left and its count on the right.
constexpr engine::Vector2 kStatisticsSize{900, 1300};
// The table is 900 - 2 * 40 = 820 wide, and the words in a row get 820 - 2 * 30 = 760.
constexpr float kRowsMargin = 40;  // round the table, and between it and the title
constexpr float kRowPadding = 30;  // from a row's ends to its words

// Works from the window's top edge down: the title's inset and height and one margin are taken off
// first, and the table gets what is left above the bottom margin. The rows are pushed in screen
// order, so index r in statisticsRows is the r-th row from the top.
void BuildStatisticsRows(engine::GameObject& popup, PlayStatistics& statistics) {
    const float top = theme::kTitleInset + theme::kTitleHeight + kRowsMargin;
    const engine::Vector2 tableSize{kStatisticsSize.x - 2 * kRowsMargin, kStatisticsSize.y - top - kRowsMargin};
    // Positions count from the popup's middle, so its top edge is at y 650. Whatever the title
    // takes, the table's lower edge comes out at -610, which is 40 above the window's foot.
    engine::GameObject& table = Rect(popup, "Rows", {0, kStatisticsSize.y / 2 - top - tableSize.y / 2}, tableSize);
    // The height is shared out among kMostRows, so raising that number makes the rows thinner and
    // leaves the table's size alone.
    const engine::Vector2 rowSize{tableSize.x, tableSize.y / PlayStatistics::kMostRows};
    const engine::Vector2 wordsSize{rowSize.x - 2 * kRowPadding, rowSize.y};
    // The first row's centre lies half a row below the table's top edge, so the rows fill the
    // table exactly from edge to edge.
    const Grid rows = Grid::Column({0, tableSize.y / 2 - rowSize.y / 2}, rowSize.y);
    for (int r = 0; r < PlayStatistics::kMostRows; ++r) {
        engine::GameObject& row = Rect(table, "Row" + std::to_string(r), rows.At(r), rowSize);
        BandEveryOtherRow(row, r);
        // The label and the value share one box over the whole row; only their alignment sets them
        // apart, left for the caption and right for the count.
        engine::Text& label = Label(row, "Label", {0, 0}, wordsSize, {}, theme::kBodyFont);
        label.alignment = engine::TextAnchor::MiddleLeft;
        label.color = theme::kMutedInk;
        engine::Text& value = Label(row, "Value", {0, 0}, wordsSize, {}, theme::kBodyFont);
        value.alignment = engine::TextAnchor::MiddleRight;
        value.color = theme::kInk;
        statistics.statisticsRows.push_back({&row, &label, &value});
    }
}

// Builds the window and the button on the options screen that opens it. The click handlers hold a
// reference to the statistics object, so it must outlive these buttons.
void BuildStatistics(const MainSceneRoots& roots, PlayStatistics& statistics) {
    // As large as the options window it opens from, so that nothing of that window shows round it.
    engine::GameObject& popup = Popup(roots.popups, "StatisticsPopup", kStatisticsSize);
    statistics.statisticsPopup = &popup;
    Title(popup, "플레이 통계");
    BuildStatisticsRows(popup, statistics);
    CloseButton(popup, [&statistics] { statistics.CloseStatisticsPopup(); });
    CaptionedControl(roots.settingPopup, "StatisticsButton", {0, -160}, {400, 100}, "플레이 통계",
                     [&statistics] { statistics.OpenStatisticsPopup(); });
}

// Sets up the way through an import: the path popup takes a file's location and hands over to
// CheckImportFile, and the replace popup asks before ConfirmImport. No button built here opens the
// replace popup; the menu gets it through replacePopup. The handlers refer to the menu, which must
// outlive them.
void BuildSaveFiles(const MainSceneRoots& roots, SaveFileMenu& menu) {
    CaptionedControl(roots.settingPopup, "ExportButton", {-200, -40}, {300, 100}, "내보내기", [&menu] { menu.ExportSave(); });
    CaptionedControl(roots.settingPopup, "ImportButton", {200, -40}, {300, 100}, "가져오기",
                     [&menu] { menu.OpenImportPopup(); });

    engine::GameObject& popup = Popup(roots.popups, "ImportSavePopup", {860, 560});
    menu.importPopup = &popup;
    Label(popup, "Title", {0, 200}, {700, 80}, "진행 상황 가져오기", 50);
    Label(popup, "Hint", {0, 110}, {760, 60}, "저장 파일의 위치를 적어 주세요", 36);
    engine::GameObject& field = Picture(popup, "PathInput", {0, 10}, {760, 100}, Sprite("ui", 16)).gameObject();
    auto& input = field.AddComponent<engine::InputField>();
    // The field shows its words through this child label. At 730 by 90 inside a box of 760 by 100,
    // it leaves 15 clear at each side and 5 above and below.
    input.textComponent = &Label(field, "Text", {0, 0}, {730, 90}, {}, 30);
    menu.pathInputField = &input;
    CaptionedControl(popup, "ConfirmButton", {-170, -170}, {300, 100}, "가져오기", [&menu] { menu.CheckImportFile(); });
    CaptionedControl(popup, "CancelButton", {170, -170}, {300, 100}, "취소", [&menu] { menu.CloseImportPopup(); });

    engine::GameObject& replace = Popup(roots.popups, "ReplaceSavePopup", {860, 480});
    menu.replacePopup = &replace;
    Label(replace, "Question", {0, 80}, {780, 200},
          "지금 진행 상황을 이 파일의 것으로 바꿀까요?\n지금 진행 상황은 백업해 둬요.", 40);
    CaptionedControl(replace, "ReplaceButton", {-170, -140}, {300, 100}, "바꾸기", [&menu] { menu.ConfirmImport(); });
    CaptionedControl(replace, "CancelButton", {170, -140}, {300, 100}, "취소", [&menu] { menu.CancelImport(); });
}

void BuildBatterySaver(const MainSceneRoots& roots, BatterySaver& saver) {
    // The caption, the box and the hint lie on one line at y 150 and must not run into each other:
    // the caption spans x -380 to -80, the box -60 to 20 and the hint 20 to 280. Moving or
    // widening one means checking the others.
    engine::Text& caption = Label(roots.settingPopup, "BatterySaverCaption", {-230, 150}, {300, 60}, "배터리 절약");
    caption.alignment = engine::TextAnchor::MiddleLeft;
    caption.color = theme::kInk;
    engine::GameObject& toggleObject =
        Picture(roots.settingPopup, "BatterySaverToggle", {-20, 150}, {80, 80}, Sprite("ui", 39)).gameObject();
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    // Shown only while it is on: the battery saver starts off.
    toggle.graphic = &Hidden(Picture(toggleObject, "Check", {0, 0}, {60, 60}, Sprite("ui", 40)).gameObject());
    // The listener passes on the toggle's new state both ways, so one handler serves switching on
    // and switching off.
    toggle.onValueChanged.AddListener([&saver](bool on) { saver.SetBatterySaver(on); });
    Label(roots.settingPopup, "BatterySaverHint", {150, 150}, {260, 60}, "30fps", theme::kSmallFont).color =
        theme::kMutedInk;
    saver.batterySaverToggle = &toggle;
}

}  // namespace

// The three parts share only the scene roots and each fills its own manager, whose pointer must be
// set by now because it is dereferenced at once.
void BuildOptionsExtraViews(const MainSceneRoots& roots, const GameManagers& m) {
    BuildStatistics(roots, *m.playStatistics);
    BuildSaveFiles(roots, *m.saveFileMenu);
    BuildBatterySaver(roots, *m.batterySaver);
}
