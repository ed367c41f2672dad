#pragma once
#include <string>

// The band name is shown as the nickname followed by a sized "밴드"; the screens that need the bare
// nickname (the own ranking line, the support mail) cut that suffix off again.
namespace bandname {

inline constexpr const char* kMainSuffix = "<size=47>밴드</size>";

inline std::string Nickname(const std::string& nameText) {
    const std::string suffix = kMainSuffix;
    if (nameText.size() < suffix.size() || nameText.compare(nameText.size() - suffix.size(), suffix.size(), suffix) != 0)
        return nameText;
    return nameText.substr(0, nameText.size() - suffix.size());
}

}  // namespace bandname
