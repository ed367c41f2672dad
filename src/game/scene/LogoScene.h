#pragma once
#include "platform/engine/Scene.h"

// Scene 0, "Logo": the logo fades in, then the main scene loads.
void BuildLogoScene(engine::Scene& scene);
