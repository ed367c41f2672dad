/*
 * Sleeps for a random time whose upper bound doubles with each attempt.
 */
#include "backend/Retry.h"

#include <chrono>
#include <random>
#include <thread>

namespace backend {

void PauseBeforeRetry(int attempt) {
    thread_local std::minstd_rand random(std::random_device{}());
    // Attempt 1 waits at most 4 ms, attempt 4 at most 32 ms.
    std::uniform_int_distribution<int> micros(0, 2000 << attempt);
    std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
}

}  // namespace backend
