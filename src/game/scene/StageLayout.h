#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

// Where the band stands in the street. The lead cat and the six stage slots stand in one row,
// side by side, so that no cat hides another however many are on stage: the row spans the
// street's width at the camera's view with a margin at each edge, and the band is drawn at the
// scale that fits seven cats in it. Everything of the band (figures, tap targets, the mic, the
// stage) is laid out in the band's own units, a cat's picture at its own size.
namespace stagelayout {

// A cat picture is 1.88 units wide (its tail included) and 2.35 tall in the band's units.
constexpr float kBandScale = 0.37f;
// The lead cat's place in the street: the middle of the row (a cat's tail makes its picture
// reach further right than left), below the buttons along the screen's sides.
constexpr engine::Vector3 kLeadAt{-0.07f, -0.6f, 0};
constexpr float kSlotPitch = 2.0f;  // from one cat to the next, in the band's units

// Stage slot 0..5 in the band's units: even slots left of the lead cat, odd ones right of it,
// the first two next to it, so that a small band stands in the middle.
engine::Vector3 SlotPosition(int slot);

// Puts `obj` where the band stands, at its scale: the band itself and the dress-up screen's
// targets, which lie over the band's cats.
void PlaceAsBand(engine::GameObject& obj);

}  // namespace stagelayout
