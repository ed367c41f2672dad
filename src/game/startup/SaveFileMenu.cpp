/*
 * Runs the save-file export and the stepwise import. OpenImportPopup offers a path,
 * CheckImportFile tests it and shows replacePopup, and ConfirmImport queues the import and reloads
 * the scene. The outcome is collected after the reload by the timer set in Start, and messages
 * reach the player through Notice.
 */
#include "game/startup/SaveFileMenu.h"

#include "game/cats/UIManager.h"
#include "game/startup/Server.h"
#include "platform/backend/SaveFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

void SaveFileMenu::ExportSave() {
    if (!saveFiles) return Notice("이 기기에서는 저장 파일을 만들 수 없어요.");
    const auto file = platform::SaveFiles::DefaultFile();
    const auto exported = saveFiles->ExportTo(file);
    Notice(exported.ok ? "저장 파일을 만들었어요.\n" + file.string() : exported.message);
}

void SaveFileMenu::OpenImportPopup() {
    // Only an empty field gets the default path, so one typed earlier is kept when the popup opens
    // again.
    if (pathInputField && pathInputField->text().empty()) pathInputField->SetText(platform::SaveFiles::DefaultFile().string());
    if (importPopup) importPopup->SetActive(true);
}

void SaveFileMenu::CloseImportPopup() {
    if (importPopup) importPopup->SetActive(false);
}

// Changes no progress: a failed check shows its message and leaves replacePopup as it was.
void SaveFileMenu::CheckImportFile() {
    if (!saveFiles || !pathInputField) return;
    const auto checked = saveFiles->CheckFile(pathInputField->text());
    if (!checked.ok) return Notice(checked.message);
    if (replacePopup) replacePopup->SetActive(true);
}

void SaveFileMenu::ConfirmImport() {
    if (!saveFiles || !pathInputField) return;
    // Only queued here, and before the reload, because the import runs while the scene reloads.
    // server must be wired by then.
    saveFiles->ImportAtNextFrame(pathInputField->text());
    server->ReLoadScene();
}

void SaveFileMenu::CancelImport() {
    if (replacePopup) replacePopup->SetActive(false);
}

void SaveFileMenu::Start() {
    // After an import the reloaded game tells how it went, once it shows the street.
    InvokeRepeating("ImportOutcome", 1, 1, [this] {
        // Polled once a second; until loading has finished each run leaves early and the timer
        // goes on.
        if (!saveFiles || !server || !server->isReadEnd) return;
        CancelInvoke("ImportOutcome");
        // With no outcome waiting, as after a start without an import, nothing is shown. The timer
        // is already cancelled, so this is asked once per scene.
        if (auto outcome = saveFiles->TakeImportOutcome()) {
            if (!outcome->ok)
                Notice(outcome->message);
            else
                Notice(outcome->message.empty() ? "진행 상황을 가져왔어요." : outcome->message);
        }
    });
}

// Without a uIManager the message is dropped silently.
void SaveFileMenu::Notice(const std::string& text) {
    if (uIManager) uIManager->ActivePuchaseFailedPopup(kNoticeCode, text);
}

void SaveFileMenu::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("SaveFileMenu", *this);
    entry.Object("importPopup", importPopup);
    entry.Object("pathInputField", pathInputField);
    entry.Object("replacePopup", replacePopup);
    entry.Op("ExportSave", [this] { ExportSave(); });
    entry.Op("OpenImportPopup", [this] { OpenImportPopup(); });
    entry.Op("CheckImportFile", [this] { CheckImportFile(); });
    entry.Op("ConfirmImport", [this] { ConfirmImport(); });
    entry.Op("CancelImport", [this] { CancelImport(); });
}
