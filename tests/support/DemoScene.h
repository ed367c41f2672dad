#pragma once

namespace engine {
class Scene;
}

// A small scene that shows the engine at work until the game's own scenes exist: a tap counter,
// a volume slider kept in the local settings, a notice that fades out, and a play-time clock.
// Its managers register "DemoCounter" and "DemoNotice" with the driver.
void BuildDemoScene(engine::Scene& scene);
