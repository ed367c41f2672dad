#pragma once
#include <string>

// The lines of the tutorial's 35 steps. Empty for the steps that only act (no bubble text).
namespace tutorialscript {

inline constexpr int kStepCount = 35;

const std::string& Line(int step);
// Step 5 greets the band by the name the player just chose.
std::string BandNameLine(const std::string& bandName);

}  // namespace tutorialscript
