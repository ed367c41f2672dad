#pragma once

namespace backend {

// A unit of work that lost a race with another node is run again this many times in all, after a
// short random pause so that the two do not collide again in step.
constexpr int kAttemptsPerUnit = 5;

void PauseBeforeRetry(int attempt);

}  // namespace backend
