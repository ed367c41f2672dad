#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

class GameObject;
class Text;

// A text box. The text is cut to characterLimit characters (UTF-8 aware; 0: no limit) and shown
// in textComponent; the placeholder shows while it is empty.
class InputField : public Component {
public:
    const std::string& text() const { return text_; }
    // Fires onValueChanged when the (cut) text differs.
    void SetText(std::string text);
    // What a player's whole edit amounts to: select, type, leave. Fires onSelect, then the
    // change, then onEndEdit and onDeselect. False when inactive or not interactable.
    bool Type(std::string text);

    int characterLimit = 0;
    bool interactable = true;
    Text* textComponent = nullptr;
    GameObject* placeholder = nullptr;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // The player pressed Enter in the field (before the edit ends): what a send-on-Enter listens to.
    Event<const std::string&> onSubmit;
    Event<const std::string&> onSelect;
    Event<const std::string&> onDeselect;

private:
    std::string text_;
};

}  // namespace engine
