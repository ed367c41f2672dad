#pragma once

// The game's page in the store: the rating prompt opens it and the share button hands it on.
// A build setting of the release, kept in one place.
inline constexpr const char* kStorePageUrl = "https://play.google.com/store/apps/details?id=com.pawstreet.game";
