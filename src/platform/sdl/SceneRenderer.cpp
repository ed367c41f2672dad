#include "platform/sdl/SceneRenderer.h"

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/VerticalLayoutGroup.h"
#include "platform/sdl/DrawPicture.h"
#include "platform/sdl/DrawText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace sdl {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

SDL_FRect ToOutput(const Letterbox& box, const Rect& r) {
    return {box.viewport.x + r.x * box.scale, box.viewport.y + (kCanvasHeight - r.y - r.height) * box.scale,
            r.width * box.scale, r.height * box.scale};
}

SDL_FPoint CanvasToOutput(const Letterbox& box, Vector2 p) {
    return {box.viewport.x + p.x * box.scale, box.viewport.y + (kCanvasHeight - p.y) * box.scale};
}

Vector2 OutputToCanvas(const Letterbox& box, SDL_FPoint p) {
    const SDL_FPoint canvas = box.ToCanvas(p);
    return {canvas.x, kCanvasHeight - canvas.y};
}

namespace {

SDL_Color ToSdl(const engine::Color& c) {
    const auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

const Rect kWholeCanvas{0, 0, static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)};

HAlign Horizontal(engine::TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0: return HAlign::Left;
        case 1: return HAlign::Center;
        default: return HAlign::Right;
    }
}

VAlign Vertical(engine::TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
        case 0: return VAlign::Top;
        case 1: return VAlign::Middle;
        default: return VAlign::Bottom;
    }
}

FillMethod Fill(engine::Image::FillMethod method) {
    switch (method) {
        case engine::Image::FillMethod::Vertical: return FillMethod::Vertical;
        case engine::Image::FillMethod::Radial360: return FillMethod::Radial;
        default: return FillMethod::Horizontal;
    }
}

// A canvas takes taps unless its raycaster has been switched off.
bool CanvasTakesTaps(const GameObject& root) {
    const auto* raycaster = root.GetComponent<engine::GraphicRaycaster>();
    return raycaster == nullptr || raycaster->enabled();
}

std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16, x *= 0x7feb352dU, x ^= x >> 15, x *= 0x846ca68bU, x ^= x >> 16;
    return x;
}

// An object of the world inside a panel: a figure, or a bare group of figures.
bool IsFigure(const GameObject& object) {
    if (object.GetComponent<engine::SpriteRenderer>() != nullptr) return true;
    if (object.childCount() == 0 || object.GetComponent<engine::Image>() != nullptr ||
        object.GetComponent<engine::Text>() != nullptr)
        return false;
    for (int i = 0; i < object.childCount(); ++i)
        if (!IsFigure(*object.GetChild(i))) return false;
    return true;
}

}  // namespace

struct SceneRenderer::Layered {
    int rank = 0;
    int order = 0;
    int sequence = 0;
    GameObject* object = nullptr;
    enum class Kind { Sprite, Particles, Canvas } kind = Kind::Sprite;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontManager& fonts)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, fonts) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        scaled_ = std::make_unique<ScaledCopies>(renderer);
}

void SceneRenderer::SetClip(const Letterbox& box, const Rect& clip) {
    const SDL_FRect out = ToOutput(box, clip);
    const SDL_Rect rect{static_cast<int>(std::floor(out.x)), static_cast<int>(std::floor(out.y)),
                        static_cast<int>(std::ceil(out.w)), static_cast<int>(std::ceil(out.h))};
    frame_.SetClip(&rect);
}

void SceneRenderer::Draw(engine::Scene& scene, const Letterbox& box, const TextFocus& focus) {
    Record(scene, box, focus);
    frame_.Execute(renderer_);
    std::swap(frame_, previous_);
}

std::vector<SDL_Rect> SceneRenderer::DrawChanges(engine::Scene& scene, const Letterbox& box, const TextFocus& focus) {
    Record(scene, box, focus);
    std::vector<SDL_Rect> drawn = frame_.ExecuteChanges(renderer_, previous_);
    std::swap(frame_, previous_);
    return drawn;
}

void SceneRenderer::Record(engine::Scene& scene, const Letterbox& box, const TextFocus& focus) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    frame_.Begin(width, height);
    targets_.clear();
    pieces_.clear();
    camera_ = scene.activeCameras().empty() ? nullptr : scene.activeCameras().front();

    // One walk of the active tree finds what a frame lays out and what it draws.
    std::vector<engine::VerticalLayoutGroup*> groups;
    std::vector<engine::Slider*> sliders;
    std::vector<engine::ScrollRect*> scrolls;
    std::vector<Layered> items;
    int sequence = 0;
    scene.ForEachActiveComponent([&](engine::Component* component) {
        if (auto* group = component->As<engine::VerticalLayoutGroup>()) {
            groups.push_back(group);
        } else if (auto* slider = component->As<engine::Slider>()) {
            sliders.push_back(slider);
        } else if (auto* scroll = component->As<engine::ScrollRect>()) {
            scrolls.push_back(scroll);
        } else if (auto* sprite = component->As<engine::SpriteRenderer>()) {
            if (sprite->isActiveAndEnabled() && engine::RootCanvasOf(sprite->gameObject()) == nullptr)
                items.push_back({engine::SortingLayerRank(sprite->sortingLayerName), sprite->sortingOrder, sequence++,
                                 &sprite->gameObject(), Layered::Kind::Sprite});
        } else if (auto* particles = component->As<engine::ParticleSystem>()) {
            // Effects in the world play over the band, under the interface.
            if (particles->isActiveAndEnabled() && engine::RootCanvasOf(particles->gameObject()) == nullptr)
                items.push_back({engine::SortingLayerRank("UI"), -1, sequence++, &particles->gameObject(), Layered::Kind::Particles});
        } else if (auto* canvas = component->As<engine::Canvas>()) {
            if (canvas->isActiveAndEnabled() && (engine::RootCanvasOf(canvas->gameObject()) == canvas || canvas->overrideSorting))
                items.push_back({engine::SortingLayerRank(canvas->sortingLayerName), canvas->sortingOrder, sequence++,
                                 &canvas->gameObject(), Layered::Kind::Canvas});
        }
    });
    for (engine::VerticalLayoutGroup* group : groups) group->Rebuild();
    // A slider moves only the anchors of its fill; the fill stays flush with them, as a fill
    // rect does, so it grows from the slider's left end.
    for (engine::Slider* slider : sliders)
        if (slider->fillRect != nullptr) slider->fillRect->SetAnchoredPosition({0, 0});
    viewports_.clear();
    for (engine::ScrollRect* scroll : scrolls) {
        scroll->Place();
        viewports_.insert(scroll->viewport != nullptr ? scroll->viewport : &scroll->gameObject());
    }
    // At the same layer and order, sprites go under effects and effects under canvases.
    std::sort(items.begin(), items.end(), [](const Layered& a, const Layered& b) {
        return std::tie(a.rank, a.order, a.kind, a.sequence) < std::tie(b.rank, b.order, b.kind, b.sequence);
    });

    // The camera's part of the screen takes its background colour; the bars stay black.
    SetClip(box, kWholeCanvas);
    if (camera_ != nullptr) {
        const engine::Rect& r = camera_->rect;
        const SDL_FRect area = ToOutput(box, {r.x * kCanvasWidth, r.y * kCanvasHeight, r.width * kCanvasWidth, r.height * kCanvasHeight});
        SDL_Color background = ToSdl(camera_->backgroundColor);
        background.a = 255;
        frame_.Fill(area, background);
    }
    for (const Layered& item : items) {
        switch (item.kind) {
            case Layered::Kind::Sprite: DrawSprite(*item.object, box); break;
            case Layered::Kind::Particles: DrawParticles(*item.object, box, false); break;
            case Layered::Kind::Canvas: DrawCanvas(*item.object, box, focus); break;
        }
    }
    if (!cover_.empty()) DrawCover(box);
    texts_.EndFrame();
    if (scaled_) scaled_->EndFrame();
}

void SceneRenderer::DrawCover(const Letterbox& box) {
    targets_.clear();
    SetClip(box, kWholeCanvas);
    const SDL_FRect whole = ToOutput(box, kWholeCanvas);
    frame_.Fill(whole, {0, 0, 0, 255});
    TextStyle style;
    style.size = std::max(1, static_cast<int>(std::lround(64 * box.scale)));
    style.color = {255, 255, 255, 255};
    style.horizontal = HAlign::Center;
    style.vertical = VAlign::Middle;
    DrawText(frame_, texts_, cover_, whole, style);
}

void SceneRenderer::DrawSprite(GameObject& object, const Letterbox& box) {
    if (camera_ == nullptr) return;  // the world is seen only through a camera
    // Sprites sit in the camera's part of the screen.
    const engine::Rect& r = camera_->rect;
    const Rect view{r.x * kCanvasWidth, r.y * kCanvasHeight, r.width * kCanvasWidth, r.height * kCanvasHeight};
    const engine::Vector3 screen = camera_->WorldToScreenPoint(object.WorldPosition());
    const engine::Vector3 scale = object.LossyScale();
    const float pixelsPerWorld = kCanvasHeight * r.height / (2 * camera_->orthographicSize);
    DrawFigure(object, box, {screen.x, screen.y}, {scale.x * pixelsPerWorld, scale.y * pixelsPerWorld}, view, true);
}

void SceneRenderer::DrawFiguresInPanel(const std::vector<GameObject*>& figures, const Letterbox& box, const Rect& clip,
                                       bool tappable) {
    // The figures and what they wear, back to front by their own layers and orders.
    std::vector<GameObject*> parts;
    const std::function<void(GameObject&)> collect = [&](GameObject& at) {
        if (!at.activeSelf()) return;
        if (const auto* sprite = at.GetComponent<engine::SpriteRenderer>(); sprite != nullptr && sprite->enabled())
            parts.push_back(&at);
        for (int i = 0; i < at.childCount(); ++i) collect(*at.GetChild(i));
    };
    for (GameObject* figure : figures) collect(*figure);
    std::stable_sort(parts.begin(), parts.end(), [](const GameObject* a, const GameObject* b) {
        const auto* sa = a->GetComponent<engine::SpriteRenderer>();
        const auto* sb = b->GetComponent<engine::SpriteRenderer>();
        return std::pair(engine::SortingLayerRank(sa->sortingLayerName), sa->sortingOrder) <
               std::pair(engine::SortingLayerRank(sb->sortingLayerName), sb->sortingOrder);
    });
    // One local unit of the panel is one canvas pixel, so the art's own size comes in through
    // its pixels per unit, as in the world.
    for (GameObject* part : parts) {
        const engine::CanvasPlacement placement = engine::CanvasPlacementOf(*part);
        DrawFigure(*part, box, placement.pivot, placement.scale, clip, tappable);
    }
}

void SceneRenderer::DrawFigure(GameObject& object, const Letterbox& box, Vector2 centre, Vector2 pixelsPerUnit,
                               const Rect& clip, bool tappable) {
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (sprite->sprite.empty()) return;
    const SpriteTexture& entry = sprites_.Get(sprite->sprite.sheet, sprite->sprite.index);
    if (entry.texture == nullptr) return;
    SetClip(box, clip);
    const float w = entry.width / kPixelsPerUnit * std::abs(pixelsPerUnit.x);
    const float h = entry.height / kPixelsPerUnit * std::abs(pixelsPerUnit.y);
    const Rect canvasRect{centre.x - w / 2, centre.y - h / 2, w, h};
    // A figure with a button takes taps where it is drawn, seen or not (a spectator's bubble, a
    // stage slot), in its place in the drawing order.
    if (const auto* button = object.GetComponent<engine::Button>();
        tappable && button != nullptr && button->isActiveAndEnabled())
        targets_.push_back({&object, canvasRect, clip});
    if (sprite->color.a <= 0) return;
    pieces_.push_back({&object, DrawnPiece::Kind::Figure, canvasRect, clip, sprite->sprite});
    PictureStyle style;
    style.scaled = scaled_.get();
    style.tint = ToSdl(sprite->color);
    style.flipX = sprite->flipX != (pixelsPerUnit.x < 0);
    style.borderScale = box.scale;
    const SDL_FRect where = ToOutput(box, canvasRect);
    if (object.transform.localRotation != 0) {
        // Turned pictures are not cut to the view: one far larger than the screen is left out.
        if (where.w > 8 * kCanvasWidth || where.h > 8 * kCanvasHeight) return;
        frame_.Copy(entry.texture, nullptr, where, style.tint, -object.transform.localRotation,
                    style.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    DrawPicture(frame_, entry, where, style);
}

void SceneRenderer::DrawParticles(const GameObject& object, const Letterbox& box, bool onCanvas) {
    const auto* system = object.GetComponent<engine::ParticleSystem>();
    if (!system->isPlaying()) return;
    const float life = std::max(0.01f, system->startLifetime);
    const float age = system->loop ? std::fmod(system->elapsed(), life) : system->elapsed();
    if (age > life) return;
    // World units become canvas pixels through the camera; on a canvas one unit is a sprite
    // unit of the art.
    Vector2 origin;
    float unit = kPixelsPerUnit;
    if (onCanvas) {
        origin = engine::CanvasRect(object).center();
    } else {
        if (camera_ == nullptr) return;
        const engine::Vector3 screen = camera_->WorldToScreenPoint(object.WorldPosition());
        origin = {screen.x, screen.y};
        unit = kCanvasHeight * camera_->rect.height / (2 * camera_->orthographicSize);
    }
    const engine::SpriteId sprite = system->sprite.empty() ? engine::SpriteId{"spark", 0} : system->sprite;
    const SpriteTexture& entry = sprites_.Get(sprite.sheet, sprite.index);
    if (entry.texture == nullptr) return;
    const float progress = age / life;
    SDL_Color tint = ToSdl(system->startColor);
    tint.a = static_cast<Uint8>(tint.a * (1 - progress * progress));
    PictureStyle style;
    style.scaled = scaled_.get();
    style.tint = tint;
    for (int i = 0; i < system->burstCount; ++i) {
        const std::uint32_t h = Mix(system->seed() * 7919u + static_cast<std::uint32_t>(i));
        const float angle = (h % 3600) / 3600.f * 2 * std::numbers::pi_v<float>;
        const float speed = system->startSpeed * (0.5f + ((h >> 12) % 100) / 200.f);
        const float distance = speed * age * unit;
        const float size = std::max(2.f, system->startSize * unit * (0.7f + ((h >> 20) % 60) / 100.f));
        const Vector2 at{origin.x + std::cos(angle) * distance, origin.y + std::sin(angle) * distance};
        DrawPicture(frame_, entry, ToOutput(box, {at.x - size / 2, at.y - size / 2, size, size}), style);
    }
}

void SceneRenderer::DrawCanvas(GameObject& root, const Letterbox& box, const TextFocus& focus) {
    DrawUiObject(root, box, focus, kWholeCanvas, CanvasTakesTaps(root));
}

void SceneRenderer::DrawUiObject(GameObject& object, const Letterbox& box, const TextFocus& focus, const Rect& clip,
                                 bool tappable) {
    if (!object.ActiveInHierarchy()) return;
    // A canvas inside another with a receiver of its own takes taps by that receiver.
    if (const auto* own = object.GetComponent<engine::GraphicRaycaster>()) tappable = own->enabled();
    const Rect rect = engine::CanvasRect(object);
    SetClip(box, clip);

    if (const auto* image = object.GetComponent<engine::Image>(); image != nullptr && image->isActiveAndEnabled()) {
        if (image->color.a > 0) {
            const engine::SpriteId sprite = image->sprite.empty() ? engine::SpriteId{"frame", 14} : image->sprite;
            const SpriteTexture& entry = sprites_.Get(sprite.sheet, sprite.index);
            PictureStyle style;
            style.scaled = scaled_.get();
            style.tint = ToSdl(image->color);
            style.fillAmount = image->fillAmount;
            style.fill = Fill(image->fillMethod);
            style.borderScale = box.scale;
            // A mirrored placement (a negative x-scale here or above) mirrors the picture.
            style.flipX = engine::CanvasPlacementOf(object).scale.x < 0;
            DrawPicture(frame_, entry, ToOutput(box, rect), style);
            pieces_.push_back({&object, DrawnPiece::Kind::Picture, rect, clip, sprite});
        }
        // A transparent image still takes taps (an invisible tap area).
        if (tappable && image->raycastTarget) targets_.push_back({&object, rect, clip});
    }

    // A scroll view takes drags and the wheel all over, between its cells too.
    if (tappable && viewports_.contains(&object)) targets_.push_back({&object, rect, clip});

    if (const auto* text = object.GetComponent<engine::Text>(); text != nullptr && text->isActiveAndEnabled()) {
        std::string shown = text->text;
        // The focused field's label shows the syllable being composed and a caret.
        if (focus.field != nullptr) {
            const auto* field = focus.field->GetComponent<engine::InputField>();
            if (field != nullptr && field->textComponent == text) shown = field->text() + focus.composition + "|";
        }
        TextStyle style;
        style.size = std::max(1, static_cast<int>(std::lround(text->fontSize * box.scale)));
        style.color = ToSdl(text->color);
        style.horizontal = Horizontal(text->alignment);
        style.vertical = Vertical(text->alignment);
        style.sizeTagScale = text->sizeTags ? box.scale : 0;
        DrawText(frame_, texts_, shown, ToOutput(box, rect), style);
        if (!shown.empty() && text->color.a > 0) pieces_.push_back({&object, DrawnPiece::Kind::Text, rect, clip, {}});
    }

    if (const auto* particles = object.GetComponent<engine::ParticleSystem>(); particles != nullptr && particles->isActiveAndEnabled())
        DrawParticles(object, box, true);

    // Children of a scroll view's viewport are seen only through it.
    const Rect childClip = viewports_.contains(&object) ? Intersect(clip, rect) : clip;
    for (int i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.GetChild(i);
        if (!child.ActiveInHierarchy()) continue;  // nothing of it shows: a hidden group is not searched for figures
        // A canvas of its own sorting is drawn in its own place among the layers.
        if (const auto* own = child.GetComponent<engine::Canvas>(); own != nullptr && own->overrideSorting) continue;
        // Figures of the world placed in a panel (a drawn cat in its result, the leaders' bands
        // in the rankings) are drawn in the panel's order: neighbouring figures together, by
        // their own layers and orders, each with what it wears.
        if (IsFigure(child)) {
            std::vector<GameObject*> figures;
            for (; i < object.childCount() && IsFigure(*object.GetChild(i)); ++i) figures.push_back(object.GetChild(i));
            --i;
            if (childClip.width > 0 && childClip.height > 0) DrawFiguresInPanel(figures, box, childClip, tappable);
            continue;
        }
        DrawUiObject(child, box, focus, childClip, tappable);
    }
}

}  // namespace sdl
