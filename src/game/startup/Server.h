#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/Mission.h"
#include "game/startup/UnsavedColumns.h"
#include "platform/backend/BackendClient.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

class Ads;
class CatCaching;
class CatManager;
class Chat;
class FishManager;
class GoldManager;
class Gpgs;
class PlayStatistics;
class MapManager;
class Shop;
class SoundManger;
class Tutorial;
class TypeEffect;
class UIManager;
class UpgradeManager;

// Turns an empty scene into a running game and owns everything that talks to the backend's tables:
// sign-in, the start-up countdown, charts, player rows, every save, server time, rankings, logs and
// the daily rewards. Its operations are split over one .cpp per concern.
class Server : public engine::Behaviour {
public:
    enum class ETableName { equipment = 0, item = 1, upgrade = 2, time = 3, mission = 4, information = 5 };
    enum class EButton { CatCount = 0, PremiumBoxOpen = 1, NormalBoxOpen = 2, ConnectionMin = 3 };
    using Reply = platform::BackendReply;
    using Param = nlohmann::json;  // the columns of one row update, as plain values
    using Transaction = std::vector<platform::TransactionWrite>;
    static constexpr int FREE_DRAW_TEMP_NUM = 6;  // marker of today's free normal draw in Shop::temp
    static constexpr float ALL_CAT_NUM = 100.0f;  // cats in the game, for the collection percentage
    static constexpr int Max_ATTENDANCE = 7;
    static constexpr int kMailNoticeCode = 99;  // the notice shows the text it is given
    // 1 chart list, 12 charts, 3 rows, ranking list + information, 4 leaders
    static constexpr int kLoadingReplies = 22;

    // Start-up loader
    int aCount = 0;  // replies of the loading sequence still outstanding
    int insertCount = 0;  // start-up row groups (upgrade, equipment) loaded so far
    bool isReadEnd = false;  // loading finished and every manager runs
    bool isSuccess = false;  // a successful reply in bro waits for the next frame
    platform::BackendReply bro;  // the last recorded reply (sign-in or save)
    bool isLogin = false;  // sign-in and version check done, connectServer has run
    bool tutorialCheck = false;  // a new player without a nickname: the tutorial runs
    bool bFirstCheck = false;  // set with tutorialCheck; the first attendance claim of the run
    std::array<std::string, 12> fileIds;  // chart file id per chart number
    int connectionTimeMaxLevel = 0;  // number of play-time reward levels
    engine::GameObject* titleBG = nullptr;
    engine::Text* serverText = nullptr;
    engine::GameObject* serverReconnectPopup = nullptr;
    std::vector<engine::GameObject*> disabledImage;  // the attendance board's day covers
    std::vector<engine::Text*> attendanceRewardTexts;

    // Design-data charts
    nlohmann::json catData;
    nlohmann::json equipmentData;
    nlohmann::json levelData;
    nlohmann::json dwellData;
    nlohmann::json gatchaData;
    nlohmann::json dailyAttendanceData;
    nlohmann::json buffData;
    nlohmann::json upgradeData;
    nlohmann::json spectatorData;
    nlohmann::json stageData;
    nlohmann::json buskingItemData;
    nlohmann::json missionData;

    // Account and nickname
    engine::GameObject* nicknameSetPopup = nullptr;
    engine::InputField* nicknameInputField = nullptr;
    engine::Text* warningText = nullptr;
    engine::Text* nameText = nullptr;  // the band name: nickname + "<size=47>밴드</size>"
    engine::GameObject* popUpBG = nullptr;  // the dimmed background behind popups

    // Player tables
    std::string timeInDate;
    std::string itemInDate;
    std::string upgradeInDate;
    std::string rankingInDate;
    std::string missionInDate;
    std::string equipmentInDate;
    std::string informationInDate;
    nlohmann::json equipmentJson;
    nlohmann::json itemJson;
    int jelly = 0;
    int silk = 0;
    engine::Text* jellyText = nullptr;
    engine::Text* silkText = nullptr;

    // Saves
    int saveCount = 0;  // writes issued and not yet acknowledged (retries included)
    double unsavedWarnedAt = 0;  // the unsaved stretch (in seconds) last told of; 0: not told yet
    bool isSavingMikeLevel = false;
    bool isSavingStageLevel = false;
    bool isSavingDonationBoxLevel = false;
    int saveNum = 0;  // runs of the 8-second periodic save, 0..2
    bool bQuitCheck = false;  // the quit button's save succeeded: skip the exit save
    int saveAmout = 0;  // amount of the last fish reward popup
    bool bDisableBG = false;  // closing the reward popup also hides popUpBG

    // Play statistics: their own row beside the player's tables
    PlayStatistics* playStatistics = nullptr;
    std::string statisticsInDate;
    bool isInsertingStatistics = false;
    void ReadStatistics();
    void ASaveStatistics();

    // Server time, day change and catch-up
    std::string currentTime;  // the service clock's time as sent
    std::chrono::system_clock::time_point currentTimeDate;  // currentTime parsed: "now" for every day comparison
    bool mbNxetDay = false;  // the time row was last changed on an earlier day
    int hour = 0;
    int min = 0;
    float sec = 0.0f;
    bool timecheck = false;  // the play-time countdown is idle
    int connectionMin = 0;  // minutes played in total
    float connectionSec = 0.0f;
    int seconds = 0;  // offline seconds the offline reward pays for (at most 3600)
    bool offlineRewardCheck = false;
    bool isPaused = false;
    bool isReadyAdEquipmentBox = false;
    engine::Text* timeText = nullptr;
    engine::Animator* currentTimeAnimator = nullptr;
    engine::GameObject* GameTimenewIcon = nullptr;

    // Rankings
    std::string rankUuid;
    std::string rankUuid2;
    std::string rankUuid3;
    std::string rankUuid4;
    std::vector<engine::Text*> introRankingScore;
    std::vector<engine::Text*> introRankingNickNames;
    // leader's band: 0 mic, 1 stage, 2 accessory front, 3 accessory back, 4 costume
    std::vector<engine::SpriteRenderer*> cat;
    std::vector<engine::SpriteRenderer*> cat2;
    std::vector<engine::SpriteRenderer*> cat3;
    std::vector<engine::SpriteRenderer*> cat4;
    std::vector<engine::GameObject*> rtRankObjects;

    // Logs, version check and support mail
    engine::GameObject* updatePopupCloseButton = nullptr;
    engine::Text* updateText = nullptr;

    // Attendance and play-time rewards
    int connectionTimeLevel = 1;  // next play-time level to be paid, 1-based
    std::vector<engine::Image*> outLine;
    engine::GameObject* AttendancePopup = nullptr;
    engine::GameObject* eventCat = nullptr;
    engine::GameObject* ConnectionTimePopup = nullptr;
    engine::Text* ConnectionTimePopupText = nullptr;
    std::vector<engine::Image*> ConnectionTimeButton;  // 0 the claim control, 1 the ad-claim control
    engine::Text* connectionTimeFishAmount = nullptr;

    // The platform services this one calls, handed over by the scene.
    platform::BackendClient* backend = nullptr;

    // The managers this one calls, wired by the scene.
    CatManager* catManager = nullptr;
    CatCaching* catCaching = nullptr;
    Mission* mission = nullptr;
    MapManager* mapManager = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    GoldManager* goldManager = nullptr;
    Shop* shop = nullptr;
    FishManager* fishManager = nullptr;
    Chat* chat = nullptr;
    Gpgs* gpgs = nullptr;
    UIManager* uIManager = nullptr;
    SoundManger* soundManger = nullptr;
    Tutorial* tutorial = nullptr;
    TypeEffect* typeEffect = nullptr;
    Ads* ads = nullptr;

    // Start-up loader
    void connectServer();
    void GetNickname();
    void IncreaseInsertCount();
    void ReadData();
    void ReduceCount();
    void ReLoadScene();
    engine::Routine Loading();
    engine::Routine Loading2();
    engine::Routine Loading3();

    // Design-data charts
    void GetChartList();
    void ReadChartData(int num);
    void ReadChartData();  // charts 0 and 1
    void ReadChartData2();
    void ReadChartData3();
    void ReadChartData4();
    void ReadChartData5();
    void ReadChartData6();

    // Account and nickname
    void ALoginWithSavedToken();
    void ACustomLogin();
    void ACustomSignUp();
    void StopLogin();
    void NickNameSet();

    // Player tables
    void SetEquipmentData();
    void SetUpgradeTable();
    void SetItemTable();
    void SetMissionTable();
    void SetInformationInDate();
    void InsertData();
    void InsertData2();
    int ReturnAdEquimentBoxCount();  // number of 16 markers left in Shop::temp

    // Saves
    void SaveTable(ETableName eTableName, Param param);
    void ASaveTParam(std::string fristTableName, std::string secondTableName, std::string indate, std::string indate2,
            Param param, Param param2);
    // The retries of the two paths; they send only what no later write has taken over.
    engine::Routine SaveTableTemp(UnsavedColumns::WriteId writeId);
    engine::Routine ASaveTParamTemp(UnsavedColumns::WriteId writeId);
    void CheckResult(const Reply& reply, const Param& param);
    void CheckResult(const Reply& reply, const Transaction& transaction);
    void StratCoMikeLevel();
    void StopCoMikeLevel();
    void StratCoStageLevel();
    void StopCoStageLevel();
    void StratCoDonationBoxLevel();
    void StopCoDonationBoxLevel();
    void StratASaveCatUpgrade();
    void StopASaveCatUpgrade();
    void StratASaveAccUpgrade();
    void StopASaveAccUpgrade();
    void StratASaveCostumeUpgrade();
    void StopASaveCostumeUpgrade();
    void RepeatSeverSave();
    void RepeatSeverSave2();
    bool SaveEndData(bool isQuit);
    void AddFish(int num, bool bAdButton, bool bActivatePopUp, bool isSave);
    void AddSilk(int num, bool bAdButton, bool bActivatePopUp);
    void AddJelly(int num, bool bAdButton, bool bActivatePopUp);
    void RewardAdFish();
    void ASaveFish();
    void SaveMap();
    void ASaveFeverCount();
    void ASaveAutoClickCount();
    void ASaveMission(std::string str, int num);
    void ASaveMissionList();
    void ASaveMissionClear();
    void ASaveDailyContent(Mission::EDailyMissionContent eDailyMissionContent);
    void ASaveDayilyMissionClear();
    void ASaveDayilyMissionInitialization();
    void ASaveSilk();
    void ASaveGoldStorage();
    void ASaveCatUpgrade();
    void ASaveDrawBox();
    void ASavePremiumboxTicket();
    void ASaveDataCatLayout();
    void ASaveCostumeUpgrade();
    void ASaveAccUpgrade();
    void ASaveDrawCostume();
    void ASaveDrawAcc();
    void ASaveGoldCat();
    void ASaveAutoClickLevel();
    void ASaveFeverLevel();
    void ASaveMikeLevelAndGold();
    void ASaveStageLevelAndGold();
    void ASaveDonationBoxLevelAndGold();
    void ASavePackage(bool isJelly);
    void ASaveCurrentTool();
    void ASaveTemp();
    void SaveTemp();
    void ASaveEquimentLayout();
    void ASaveEquimentInformation(bool isAcc);
    void ASaveVersion();
    void ASave_Temp_Version_Time();

    // Server time, day change and catch-up
    void CheckTime();
    void ReadTimeTable();
    void ReadTimeTable2();
    void UpdateSkillCooldownTime(int second);
    void InitializeDailyMission();
    void CheckOfflineReward();

    // Rankings
    void SetRTRankList();
    void GetRTRankingUser();
    void GetRTRankingUser2();
    void GetRTRankingUserInfo(EButton eButton, std::string gamerInDate, std::string nickname);
    void ShowRTRankTopUser();
    void SetRanking();
    void CheckRanking();
    void GetCatCountRanking();
    void GetPremiumBoxOpenRanking();
    void GetNormalBoxOpenRanking();
    void GetConnectionMinRanking();
    void ChangeButtonColor(int activeNum);
    void DisableMyRank();
    void ASaveConnectionMin();
    void ASaveCatCountRanking();
    void UpdateNormalBoxOpenCount();
    void UpdatePremiumBoxOpenCount();

    // Logs, version check and support mail
    void SendLog(const Reply& reply);
    void SendLog(const Reply& reply, const Param& param);
    void SendLog(const Reply& reply, const Transaction& transaction);
    void SendLog(std::string loyType, std::string mesaage);
    void SendLog(std::string str);
    void SendShopLog(std::string str, int needAmout);
    bool CheckVersionUpdate();
    void CancelUpdate();
    void SendEmail();
    std::string EscapeURL(std::string url);

    // Attendance and play-time rewards
    void CheckNormalAttendance();
    void CheckAdAttendance();
    void CheckAttendance(bool bAdCheck);
    bool RewardAttendance(int attendanceCount, bool bAdCheck);
    void ActiveConnectionTimePopUp();
    void ClcikConnectionTimeButton(bool isAd);
    bool CheckConnectionTimeCondition();
    void GetConnectionTimeReward(bool isAd);
    int ReturnConnectionTimeLevelReward();
    int ReturnConnectionTime();
    void ActivateConnectionTimeButton();
    void DeactivateConnectionTimeButton();
    engine::Routine CheckPopupActive();

    // The per-frame timers (ad box, play-time countdown, minutes played); Update runs them after
    // the reply check.
    void UpdateFrameTimers();
    // Tells the player when progress has gone unsaved for a while (an outage, a full disk), and
    // again every few minutes while it lasts.
    void WarnWhileUnsaved();
    // True (and loading stopped with a word on the title) when a read found a damaged row.
    bool StopsOnDamagedRow(const Reply& reply);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool pause) override;
    void Register(engine::Registry& registry) override;

private:
    // Start-up loader: the service's time first (asked again a second later until it answers),
    // then the nickname; and the last step of the countdown.
    void ReadClockThenNickname();
    void FinishLoading();
    // Player tables: what the first-run writes create, and what their failure leaves on screen.
    void ShowFirstRunWriteFailure(const Reply& reply);

    // Each concern registers what it owns, next to its operations.
    void RegisterLoader(engine::Registry::Entry& entry);
    void RegisterCharts(engine::Registry::Entry& entry);
    void RegisterAccount(engine::Registry::Entry& entry);
    void RegisterTables(engine::Registry::Entry& entry);
    void RegisterSaves(engine::Registry::Entry& entry);
    void RegisterTime(engine::Registry::Entry& entry);
    void RegisterRankings(engine::Registry::Entry& entry);
    void RegisterLogs(engine::Registry::Entry& entry);
    void RegisterRewards(engine::Registry::Entry& entry);

    // Replies may arrive after the scene, and this object with it, is gone: a handler made by
    // Guarded then does nothing.
    platform::ReplyHandler Guarded(platform::ReplyHandler handler);

    // Saves
    void CheckTokenThen(std::function<void()> write);
    const std::string& InDateOf(ETableName eTableName) const;
    void SendRowUpdate(UnsavedColumns::WriteId writeId, bool isRetry);
    void SendTransaction(UnsavedColumns::WriteId writeId, bool isRetry);
    void FinishWrite(UnsavedColumns::WriteId writeId);
    void AddUnsavedColumns(Transaction& writes) const;
    UnsavedColumns unsaved_;
    Transaction TwoRowWrites(const std::string& fristTableName, const std::string& secondTableName,
            const std::string& indate, const std::string& indate2, const Param& param, const Param& param2);
    void PostponeRepeatSeverSave();

    // Server time and day change
    std::chrono::system_clock::time_point ServiceNow() const;
    void SetServiceClock(std::chrono::system_clock::time_point now);
    void CheckDayChange();
    void StartNewDay();
    void TopUpAdEquipmentBoxes();
    std::chrono::system_clock::time_point dailyResetDate_{};  // the day the last daily reset was for
    std::int64_t clockReadAt_ = 0;  // the game's own time when currentTimeDate was read
    void CatchUpElapsedTime(long long spanSeconds, bool offerOfflineReward);
    void UpdateAdEquipmentBoxTimer();
    void UpdatePlayTimeCountdown();

    // Rankings
    void RequestIntroLeader(EButton eButton);
    void ShowRankingTab(EButton eButton);
    const std::string& RankUuidOf(EButton eButton) const;
    void UpdateRanked(const std::string& table, const std::string& column, int value, const std::string& inDate);
    bool rankedUpdateHeld_ = false;

    // Attendance
    void RestoreAttendanceBoard(int count, std::chrono::system_clock::time_point last);
    std::string PlayTimePopupText(const std::string& remaining) const;
};
