/*
 * Holds the text of an input box: a new text is cut to the limit, stored, shown, and only then
 * announced to the listeners.
 */
#include "platform/engine/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

namespace engine {

namespace {
// The first `limit` UTF-8 characters of text (continuation bytes do not start a character).
std::string CutToCharacters(std::string text, int limit) {
    if (limit <= 0) return text;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;
        // With limit 3, "héllo" reaches its second l at byte 4 with three characters counted, so
        // it is cut to "hél" and no character is split.
        if (characters++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}
}  // namespace

void InputField::SetText(std::string text) {
    text = CutToCharacters(std::move(text), characterLimit);
    if (text == text_) return;
    text_ = std::move(text);
    if (textComponent != nullptr) textComponent->text = text_;
    if (placeholder != nullptr) placeholder->SetActive(text_.empty());
    onValueChanged.Invoke(text_);
}

bool InputField::Type(std::string text) {
    if (!isActiveAndEnabled() || !interactable) return false;
    onSelect.Invoke(text_);
    SetText(std::move(text));
    // Fires even when the text stayed the same, unlike onValueChanged.
    onEndEdit.Invoke(text_);
    onDeselect.Invoke(text_);
    return true;
}

}  // namespace engine
