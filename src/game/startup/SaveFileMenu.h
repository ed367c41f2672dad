#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/InputField.h"

namespace platform {
class SaveFiles;
}
class Server;
class UIManager;

// The options screen's save files: "내보내기" writes the progress to a file, "가져오기" takes a
// file's progress after asking. The import itself runs while the scene reloads (see
// platform::SaveFiles), and the reloaded game says how it went once it has loaded.
class SaveFileMenu : public engine::Behaviour {
public:
    static constexpr int kNoticeCode = 7;  // the notice shows the text it is given

    engine::GameObject* importPopup = nullptr;
    engine::InputField* pathInputField = nullptr;
    engine::GameObject* replacePopup = nullptr;

    platform::SaveFiles* saveFiles = nullptr;
    Server* server = nullptr;
    UIManager* uIManager = nullptr;

    void ExportSave();
    void OpenImportPopup();
    void CloseImportPopup();
    // Checks the typed file; a good one asks before it replaces anything.
    void CheckImportFile();
    void ConfirmImport();
    void CancelImport();

protected:
    void Start() override;
    void Register(engine::Registry& registry) override;

private:
    void Notice(const std::string& text);
};
