#pragma once
// The settings of everything online (group "GameServer"): the servers to try, the chat panes'
// filters and font, the automatic replies, the sound switches, the rank limits for chat and
// arrival notices, the publishing path and the default challenge (group "GSChallenge"). The
// online settings model, which keeps its own file, is bound by the program and kept in step
// with the set.
#include "app/settings/params.h"
#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/font.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// A playing server to try: host, TCP port and the seconds a log-on may take.
struct GameServerEntry {
    SString host;
    std::int32_t port = 0;
    std::int32_t logonTimeout = 0;

    bool operator==(const GameServerEntry&) const = default;
};

class GameServerParams final : public Params {
public:
    // The online settings model: the settings pages' variables in a file of their own. The
    // program binds it; the set loads, saves and resets it with itself.
    class SettingsModel {
    public:
        virtual ~SettingsModel() = default;
        // Whether the model's own file exists.
        virtual bool FileExists() const = 0;
        virtual void Load() = 0;
        virtual void Save() = 0;
        // Every variable back to its initial value.
        virtual void ResetToDefaults() = 0;
        virtual std::int32_t GetInt(const char* name) const = 0;
        virtual void SetInt(const char* name, std::int32_t value) = 0;
        virtual void SetBool(const char* name, bool value) = 0;
    };

    // The sound switches: 0 and 1 are never stored and stay on; 2 to 6 are the events below.
    enum Sound : int {
        SoundFriendEnters = 2,
        SoundChallenge = 3,
        SoundChatReceived = 4,
        SoundNewGame = 5,
        SoundApplause = 6,
    };
    static constexpr int kSoundCount = 7;

    GameServerParams();
    // Saves the bound settings model.
    ~GameServerParams() override;

    // Reads group "GameServer" (missing keys keep their values) and the default challenge's
    // group when the file has it, then brings the settings model in step: its own file when it
    // exists (a music choice of 3 becomes 2), else its chat-to-speech switch from the set.
    void Load(const DirEntry& path) override;
    // Empties "GameServer" and writes every key, and the default challenge's group; then saves
    // the settings model.
    void Save(const DirEntry& path) override;
    // Every member to its default, the server list empty, the default challenge the
    // challenge's own defaults, the settings model reset.
    void SetDefaults() override;
    static const char* GetGroup() { return "GameServer"; }
    static const char* GetChallengeGroup() { return "GSChallenge"; }

    // The default challenge into the caller's: a challenge with its own defaults, then the
    // stored values read over them. A challenge stores itself by keys in a settings store's
    // open group (Save(RZConfig&) const, Load(RZConfig&)).
    template <class Challenge> void GetDefaultChallenge(Challenge& challenge) const {
        challenge = Challenge();
        if (challengeStore->OpenGroup(GetChallengeGroup()))
            challenge.Load(*challengeStore);
    }
    // The caller's challenge becomes the default challenge.
    template <class Challenge> void SetDefaultChallenge(const Challenge& challenge) {
        challengeStore->ResetGroup(GetChallengeGroup());
        challenge.Save(*challengeStore);
    }

    // The engine robot's limits, held between loads and saves as the default challenge is:
    // the store of the group "RobotFormula", which the robot's formula reads and writes.
    static const char* GetRobotGroup() { return "RobotFormula"; }
    RZConfig& GetRobotStore() { return *robotStore; }
    // Binds the settings model (not owned; null unbinds it).
    static void BindSettingsModel(SettingsModel* model) { model_ = model; }

    bool IsSoundOn(int index) const;
    void SetSound(int index, bool on);
    bool AnySoundOn() const;

    bool GetChatToSpeech() const { return chatToSpeech; }
    void SetChatToSpeech(bool on) { chatToSpeech = on; }
    bool GetAutoReply() const { return autoReply; }
    void SetAutoReply(bool on) { autoReply = on; }
    bool GetGameReply() const { return gameReply; }
    void SetGameReply(bool on) { gameReply = on; }
    const SString& GetIdleReplyText() const { return idleReplyText; }
    void SetIdleReplyText(const SString& text) { idleReplyText = text; }
    const SString& GetGameReplyText() const { return gameReplyText; }
    void SetGameReplyText(const SString& text) { gameReplyText = text; }
    std::int32_t GetChatRankLimit() const { return chatRankLimit; }
    void SetChatRankLimit(std::int32_t rank) { chatRankLimit = rank; }
    const SString& GetRankLimitReply() const { return rankLimitReply; }
    void SetRankLimitReply(const SString& text) { rankLimitReply = text; }
    std::int32_t GetArrivalRankLimit() const { return arrivalRankLimit; }
    void SetArrivalRankLimit(std::int32_t rank) { arrivalRankLimit = rank; }

    std::int32_t optionsPage = 0;         // "NOptionsPage"
    std::int32_t eloPage = 0;             // "NEloPage"
    std::vector<GameServerEntry> servers; // "ServerCount", "ServerHost<n>", ...: tried in turn
    SString serverTrustFile;    // "ServerTrustFile": the servers' certificate authorities, empty
                                // for the system's trust store
    bool logFriends = true;     // "LogFriends"
    Font chatFont;              // "ChatFont"
    bool publish = true;        // "HTML"
    SString publishPath;        // "HTMLPath": file pattern of published pages
    bool staff = false;         // never stored: set after log-on for staff
    bool useDgtBoard = false;   // "UseDGTBoard"
    bool autoRobotChat = false; // "AutoRobotChat"
    SString lastSearched;       // "LastSearched"
    // What an account made by a staff member carries: its source text and the server's
    // account code ("AccountSource", "AccountCode").
    SString accountSource;
    SString accountCode;
    bool blockP2P = true;                                // "BlockP2P"
    std::array<bool, 4> chat1{true, true, true, true};   // "Chat1Public", ... "Chat1Channels"
    std::array<bool, 4> chat2{false, true, true, false}; // "Chat2Public", ... "Chat2Channels"
    bool chat2InTab = true;                              // "bChat2InTab"

private:
    void ReadServers(const RZConfig& config);
    void WriteServers(RZConfig& config) const;
    // Brings the settings model in step after a load.
    void SynchroniseModel() const;

    // The default challenge's group, held in memory between loads and saves.
    std::unique_ptr<RZConfig> challengeStore = RZConfig::MakeInMemory();
    std::unique_ptr<RZConfig> robotStore = RZConfig::MakeInMemory();
    bool chatToSpeech = false;              // "ChatToSpeech"
    std::array<bool, kSoundCount> sounds{}; // "FriendEntersSnd" ... "Applause" for 2 to 6
    SString idleReplyText;                  // "StrIdleReply"
    SString gameReplyText;                  // "StrGameReply"
    bool autoReply = false;                 // "AutoReply"
    bool gameReply = false;                 // "GameReply"
    std::int32_t chatRankLimit = 0;         // "MinRankChat"
    SString rankLimitReply;                 // "MinRankReplay"
    std::int32_t arrivalRankLimit = 6;      // "MinRankReported"

    inline static SettingsModel* model_ = nullptr;
};
