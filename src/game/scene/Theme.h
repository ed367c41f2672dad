#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/SpriteId.h"

// The interface's look in one place: the pictures of its pieces, the sizes of its fonts and
// controls and its colours. View files name these instead of sprite numbers and pixel sizes, so
// that one edit here restyles every screen.
namespace theme {

// Pieces of the interface sheet.
inline const engine::SpriteId kButton{"ui", 7};
inline const engine::SpriteId kFrame{"ui", 1};
inline const engine::SpriteId kClose{"ui", 8};
inline const engine::SpriteId kTab{"ui", 11};
inline const engine::SpriteId kLitTab{"ui", 25};  // a tab whose tint says whether it is chosen
inline const engine::SpriteId kListCell{"ui", 9};
inline const engine::SpriteId kCard{"ui", 17};
inline const engine::SpriteId kLock{"ui", 10};
inline const engine::SpriteId kTrack{"ui", 3};
inline const engine::SpriteId kFill{"ui", 4};
inline const engine::SpriteId kHandle{"frame", 9};  // a slider's knob
inline const engine::SpriteId kInputField{"ui", 16};
inline const engine::SpriteId kPanel{"ui", 36};
inline const engine::SpriteId kNoticeBar{"ui", 28};  // dark and all but opaque, under light words

// Icons.
inline const engine::SpriteId kGoldIcon{"icon", 0};
inline const engine::SpriteId kFishIcon{"icon", 1};
inline const engine::SpriteId kVideoIcon{"icon", 4};
inline const engine::SpriteId kJellyIcon{"icon", 7};
inline const engine::SpriteId kSilkIcon{"icon", 8};
inline const engine::SpriteId kNewBadge{"icon", 10};
inline const engine::SpriteId kPadlock{"badge", 11};

// Font sizes.
constexpr int kTitleFont = 56;
constexpr int kBodyFont = 40;
constexpr int kCaptionFont = 40;
constexpr int kSmallFont = 32;

// Control sizes.
constexpr engine::Vector2 kCloseSize{90, 90};
constexpr float kCloseInset = 20;  // from the window's top-right corner to the close button's
constexpr float kTitleHeight = 90;
constexpr float kTitleInset = 30;  // from the window's top edge to its title
constexpr engine::Vector2 kFootButtonSize{340, 110};  // the buttons along a window's foot
constexpr float kFootButtonGap = 60;                  // between two of them
constexpr float kFootInset = 75;                      // from the window's bottom edge to theirs

// Colours.
constexpr engine::Color kInk{0.24f, 0.16f, 0.10f, 1};         // text on light pieces
constexpr engine::Color kCaptionInk{1, 1, 1, 1};              // captions on buttons
constexpr engine::Color kWarningInk{0.82f, 0.22f, 0.33f, 1};    // why something was refused
constexpr engine::Color kMutedInk{0.45f, 0.38f, 0.32f, 1};    // hints and captions of values
constexpr engine::Color kRowBand{0.24f, 0.16f, 0.10f, 0.07f};  // behind every other row of a table, on a light piece

constexpr engine::Color kHudBacking{0.16f, 0.11f, 0.08f, 0.55f};  // the main screen's pills, over the street
constexpr engine::Color kHudCaption{1, 0.85f, 0.55f, 1};          // captions on those pills

constexpr engine::Color kNoticeInk{1, 1, 1, 1};                   // the words of a notice, on its dark bar
constexpr engine::Color kLockPlate{0.16f, 0.11f, 0.08f, 0.9f};    // what a locked row says, over its cover
constexpr engine::Color kTabOff{0.792f, 0.721f, 0.596f, 1};       // the tint of a tab not chosen
constexpr engine::Color kLockedCell{0.62f, 0.56f, 0.50f, 1};      // a locked row's cover, hiding the row
constexpr engine::Color kLockedShadow{0.16f, 0.11f, 0.08f, 0.45f};  // a locked item's shadow on its cover

}  // namespace theme
