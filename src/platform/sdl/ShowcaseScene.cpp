#include "platform/sdl/ShowcaseScene.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/VerticalLayoutGroup.h"

#include <array>
#include <string>
#include <vector>

namespace sdl {

using engine::Color;
using engine::GameObject;
using engine::SpriteId;
using engine::Vector2;

namespace {

const Color kCream{1.0f, 0.96f, 0.87f, 1};
const Color kBrown{0.42f, 0.29f, 0.2f, 1};

// A UI object anchored at a point of its parent (fractions), its centre `offset` from it.
GameObject& Place(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.transform.anchorMin = object.transform.anchorMax = anchor;
    object.transform.sizeDelta = size;
    object.SetAnchoredPosition(offset);
    return object;
}

engine::Image& AddImage(GameObject& object, SpriteId sprite, Color color = Color::White()) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

engine::Text& AddText(GameObject& object, std::string text, int size, Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    return label;
}

// A child filling its parent.
GameObject& Fill(GameObject& parent, std::string name) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.transform.anchorMin = {0, 0};
    object.transform.anchorMax = {1, 1};
    object.transform.sizeDelta = {0, 0};
    return object;
}

engine::Button& AddButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                          std::string label, SpriteId sprite = {"frame", 2}) {
    GameObject& object = Place(parent, std::move(name), anchor, offset, size);
    AddImage(object, std::move(sprite));
    if (!label.empty()) AddText(Fill(object, "Text"), std::move(label), 48, kBrown);
    return object.AddComponent<engine::Button>();
}

engine::Slider& AddSlider(GameObject& parent, std::string name, Vector2 offset, Vector2 size, Color fillColor, float value) {
    GameObject& object = Place(parent, std::move(name), {0.5f, 0.5f}, offset, size);
    AddImage(object, {"frame", 8});
    auto& slider = object.AddComponent<engine::Slider>();
    GameObject& fill = Fill(object, "Fill");
    AddImage(fill, {"frame", 0}, fillColor).raycastTarget = false;
    slider.fillRect = &fill;
    slider.SetValue(value);
    return slider;
}

// Walks a spectator across the street and back in again from the other side.
class Stroll : public engine::Behaviour {
public:
    float speed = 1;

protected:
    void Update() override {
        auto position = gameObject().transform.localPosition;
        position.x += speed * engine::Time::deltaTime();
        if (position.x > 7) position.x = -7;
        if (position.x < -7) position.x = 7;
        gameObject().transform.localPosition = position;
    }
};

// Earns coins on the stage and opens the menu's popups.
class Showcase : public engine::Behaviour {
public:
    engine::Text* goldText = nullptr;
    engine::Slider* gauge = nullptr;
    engine::AudioSource* coinSound = nullptr;
    engine::AudioSource* clickSound = nullptr;
    engine::ParticleSystem* coinBurst = nullptr;
    std::vector<GameObject*> popups;
    long long gold = 300;

    void TapStage() {
        gold += 10;
        goldText->text = std::to_string(gold) + "원";
        gauge->SetValue(gauge->value() + 0.05f > 1 ? 0 : gauge->value() + 0.05f);
        if (coinSound != nullptr) coinSound->Play();
        if (coinBurst != nullptr) coinBurst->Play();
    }

    void Open(std::size_t popup) {
        for (std::size_t i = 0; i < popups.size(); ++i) popups[i]->SetActive(i == popup);
        if (clickSound != nullptr) clickSound->Play();
    }

    void CloseAll() {
        for (GameObject* popup : popups) popup->SetActive(false);
        if (clickSound != nullptr) clickSound->Play();
    }
};

void BuildWorld(engine::Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.transform.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>().orthographicSize = 10.0f;

    const auto sprite = [&](std::string name, SpriteId id, engine::Vector3 at, float scale, const char* layer, int order) -> GameObject& {
        GameObject& object = scene.CreateObject(std::move(name));
        object.transform.localPosition = at;
        object.transform.localScale = {scale, scale, 1};
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = std::move(id);
        renderer.sortingLayerName = layer;
        renderer.sortingOrder = order;
        return object;
    };
    sprite("Street", {"map", 0}, {0, 0, 0}, 2, "Default", 0);
    sprite("Stage", {"stage", 12}, {0, -3.4f, 0}, 1.8f, "Default", 1);
    sprite("DonationBox", {"donation", 17}, {3.9f, -4.6f, 0}, 1.2f, "Default", 2);
    sprite("LeadCat", {"cat", 0}, {0, -1.9f, 0}, 1.3f, "BackCat0", 0);
    sprite("Mic", {"mike", 16}, {1.4f, -2.0f, 0}, 0.9f, "BackCat0", 1);
    sprite("Costume", {"costume", 9}, {0, -1.9f, 0}, 1.3f, "BackCat0", 2);
    sprite("AccFront", {"accFront", 3}, {0, -1.9f, 0}, 1.3f, "BackCat0", 3);
    const std::array<engine::Vector3, 3> band{{{-2.9f, -2.3f, 0}, {2.9f, -2.3f, 0}, {-1.6f, -3.0f, 0}}};
    for (int i = 0; i < 3; ++i)
        sprite("BandCat" + std::to_string(i + 1), {"cat", 23 + i * 31}, band[static_cast<std::size_t>(i)], 1.0f,
               ("BackCat" + std::to_string(i + 1)).c_str(), 0);
    for (int i = 0; i < 4; ++i) {
        GameObject& walker = sprite("Spectator" + std::to_string(i), {"crowd", i == 0 ? 1 : i + 2},
                                    {-6.0f + i * 3.5f, -7.2f + (i % 2) * 0.5f, 0}, 1.1f, "BackCat7", i);
        auto& stroll = walker.AddComponent<Stroll>();
        stroll.speed = i % 2 == 0 ? 0.8f : -0.6f;
        walker.GetComponent<engine::SpriteRenderer>()->flipX = stroll.speed < 0;
    }
}

GameObject& BuildPopup(GameObject& canvas, Showcase& showcase, const char* name, const char* title) {
    GameObject& popup = Place(canvas, name, {0.5f, 0.5f}, {0, 120}, {960, 1320});
    AddImage(popup, {"frame", 4});
    GameObject& ribbon = Place(popup, "Title", {0.5f, 1}, {0, -20}, {640, 140});
    AddImage(ribbon, {"frame", 16});
    AddText(Fill(ribbon, "Text"), title, 56, Color::White());
    AddButton(popup, "CloseButton", {1, 1}, {-50, -50}, {110, 110}, "", {"badge", 22}).onClick.AddListener([&showcase] {
        showcase.CloseAll();
    });
    popup.SetActive(false);
    return popup;
}

void FillCats(GameObject& popup) {
    for (int i = 0; i < 12; ++i) {
        GameObject& cell = Place(popup, "Cat" + std::to_string(i), {0.5f, 1}, {-300.f + (i % 4) * 200, -280.f - (i / 4) * 260}, {190, 230});
        AddImage(cell, {"frame", 17});
        AddImage(Place(cell, "Figure", {0.5f, 0.5f}, {0, 15}, {180, 180}), {"cat", i * 8 + 1});
        AddText(Place(cell, "Name", {0.5f, 0}, {0, 24}, {190, 40}), std::to_string(i * 8 + 1) + "번 냥이", 28, kBrown);
    }
}

void FillTools(GameObject& popup) {
    const std::array<const char*, 3> sheets{"mike", "stage", "donation"};
    const std::array<Vector2, 3> sizes{{{80, 160}, {240, 90}, {140, 140}}};
    for (std::size_t row = 0; row < 3; ++row)
        for (int i = 0; i < 3; ++i) {
            GameObject& cell = Place(popup, std::string(sheets[row]) + std::to_string(i), {0.5f, 1},
                                     {-290.f + i * 290, -300.f - row * 330}, {270, 300});
            AddImage(cell, {"frame", 17});
            AddImage(Place(cell, "Picture", {0.5f, 0.5f}, {0, 20}, sizes[row]), {sheets[row], i * 13 + static_cast<int>(row) * 2});
            AddText(Place(cell, "Level", {0.5f, 0}, {0, 30}, {250, 44}), "Lv." + std::to_string(i * 13 + 1), 34, kBrown);
        }
}

void FillShop(GameObject& popup) {
    GameObject& view = Place(popup, "ShopScroll", {0.5f, 0.5f}, {0, -60}, {860, 1040});
    AddImage(view, {"frame", 5}, Color{0.93f, 0.86f, 0.75f, 1});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    GameObject& content = Place(view, "Content", {0.5f, 1}, {0, 0}, {860, 20 * 170.f});
    content.transform.pivot = {0.5f, 1};
    content.SetAnchoredPosition({0, 0});
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 10;
    layout.padding = {20, 20, 10, 10};
    for (int i = 0; i < 20; ++i) {
        GameObject& row = content.CreateChild("Item" + std::to_string(i));
        row.transform.sizeDelta = {820, 160};
        AddImage(row, {"frame", 17});
        AddImage(Place(row, "Icon", {0, 0.5f}, {90, 0}, {120, 120}), {"badge", std::array{0, 1, 2, 3, 4, 20}[static_cast<std::size_t>(i % 6)]});
        AddText(Place(row, "Name", {0, 0.5f}, {360, 0}, {380, 80}), "상품 " + std::to_string(i + 1) + " <color=#D23953>특가</color>", 40, kBrown,
                engine::TextAnchor::MiddleLeft);
        AddButton(row, "BuyButton", {1, 0.5f}, {-120, 0}, {200, 100}, std::to_string((i + 1) * 50));
    }
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
    scroll.content = &content;
    scroll.viewport = &view;
}

void FillOptions(GameObject& popup) {
    GameObject& toggleObject = Place(popup, "ChatToggle", {0.5f, 1}, {-300, -300}, {110, 110});
    AddImage(toggleObject, {"frame", 10});
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    GameObject& check = Fill(toggleObject, "Checkmark");
    AddImage(check, {"frame", 11}).raycastTarget = false;
    toggle.graphic = &check;
    check.SetActive(false);
    toggle.SetIsOn(true);
    AddText(Place(popup, "ChatLabel", {0.5f, 1}, {60, -300}, {500, 80}), "채팅 보기", 48, kBrown, engine::TextAnchor::MiddleLeft);

    AddText(Place(popup, "VolumeLabel", {0.5f, 1}, {0, -450}, {700, 70}), "배경음 크기", 44, kBrown);
    AddSlider(popup, "BGVolume", {0, 90}, {700, 56}, Color{1, 0.73f, 0.28f, 1}, 0.5f);

    GameObject& fieldObject = Place(popup, "NicknameField", {0.5f, 0.5f}, {0, -160}, {760, 120});
    AddImage(fieldObject, {"frame", 12});
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.characterLimit = 8;
    GameObject& placeholder = Fill(fieldObject, "Placeholder");
    AddText(placeholder, "닉네임을 입력하라냥", 44, Color{0.6f, 0.55f, 0.5f, 1});
    field.textComponent = &AddText(Fill(fieldObject, "Text"), "", 44, kBrown);
    field.placeholder = &placeholder;
}

void BuildInterface(engine::Scene& scene, Showcase& showcase) {
    GameObject& canvas = scene.CreateObject("Canvas");
    auto& root = canvas.AddComponent<engine::Canvas>();
    root.sortingLayerName = "UI";
    canvas.AddComponent<engine::GraphicRaycaster>();

    // The stage tap area comes first: everything else lies over it.
    auto& stageTap = AddButton(canvas, "StageTap", {0.5f, 0.5f}, {0, -160}, {1000, 900}, "", {"frame", 14});
    stageTap.gameObject().GetComponent<engine::Image>()->color = Color::Clear();
    stageTap.onClick.AddListener([&showcase] { showcase.TapStage(); });
    GameObject& burst = Place(canvas, "CoinBurst", {0.5f, 0.5f}, {0, 200}, {10, 10});
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    particles.sprite = {"spark", 2};
    particles.startSpeed = 3;
    particles.startSize = 0.5f;
    particles.startLifetime = 0.8f;
    showcase.coinBurst = &particles;

    GameObject& top = Place(canvas, "TopBar", {0.5f, 1}, {0, -80}, {1080, 160});
    AddImage(top, {"frame", 5}, Color{0.25f, 0.17f, 0.12f, 0.8f});
    AddImage(Place(top, "CoinIcon", {0, 0.5f}, {80, 0}, {100, 100}), {"badge", 0});
    showcase.goldText = &AddText(Place(top, "GoldText", {0, 0.5f}, {340, 0}, {400, 120}), "300원", 60, Color::White(),
                                 engine::TextAnchor::MiddleLeft);
    AddImage(Place(top, "FishIcon", {0, 0.5f}, {640, 0}, {100, 100}), {"badge", 1});
    AddText(Place(top, "FishText", {0, 0.5f}, {860, 0}, {300, 120}), "25", 60, Color::White(), engine::TextAnchor::MiddleLeft);

    AddText(Place(canvas, "BandName", {0.5f, 1}, {0, -230}, {900, 90}), "치즈<size=47>밴드</size>", 64, Color::White());
    showcase.gauge = &AddSlider(canvas, "Gauge", {0, 620}, {820, 56}, Color{0.439f, 1, 0.145f, 1}, 0.3f);
    AddText(Place(canvas, "Bonus", {0.5f, 1}, {0, -400}, {400, 70}), "x <color=#FD8000>1.2</color>", 52, Color::White());

    GameObject& menu = Place(canvas, "Menu", {0.5f, 0}, {0, 110}, {1080, 220});
    AddImage(menu, {"frame", 5}, Color{0.25f, 0.17f, 0.12f, 0.9f});
    const std::array<std::pair<const char*, const char*>, 4> entries{
        {{"CatButton", "고양이"}, {"ToolButton", "버스킹"}, {"ShopButton", "상점"}, {"OptionButton", "설정"}}};
    for (std::size_t i = 0; i < entries.size(); ++i)
        AddButton(menu, entries[i].first, {0.5f, 0.5f}, {-390.f + i * 260, 0}, {240, 150}, entries[i].second)
            .onClick.AddListener([&showcase, i] { showcase.Open(i); });

    const std::array<const char*, 4> titles{"고양이", "버스킹 도구", "상점", "설정"};
    for (std::size_t i = 0; i < 4; ++i) showcase.popups.push_back(&BuildPopup(canvas, showcase, kShowcasePopups[i], titles[i]));
    FillCats(*showcase.popups[0]);
    FillTools(*showcase.popups[1]);
    FillShop(*showcase.popups[2]);
    FillOptions(*showcase.popups[3]);
}

void BuildSound(engine::Scene& scene, Showcase& showcase) {
    GameObject& sound = scene.CreateObject("Sound");
    auto& music = sound.CreateChild("Music").AddComponent<engine::AudioSource>();
    music.clip = "tune:0";
    music.loop = true;
    music.volume = 0.5f;
    music.playOnAwake = true;
    auto& coin = sound.CreateChild("Coin").AddComponent<engine::AudioSource>();
    coin.clip = "coin";
    coin.volume = 0.5f;
    auto& click = sound.CreateChild("Click").AddComponent<engine::AudioSource>();
    click.clip = "menuClick";
    click.volume = 0.5f;
    showcase.coinSound = &coin;
    showcase.clickSound = &click;
}

}  // namespace

void BuildShowcaseScene(engine::Scene& scene) {
    Showcase& showcase = scene.CreateObject("Showcase").AddComponent<Showcase>();
    BuildWorld(scene);
    BuildInterface(scene, showcase);
    BuildSound(scene, showcase);
}

}  // namespace sdl
