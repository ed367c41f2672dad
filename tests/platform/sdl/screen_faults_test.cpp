#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/sdl/FontManager.h"
#include "platform/sdl/RichText.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TextLayout.h"

#include "DrawnCover.h"
#include "GameOnScreen.h"
#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "TextClashes.h"
#include "game/cats/UIManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdl {
namespace {

// Faults of kind, not of one picture: each test walks every screen a player opens from the main
// screen and checks what is active on it.
struct Screen {
    std::string name;
    std::vector<std::string> taps;
    std::string panel;  // the window that covers the street, if any
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"main screen", {}, ""},
        {"waiting room", {"Canvas/Menu/Bar/WaitingRoom"}, ""},
        {"busking tools", {"Canvas/Menu/Bar/BuskingTool"}, ""},
        {"stages", {"Canvas/Menu/Bar/BuskingTool", "Canvas/Menu/Panels/BuskingTools/Tabs/Tab2"}, ""},
        {"manager", {"Canvas/Menu/Bar/Manager"}, ""},
        {"shop", {"Canvas/Menu/Bar/Shop"}, ""},
        {"shop packages", {"Canvas/Menu/Bar/Shop", "Canvas/Menu/Panels/[Popup] Shop/Tabs/Tab1"}, ""},
        {"world map", {"Canvas/Main/PopupButtons/Map"}, "Canvas/Popups/[Popup] Map"},
        {"attendance", {"Canvas/Main/PopupButtons/Attendance"}, "Canvas/Popups/AttendancePopup"},
        {"ranking", {"Canvas/Main/PopupButtons/Ranking"}, "Canvas/Popups/RankingPopup"},
        {"settings", {"Canvas/Main/PopupButtons/Setting"}, "Canvas/Popups/SettingPopup"},
        {"missions", {"Canvas/Main/PopupButtons/Mission"}, "Canvas/Popups/MissionPopup"},
        {"daily missions",
         {"Canvas/Main/PopupButtons/Mission", "Canvas/Popups/MissionPopup/Tabs/DailyTab"},
         "Canvas/Popups/MissionPopup"},
        {"play time", {"Canvas/Main/PlayTime"}, "Canvas/Popups/ConnectionTimePopup"},
        {"skills", {"Canvas/Main/Skills/Fever"}, "Canvas/Popups/RemainingTimePopup"},
        {"coupon", {"Canvas/Main/PopupButtons/Setting", "Canvas/Popups/SettingPopup/CouponButton"},
         "Canvas/Popups/CouponPopup"},
    };
    return screens;
}

// Opens each screen in turn on one game, runs `check` on it, and puts everything opened away
// directly before the next, so that no screen's closing rules decide what the next one shows.
void ForEachScreen(GameOnScreen& g, const std::function<void(const Screen&)>& check) {
    std::vector<std::pair<engine::GameObject*, bool>> atRest;
    for (const char* layer : {"Canvas/Popups", "Canvas/Menu/Panels", "Canvas/Overlay"}) {
        engine::GameObject& parent = *g.game.Find(layer);
        for (int i = 0; i < parent.childCount(); ++i) atRest.emplace_back(parent.GetChild(i), parent.GetChild(i)->activeSelf());
    }
    for (const Screen& screen : Screens()) {
        for (const std::string& tap : screen.taps) {
            g.game.Tap(tap);
            g.game.Advance(0.2);
        }
        g.game.Advance(1.0);
        SCOPED_TRACE(screen.name);
        check(screen);
        for (auto [object, shown] : atRest) object->SetActive(shown);
        g.m.uIManager->floatingObject.clear();
        g.game.Advance(0.5);
    }
}

template <class T>
std::vector<T*> ActiveOnCanvas(GameHarness& game) {
    std::vector<T*> found;
    for (T* component : game.scene().FindObjectsOfType<T>())
        if (component->isActiveAndEnabled() && engine::RootCanvasOf(component->gameObject()) != nullptr)
            found.push_back(component);
    return found;
}

// Pieces that frame a control but say nothing of what it does.
bool IsBarePiece(const engine::SpriteId& sprite) {
    if (sprite.empty() || sprite.sheet == "plain") return true;
    if (sprite.sheet != "ui") return false;
    for (int piece : {0, 1, 7, 9, 11, 17, 24, 25, 26, 36}) if (sprite.index == piece) return true;
    return false;
}

bool SaysWhatItDoes(const engine::GameObject& object, bool isRoot) {
    if (!object.activeSelf()) return false;
    if (const auto* text = object.GetComponent<engine::Text>(); text != nullptr && !text->text.empty()) return true;
    if (const auto* image = object.GetComponent<engine::Image>(); image != nullptr && !isRoot && !IsBarePiece(image->sprite))
        return true;
    for (int i = 0; i < object.childCount(); ++i)
        if (SaysWhatItDoes(*object.GetChild(i), false)) return true;
    return false;
}

// --- The faults, each checked on the screen as it is now.

// A control shows what it does: its own picture, or a label or icon on it. An invisible tap area
// and a backdrop over the whole screen (a tap anywhere goes on) are no controls to label.
void ExpectEveryButtonSaysWhatItDoes(GameHarness& game) {
    for (engine::Button* button : ActiveOnCanvas<engine::Button>(game)) {
        const engine::GameObject& object = button->gameObject();
        const auto* image = object.GetComponent<engine::Image>();
        if (image == nullptr || image->color.a == 0) continue;
        const engine::Rect rect = engine::CanvasRect(object);
        if (rect.width >= kCanvasWidth && rect.height >= kCanvasHeight) continue;
        const bool ownPicture = !IsBarePiece(image->sprite);
        EXPECT_TRUE(ownPicture || SaysWhatItDoes(object, true)) << object.Path() << " is a blank control";
    }
}

// The text layout of the window, at the canvas's own size: a text needs no more height than its
// rect gives it, wrapped at the rect's width.
void ExpectNoTextOverflowsItsRect(GameHarness& game, FontManager& fonts) {
    for (engine::Text* text : ActiveOnCanvas<engine::Text>(game)) {
        if (text->text.empty() || text->color.a == 0) continue;
        const engine::Rect rect = engine::CanvasRect(text->gameObject());
        const int width = static_cast<int>(std::lround(rect.width));
        ASSERT_GT(width, 0) << text->gameObject().Path();
        const TextBlock block = LayoutLabel(text->text, text->fontSize, text->sizeTags ? 1 : 0, {0, 0, 0, 255}, fonts,
                                            width, HAlign::Center);
        EXPECT_LE(block.height, rect.height + 1)
            << text->gameObject().Path() << " \"" << text->text << "\" needs " << block.height << " of " << rect.height;
    }
}

// Every word is drawn at a size a player reads at arm's length: neither a font chosen too small
// nor a text shrunk to fit a rect too small for it (the layout's best fit) goes under it.
constexpr int kSmallestReadableSize = 26;

void ExpectEveryTextReadable(GameHarness& game, FontManager& fonts) {
    for (engine::Text* text : ActiveOnCanvas<engine::Text>(game)) {
        if (text->text.empty() || text->color.a == 0) continue;
        const int width = static_cast<int>(std::lround(engine::CanvasRect(text->gameObject()).width));
        const TextBlock block = LayoutLabel(text->text, text->fontSize, text->sizeTags ? 1 : 0, {0, 0, 0, 255}, fonts,
                                            width, HAlign::Center);
        int smallest = text->fontSize;
        for (const TextLine& line : block.lines)
            for (const PlacedRun& run : line.runs) smallest = std::min(smallest, run.size);
        EXPECT_GE(smallest, kSmallestReadableSize)
            << text->gameObject().Path() << " \"" << text->text << "\" is drawn at " << smallest;
    }
}

// A row of a list: one of several siblings of one name but for their numbers (Line0 … Line9).
bool IsListRow(const engine::GameObject& row) {
    const auto stem = [](const std::string& name) { return name.substr(0, name.find_last_not_of("0123456789") + 1); };
    const engine::GameObject* list = row.parent();
    if (list == nullptr || stem(row.name()) == row.name()) return false;
    int alike = 0;
    for (int i = 0; i < list->childCount(); ++i) alike += stem(list->GetChild(i)->name()) == stem(row.name()) ? 1 : 0;
    return alike >= 3;
}

// The words of a list's row are drawn at their label's size: a size tag in a name (the band
// name's larger "밴드") does not make a cell's suffix stand out from its row.
void ExpectListCellsKeepTheirSize(GameHarness& game, FontManager& fonts) {
    for (engine::Text* text : ActiveOnCanvas<engine::Text>(game)) {
        const engine::GameObject* row = text->gameObject().parent();
        if (text->text.empty() || row == nullptr || !(IsListRow(*row) || (row->parent() && IsListRow(*row->parent()))))
            continue;
        const TextBlock block = LayoutLabel(text->text, text->fontSize, text->sizeTags ? 1 : 0, {0, 0, 0, 255}, fonts,
                                            static_cast<int>(std::lround(engine::CanvasRect(text->gameObject()).width)),
                                            HAlign::Center);
        for (const TextLine& line : block.lines)
            for (const PlacedRun& run : line.runs)
                EXPECT_LE(run.size, text->fontSize) << text->gameObject().Path() << " \"" << text->text << "\"";
    }
}

// A fill starts at its track's left edge and is as long as the value says, at any value; a knob
// stands where the fill ends.
void ExpectEveryFillStaysInItsTrack(GameHarness& game) {
    for (engine::Slider* slider : ActiveOnCanvas<engine::Slider>(game)) {
        if (slider->fillRect == nullptr || !slider->fillRect->ActiveInHierarchy()) continue;
        const float kept = slider->value();
        const engine::Rect track = engine::CanvasRect(slider->gameObject());
        for (const float share : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
            slider->SetValueWithoutNotify(slider->minValue() + share * (slider->maxValue() - slider->minValue()));
            const engine::Rect fill = engine::CanvasRect(*slider->fillRect);
            SCOPED_TRACE(slider->gameObject().Path() + " at " + std::to_string(share));
            EXPECT_NEAR(fill.x, track.x, 1.0f);
            EXPECT_NEAR(fill.width, slider->normalizedValue() * track.width, 1.0f);
            EXPECT_GE(fill.y, track.y - 1.0f);
            EXPECT_LE(fill.y + fill.height, track.y + track.height + 1.0f);
            if (slider->handleRect != nullptr) {
                EXPECT_NEAR(engine::CanvasRect(*slider->handleRect).center().x,
                            track.x + slider->normalizedValue() * track.width, 1.0f);
            }
        }
        slider->SetValueWithoutNotify(kept);
    }
}

bool Under(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->parent())
        if (at == &root) return true;
    return false;
}

// What the window would hand a click at `at`: the last target drawn there.
const engine::GameObject* Topmost(engine::Vector2 at, const std::vector<TapTarget>& targets) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect.Contains(at) && it->clip.Contains(at)) return it->object;
    return nullptr;
}

// An open window covers the street's controls: none of the main screen or the menu bar is drawn
// through its panel, where a click would reach it.
void ExpectNoStreetControlThroughThePanel(GameHarness& game, const engine::GameObject& panel) {
    SoftwareCanvas canvas(540, 960);
    FontManager fonts;
    SceneRenderer renderer(canvas.renderer(), fonts);
    renderer.Draw(game.scene(), Letterbox::Fit(540, 960));
    const engine::Rect cover = engine::CanvasRect(panel);
    for (engine::Button* button : ActiveOnCanvas<engine::Button>(game)) {
        const engine::GameObject& object = button->gameObject();
        if (!Under(object, *game.Find("Canvas/Main")) && !Under(object, *game.Find("Canvas/Menu/Bar"))) continue;
        const engine::Vector2 centre = engine::CanvasRect(object).center();
        if (!cover.Contains(centre)) continue;
        const engine::GameObject* top = Topmost(centre, renderer.targets());
        EXPECT_FALSE(top != nullptr && Under(*top, object)) << object.Path() << " shows through " << panel.Path();
    }
}

// What is drawn stays readable: no text is partly hidden by a picture or a figure drawn after it,
// or crossed by another text (a text wholly under a window or a dim is put away, not hidden), and
// none reaches past the side of the list it is seen through. The tutorial's hand and highlights
// are laid over the game's controls on purpose.
void ExpectNoTextCutAtTheSide(GameHarness& game, FontManager& fonts) {
    SoftwareCanvas canvas(540, 960);
    SceneRenderer renderer(canvas.renderer(), fonts);
    renderer.Draw(game.scene(), Letterbox::Fit(540, 960));
    for (const std::string& fault : cover::TextsCutAtTheSide(renderer.pieces())) ADD_FAILURE() << fault;
}

void ExpectNoTextCoveredOrCrossed(GameHarness& game, FontManager& fonts) {
    SoftwareCanvas canvas(540, 960);
    SceneRenderer renderer(canvas.renderer(), fonts);
    renderer.Draw(game.scene(), Letterbox::Fit(540, 960));
    const engine::GameObject* tutorial = game.Find("TutorialCanvas");
    std::vector<DrawnPiece> pieces;
    for (const DrawnPiece& piece : renderer.pieces())
        if (piece.kind == DrawnPiece::Kind::Text || tutorial == nullptr || !cover::Within(*piece.object, *tutorial))
            pieces.push_back(piece);
    for (const std::string& fault : cover::CoveredTexts(pieces, fonts)) ADD_FAILURE() << fault;
}

// Controls a player tells apart: none of a window lies partly over another (a control wholly
// inside another, as a tab's picture on its tab, is one piece), so a press never lands on the
// neighbour.
void ExpectNoTwoControlsOverlap(GameHarness& game) {
    std::vector<const engine::GameObject*> controls;
    for (engine::Button* button : ActiveOnCanvas<engine::Button>(game)) controls.push_back(&button->gameObject());
    for (engine::Slider* slider : ActiveOnCanvas<engine::Slider>(game)) controls.push_back(&slider->gameObject());
    const auto inside = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const engine::Rect a = engine::CanvasRect(*controls[i]);
        if (a.width >= kCanvasWidth && a.height >= kCanvasHeight) continue;  // a backdrop's tap
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const engine::Rect b = engine::CanvasRect(*controls[j]);
            if (b.width >= kCanvasWidth && b.height >= kCanvasHeight) continue;
            if (cover::WindowOf(*controls[i]) != cover::WindowOf(*controls[j])) continue;
            if (Under(*controls[i], *controls[j]) || Under(*controls[j], *controls[i])) continue;
            const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            if (w <= 1 || h <= 1 || inside(a, b) || inside(b, a)) continue;
            ADD_FAILURE() << controls[i]->Path() << " lies partly over " << controls[j]->Path();
        }
    }
}

// A picture a text holds (a currency before an amount, a badge that marks it) stands by the
// words it goes with, wherever the words end: not at the far side of a rect wider than they are.
// On a button the button's face holds its icon and its words together; elsewhere nothing does.
constexpr float kNearItsWords = 28;  // from the box of the words' lines, their leading in it

bool OnAButton(const engine::GameObject& object) {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->parent())
        if (at->GetComponent<engine::Button>() != nullptr) return true;
    return false;
}

void ExpectPicturesStandByTheirWords(GameHarness& game, FontManager& fonts) {
    for (engine::Text* text : ActiveOnCanvas<engine::Text>(game)) {
        if (text->text.empty() || text->color.a == 0 || OnAButton(text->gameObject())) continue;
        const engine::Rect ink = cover::InkOf(*text, engine::CanvasRect(text->gameObject()), fonts);
        const engine::GameObject& label = text->gameObject();
        for (int i = 0; i < label.childCount(); ++i) {
            const engine::GameObject& child = *label.GetChild(i);
            const auto* image = child.GetComponent<engine::Image>();
            if (!child.activeSelf() || image == nullptr || image->color.a == 0 || image->sprite.empty()) continue;
            const engine::Rect rect = engine::CanvasRect(child);
            const engine::Rect share = cover::VisibleShareOf(image->sprite);
            const engine::Rect seen{rect.x + share.x * rect.width, rect.y + share.y * rect.height,
                                    share.width * rect.width, share.height * rect.height};
            const float across = std::max({0.f, seen.x - (ink.x + ink.width), ink.x - (seen.x + seen.width)});
            const float along = std::max({0.f, seen.y - (ink.y + ink.height), ink.y - (seen.y + seen.height)});
            EXPECT_LE(std::max(across, along), kNearItsWords)
                << child.Path() << " stands " << std::max(across, along) << " away from \"" << text->text << "\"";
        }
    }
}

// The buttons along a window's foot (its own, not a list's rows), however many of them the rules
// show, stand centred on it: a lone button is not left where a hidden neighbour's place put it.
void ExpectFootButtonsCentred(GameHarness& game, const engine::GameObject& window) {
    const engine::Rect frame = engine::CanvasRect(window);
    std::vector<engine::Rect> buttons;
    for (engine::Button* button : ActiveOnCanvas<engine::Button>(game)) {
        if (button->gameObject().parent() != &window) continue;
        const auto* image = button->gameObject().GetComponent<engine::Image>();
        const engine::Rect rect = engine::CanvasRect(button->gameObject());
        if (image == nullptr || image->color.a == 0 || rect.center().y > frame.y + frame.height / 3) continue;
        buttons.push_back(rect);
    }
    if (buttons.empty()) return;
    const float foot = std::min_element(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
                           return a.center().y < b.center().y;
                       })->center().y;
    float left = frame.x + frame.width, right = frame.x;
    for (const engine::Rect& button : buttons) {
        if (std::abs(button.center().y - foot) > 2) continue;
        left = std::min(left, button.x);
        right = std::max(right, button.x + button.width);
    }
    EXPECT_NEAR((left + right) / 2, frame.center().x, 2.0f) << "the buttons along the foot of " << window.Path();
}

// --- Every screen a player opens from the main screen, one after another on one game.

TEST(ScreenFaultsTest, EveryActiveButtonHasALabelOrAnIcon) {
    GameOnScreen g;
    g.FinishLoading();
    ForEachScreen(g, [&](const Screen&) { ExpectEveryButtonSaysWhatItDoes(g.game); });
}

TEST(ScreenFaultsTest, NoActiveTextOverflowsItsRect) {
    FontManager fonts;
    GameOnScreen g;
    g.FinishLoading();
    ForEachScreen(g, [&](const Screen&) { ExpectNoTextOverflowsItsRect(g.game, fonts); });
}

TEST(ScreenFaultsTest, EveryActiveTextIsReadable) {
    FontManager fonts;
    GameOnScreen g;
    g.FinishLoading();
    ForEachScreen(g, [&](const Screen&) { ExpectEveryTextReadable(g.game, fonts); });
}

TEST(ScreenFaultsTest, EveryProgressFillStaysInItsTrackAndMatchesItsValue) {
    GameOnScreen g;
    g.FinishLoading();
    ForEachScreen(g, [&](const Screen&) { ExpectEveryFillStaysInItsTrack(g.game); });
}

TEST(ScreenFaultsTest, NoWindowLeavesAStreetControlDrawnThroughItsPanel) {
    GameOnScreen g;
    g.FinishLoading();
    ForEachScreen(g, [&](const Screen& screen) {
        if (screen.panel.empty()) return;
        const engine::GameObject* panel = g.game.Find(screen.panel);
        ASSERT_TRUE(panel != nullptr && panel->ActiveInHierarchy());
        ExpectNoStreetControlThroughThePanel(g.game, *panel);
    });
}

// A cat's figure stands in its info popup and in the box result where the rules put it, higher or
// lower and larger for some cats: the words around it stay clear of each kind.
TEST(ScreenFaultsTest, NoCatsFigureCoversTheWordsOfItsPopupOrBoxResult) {
    FontManager fonts;
    GameOnScreen g;
    g.FinishLoading();
    for (const int cat : {0, 1, 2, 60}) {  // the lead cat, cat 1, a normal and a premium cat
        if (cat != 0) g.m.catCaching->holdingCat.push_back(cat);
        for (const bool boxResult : {false, true}) {
            SCOPED_TRACE("cat " + std::to_string(cat) + (boxResult ? " in the box result" : " in its info popup"));
            g.m.uIManager->selection->SetActive(false);  // no slot choice left over from the case before
            g.m.shop->boxResultPopup->SetActive(boxResult);
            g.m.uIManager->OnClicked(cat);
            g.game.Advance(0.2);
            ExpectNoTextCoveredOrCrossed(g.game, fonts);
            g.m.uIManager->ChangeSortingLayerBackCat();
            g.m.shop->boxResultPopup->SetActive(false);
            g.m.uIManager->CatSettingPopup->SetActive(false);
        }
    }
}

// --- Every screen of the gallery (scripts/screens), played as scripts/screen-shot.sh plays it:
// the tutorial's steps, the placements and the dress-up, which no tap from the main screen
// reaches, are checked the same way.

const std::filesystem::path& ScriptsDir() {
    static const std::filesystem::path dir = std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR).parent_path() / "scripts";
    return dir;
}

std::vector<std::string> GalleryScreens() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ScriptsDir() / "screens"))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Play(GameHarness& game, const std::filesystem::path& script) {
    std::ifstream in(script);
    ASSERT_TRUE(in) << script;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        try {
            game.driver().RunLine(line);
        } catch (const std::exception& e) {
            FAIL() << script.filename() << " line " << number << ": " << e.what();
        }
    }
}

// The windows open on a screen: whatever covers the street, under the menu's panels, the popups'
// layer and the overlay, but the dim behind them.
std::vector<const engine::GameObject*> OpenWindows(GameHarness& game) {
    std::vector<const engine::GameObject*> windows;
    for (const char* layer : {"Canvas/Menu/Panels", "Canvas/Popups", "Canvas/Overlay"}) {
        const engine::GameObject& parent = *game.Find(layer);
        for (int i = 0; i < parent.childCount(); ++i) {
            const engine::GameObject& window = *parent.GetChild(i);
            const auto* image = window.GetComponent<engine::Image>();
            if (!window.ActiveInHierarchy() || image == nullptr || image->color.a == 0) continue;
            const engine::Rect rect = engine::CanvasRect(window);
            if (rect.width >= kCanvasWidth && rect.height >= kCanvasHeight) continue;  // the dim
            windows.push_back(&window);
        }
    }
    return windows;
}

class GalleryScreenFaults : public ::testing::TestWithParam<std::string> {};

TEST_P(GalleryScreenFaults, NoBlankControlNoOverflowNoOutsizedListCellNoFillOutOfItsTrackNoStreetControlThroughAWindow) {
    engine::Application::SetScreenSize(kCanvasWidth, kCanvasHeight);
    const std::filesystem::path script = ScriptsDir() / "screens" / (GetParam() + ".script");
    std::string first;
    std::getline(std::ifstream(script) >> std::ws, first);
    // Its own directory, apart from any other run of these tests on the machine.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("pawstreet-gallery-" + GetParam() + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    if (first.find("start: returning") != std::string::npos) {
        GameHarness band({.dataDir = dataDir});
        Play(band, ScriptsDir() / "new-band.script");
    }
    {
        GameHarness game({.dataDir = dataDir});
        Play(game, script);
        if (!HasFatalFailure() && !game.engine().hasQuit()) {
            FontManager fonts;
            ExpectEveryButtonSaysWhatItDoes(game);
            ExpectNoTextOverflowsItsRect(game, fonts);
            ExpectEveryTextReadable(game, fonts);
            ExpectListCellsKeepTheirSize(game, fonts);
            ExpectEveryFillStaysInItsTrack(game);
            ExpectNoTextCutAtTheSide(game, fonts);
            ExpectNoTextCoveredOrCrossed(game, fonts);
            ExpectPicturesStandByTheirWords(game, fonts);
            for (const engine::GameObject* window : OpenWindows(game)) {
                ExpectNoStreetControlThroughThePanel(game, *window);
                ExpectFootButtonsCentred(game, *window);
            }
            for (const std::string& clash : TextClashes(*game.Find("Canvas"), fonts)) ADD_FAILURE() << clash;
            ExpectNoTwoControlsOverlap(game);
        }
    }
    std::filesystem::remove_all(dataDir);
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryScreenFaults, ::testing::ValuesIn(GalleryScreens()),
                         [](const ::testing::TestParamInfo<std::string>& screen) {
                             std::string name = screen.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace sdl
