/*
 * Both coroutine bodies hold only co_return, so they finish without waiting once they run.
 */
#include "game/cats/MoveCat.h"

void MoveCat::OnEnable() {}
void MoveCat::OnDisable() {}
void MoveCat::Update() {}
engine::Routine MoveCat::CheckSeconds() { co_return; }
engine::Routine MoveCat::CheckIdle() { co_return; }
void MoveCat::StartCheckIdleCo() {}
void MoveCat::StopCheckIdleCo() {}
void MoveCat::StopCheckSecondsCo() {}
