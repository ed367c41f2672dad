/*
 * Both engine hooks have empty bodies, so neither changes any state.
 */
#include "game/economy/CoinMove.h"

void CoinMove::OnEnable() {}
void CoinMove::Update() {}
