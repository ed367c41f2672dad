/*
 * Shows the icon only while the label starts with a digit; empty text or words hide it.
 */
#include "game/cats/PriceIcon.h"

void PriceIcon::Follow() {
    const auto* price = gameObject().GetComponent<engine::Text>();
    if (icon == nullptr || price == nullptr) return;
    const bool amount = !price->text.empty() && price->text.front() >= '0' && price->text.front() <= '9';
    if (icon->activeSelf() != amount) icon->SetActive(amount);
}
