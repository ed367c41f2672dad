/*
 * Turns the live object tree into JSON or indented text without changing it. DumpObject and
 * TreeLines recurse depth-first through the children, started once per root by DumpScene and
 * SceneTreeText, so parents come before children and siblings keep their order. Both include
 * inactive objects, marked by their own flag, whereas TextsShown leaves out texts that are
 * disabled or hidden by an inactive parent.
 */
#include "platform/driver/SceneDump.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/JsonValue.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Slider.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

namespace driver {

using nlohmann::ordered_json;

ordered_json DumpObject(const engine::GameObject& obj) {
    ordered_json out;
    out["name"] = obj.name();
    out["active"] = obj.activeSelf();
    const engine::Vector3& p = obj.transform.localPosition;
    out["position"] = engine::ToJson(engine::Vector2{p.x, p.y});
    if (const auto* text = obj.GetComponent<engine::Text>()) out["text"] = text->text;
    // The color and sprite keys describe one component: an Image wins over a SpriteRenderer, and a
    // Text gives its colour only when neither is there. An object with both Image and Text
    // therefore reports the text together with the image's colour.
    if (const auto* image = obj.GetComponent<engine::Image>()) {
        out["color"] = engine::ToJson(image->color);
        out["sprite"] = engine::ToJson(image->sprite);
        // Written only when it differs from 1, so a reader must take a missing key beside an image
        // as 1.
        if (image->fillAmount != 1) out["fillAmount"] = engine::JsonNumber(image->fillAmount);
    } else if (const auto* sprite = obj.GetComponent<engine::SpriteRenderer>()) {
        out["color"] = engine::ToJson(sprite->color);
        out["sprite"] = engine::ToJson(sprite->sprite);
    } else if (const auto* text = obj.GetComponent<engine::Text>()) {
        out["color"] = engine::ToJson(text->color);
    }
    // Slider, Toggle and InputField write the same two keys, so on an object holding several the
    // last one checked wins. The type of value follows the control: number, boolean or string.
    if (const auto* slider = obj.GetComponent<engine::Slider>()) {
        out["value"] = engine::JsonNumber(slider->value());
        out["interactable"] = slider->interactable;
    }
    if (const auto* toggle = obj.GetComponent<engine::Toggle>()) {
        out["value"] = toggle->isOn();
        out["interactable"] = toggle->interactable;
    }
    if (const auto* field = obj.GetComponent<engine::InputField>()) {
        out["value"] = field->text();
        out["interactable"] = field->interactable;
    }
    if (const auto* button = obj.GetComponent<engine::Button>()) out["interactable"] = button->interactable;
    // A leaf gets no children key at all rather than an empty array.
    if (obj.childCount() > 0) {
        ordered_json children = ordered_json::array();
        for (int i = 0; i < obj.childCount(); ++i) children.push_back(DumpObject(*obj.GetChild(i)));
        out["children"] = std::move(children);
    }
    return out;
}

ordered_json DumpScene(const engine::Scene& scene) {
    ordered_json roots = ordered_json::array();
    for (int i = 0; i < scene.rootCount(); ++i) roots.push_back(DumpObject(*scene.GetRoot(i)));
    return {{"scene", scene.name()}, {"children", std::move(roots)}};
}

ordered_json TextsShown(const engine::Scene& scene) {
    ordered_json texts = ordered_json::array();
    for (const engine::Text* text : scene.FindObjectsOfType<engine::Text>())
        if (text->isActiveAndEnabled() && !text->text.empty())
            texts.push_back({{"path", text->gameObject().Path()}, {"text", text->text}});
    return texts;
}

namespace {
// Two spaces per level: roots are passed depth 1 and sit two spaces in under the scene line, their
// children four.
void TreeLines(const engine::GameObject& obj, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += obj.name();
    if (!obj.components().empty()) {
        out += "  [";
        for (std::size_t i = 0; i < obj.components().size(); ++i)
            out += (i ? ", " : "") + obj.components()[i]->TypeName();
        out += "]";
    }
    if (obj.GetComponent<engine::Button>() || obj.GetComponent<engine::Toggle>()) out += "  (tap)";
    if (obj.GetComponent<engine::Slider>()) out += "  (slide)";
    if (obj.GetComponent<engine::InputField>()) out += "  (type)";
    if (!obj.activeSelf()) out += "  (inactive)";
    out += "\n";
    for (int i = 0; i < obj.childCount(); ++i) TreeLines(*obj.GetChild(i), depth + 1, out);
}
}  // namespace

std::string SceneTreeText(const engine::Scene& scene) {
    std::string out = "scene " + std::to_string(scene.number()) + " \"" + scene.name() + "\"\n";
    for (int i = 0; i < scene.rootCount(); ++i) TreeLines(*scene.GetRoot(i), 1, out);
    return out;
}

}  // namespace driver
