/*
 * Enabling switches the wired object on, disabling switches it off.
 */
#include "game/cats/ShowWhileActive.h"

void ShowWhileActive::OnEnable() {
    if (shown) shown->SetActive(true);
}

void ShowWhileActive::OnDisable() {
    if (shown) shown->SetActive(false);
}
