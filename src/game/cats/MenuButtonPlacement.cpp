/*
 * Undoes a cat placement using the number and position kept in CatCaching, then restores
 * visibility or the sorting layer according to the unchanged layout.
 */
#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/MenuButton.h"
#include "game/cats/UIManager.h"

// Leaving the slot choice: the cat goes back where it stood, and nothing of the layout changes.
void MenuButton::CancelCatSelectPlace() {
    SetActiveWaitingRoom(false);
    const int n = catCaching->temporaryCatNumber;
    if (n < 0 || n >= static_cast<int>(catCaching->cat.size())) return;
    engine::GameObject& figure = *catCaching->cat[n];
    figure.transform.localScale = {75.1148f, 75.1148f, 0};
    figure.SetWorldPosition({catCaching->temporaryXY[0], catCaching->temporaryXY[1], 0});
    figure.transform.localPosition.z = 0;
    int slot = -1;
    for (int s = 0; s < static_cast<int>(catCaching->catLayout.size()); ++s)
        if (catCaching->catLayout[s] == n) slot = s;
    if (slot == -1) {
        // Cat 0, the lead, stays visible although it has no stage slot.
        if (n != 0) figure.SetActive(false);
        return;
    }
    // Layer names count from 1, so slot 2 uses "BackCat3".
    uIManager->ChangeSortingLayer("BackCat" + std::to_string(slot + 1));
}
