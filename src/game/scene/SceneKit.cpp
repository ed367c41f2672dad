#include "game/scene/SceneKit.h"

namespace scenekit {

engine::GameObject& Rect(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform.sizeDelta = size;
    obj.SetAnchoredPosition(position);
    return obj;
}

engine::GameObject& Stretch(engine::GameObject& parent, std::string name) {
    engine::GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform.anchorMin = {0, 0};
    obj.transform.anchorMax = {1, 1};
    obj.transform.sizeDelta = {0, 0};
    obj.SetAnchoredPosition({0, 0});
    return obj;
}

engine::GameObject& Popup(engine::GameObject& parent, std::string name, engine::Vector2 size) {
    engine::GameObject& obj = Rect(parent, std::move(name), {0, 0}, size);
    obj.AddComponent<engine::Image>().sprite = Sprite("ui", 1);
    obj.SetActive(false);
    return obj;
}

engine::Text& Label(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                    std::string text, int fontSize) {
    auto& label = Rect(parent, std::move(name), position, size).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

engine::Image& Picture(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                       engine::SpriteId sprite) {
    auto& image = Rect(parent, std::move(name), position, size).AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    return image;
}

engine::Button& Control(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                        engine::SpriteId sprite, std::function<void()> onClick) {
    engine::Image& image = Picture(parent, std::move(name), position, size, std::move(sprite));
    auto& button = image.gameObject().AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

engine::SpriteRenderer& Figure(engine::GameObject& parent, std::string name, engine::Vector3 position,
                               engine::SpriteId sprite, std::string sortingLayer) {
    engine::GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform.localPosition = position;
    auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingLayerName = std::move(sortingLayer);
    return renderer;
}

engine::SpriteId Sprite(std::string sheet, int index) { return {std::move(sheet), index}; }

}  // namespace scenekit
