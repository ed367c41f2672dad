/*
 * Signs the player in and stores the nickname a new player picks. Sign-in falls through up to
 * three steps: the stored token, the device account, and creation of that account when the service
 * answers 401. Their replies land in bro and isSuccess, which Server::Update polls to carry on.
 * NickNameSet stands apart: it checks the typed name locally before the service is asked to create
 * it.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/economy/SoundManger.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/startup/CSVReader.h"
#include "game/startup/NicknameRules.h"
#include "game/startup/Server.h"
#include "platform/engine/Device.h"

void Server::ALoginWithSavedToken() {
    backend->LoginWithStoredTokenAsync(Guarded([this](const Reply& reply) {
        bro = reply;
        isSuccess = reply.IsSuccess();
        if (!isSuccess) ACustomLogin();
    }));
}

// The device-bound account signs in with the device's own id, kept readable by its owner only.
void Server::ACustomLogin() {
    const std::string device = engine::Device::uniqueIdentifier();
    backend->CustomLoginAsync(device, device, Guarded([this](const Reply& reply) {
        bro = reply;
        isSuccess = reply.IsSuccess();
        // Only 401 leads to a sign-up; another failure, such as a 500, does not create an account.
        if (reply.StatusCode() == "401") ACustomSignUp();
    }));
}

void Server::ACustomSignUp() {
    // Loading rewrites serverText every 0.3 seconds and would soon replace the message set here.
    StopRoutine("Loading");
    serverText->text = "계정 생성 중..";
    const std::string device = engine::Device::uniqueIdentifier();
    backend->CustomSignUpAsync(device, device, Guarded([this](const Reply& reply) {
        bro = reply;
        isSuccess = reply.IsSuccess();
    }));
}

void Server::StopLogin() {
    StopRoutine("Loading");
    serverText->text = "로그인 실패. 재접속 부탁드립니다.";
}

// A check that fails empties the input, shows its message and returns, so the popup stays open for
// another try.
void Server::NickNameSet() {
    soundManger->PlayMenuButtonSound();
    const std::string nickname = nicknameInputField->text();
    const auto reject = [this](const char* message) {
        nicknameInputField->SetText("");
        warningText->gameObject().SetActive(true);
        warningText->text = message;
    };
    if (nickname.empty() || !nickname::OnlyLettersDigitsAndSyllables(nickname))
        return reject("특수문자, 공백은 사용이 불가합니다.");
    // Eight Hangul syllables take 24 bytes in UTF-8, so size() would not do here; a count of 8
    // passes, 9 is refused.
    if (nickname::CodePointCount(nickname) > 8) return reject("8글자 이내만 가능합니다.");
    const auto forbidden = CSVReader::Read("forbiddenNickname");
    // A listed word must equal the whole nickname; a row without a word column is skipped.
    const bool listed = std::any_of(forbidden.begin(), forbidden.end(), [&nickname](const CSVReader::Row& row) {
        const auto word = row.find("word");
        return word != row.end() && word->second == nickname;
    });
    if (listed) return reject("해당 닉네임은 사용이 불가능합니다.");
    static constexpr std::array<std::string_view, 3> reserved = {"포근악단", "운영자", "냥젤리"};
    // Reserved words are refused anywhere in the name: 운영자1 is only four characters long, but find
    // returns 0 rather than npos.
    if (std::any_of(reserved.begin(), reserved.end(),
                    [&nickname](std::string_view word) { return nickname.find(word) != std::string::npos; }))
        return reject("해당 닉네임은 사용이 불가능합니다.");
    const Reply created = backend->CreateNickname(nickname);
    if (created.StatusCode() == "409") return reject("중복된 닉네임이 존재합니다.");
    // A name the service did not keep would show now and be asked for again at the next start.
    if (!created.IsSuccess()) return reject("닉네임을 저장하지 못했습니다. 잠시 후 다시 시도해 주세요.");

    popUpBG->SetActive(false);
    nicknameSetPopup->SetActive(false);
    // Showing them again restarts their entrance animations.
    for (engine::GameObject* shown : {tutorial->backGroundImage, tutorial->chat}) {
        shown->SetActive(false);
        shown->SetActive(true);
    }
    // The suffix is for display only: the service was given the bare nickname, and GetNickname
    // appends the same suffix at later starts.
    nameText->text = nickname + "<size=47>밴드</size>";
    typeEffect->NextText();
}

void Server::RegisterAccount(engine::Registry::Entry& entry) {
    entry.Object("nicknameSetPopup", nicknameSetPopup);
    entry.Object("nicknameInputField", nicknameInputField);
    entry.Object("warningText", warningText);
    entry.Object("nameText", nameText);
    entry.Object("popUpBG", popUpBG);
    entry.Op("ALoginWithSavedToken", [this] { ALoginWithSavedToken(); });
    entry.Op("ACustomLogin", [this] { ACustomLogin(); });
    entry.Op("ACustomSignUp", [this] { ACustomSignUp(); });
    entry.Op("StopLogin", [this] { StopLogin(); });
    entry.Op("NickNameSet", [this] { NickNameSet(); });
}
