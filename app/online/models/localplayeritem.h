#pragma once
// The user's own player: a player item with the user's playing-mode settings (human, computer
// or centaur, paused, the engine robot's choices, the electronic board, the default clock and
// the challenge formula) and the logon word.
#include "app/game/clock/clockparams.h"
#include "app/online/models/challengeformula.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/robotformula.h"

#include <cstdint>
#include <functional>
#include <memory>

class EngineRobot;
class GameServerParams;
class LobbyManager;
class LogonIdentity;
class PlayGameSession;
struct RZStartGameData;

struct PlayingModeSettings {
    static constexpr std::int32_t kHuman = 0;
    static constexpr std::int32_t kComputer = 1;
    static constexpr std::int32_t kCentaur = 2;

    // The mode and the defaults of every setting but autoChallenge.
    void Reset(std::int32_t newMode);
    // The state bits the own player announces: 0x800 computer, 0x1000 centaur, 0x400 human
    // (with 0x200000 on an electronic board); 0x200 more when paused.
    std::uint32_t GetStateBits() const;
    // Whether the engine robot may challenge the player by itself with the clock.
    bool MayChallenge(const PlayerItem& player, const ClockParams& clock,
                      std::int32_t variant) const;

    std::int32_t mode = kHuman;
    bool paused = false;
    bool autoAccept = false;
    bool autoChallenge = false;
    bool sendEngineInfo = true;
    bool sendExpectedMove = true;
    bool furtherFlag = false;
    bool electronicBoard = false;
    ClockParams defaultClock{5, 0, 0};
    ChallengeFormula formula;
    RobotFormula playerFilter;
};

class LocalPlayerItem : public PlayerItem {
public:
    LocalPlayerItem() { modeSettings.Reset(PlayingModeSettings::kHuman); }
    // The own player of a logon.
    explicit LocalPlayerItem(const LogonIdentity& identity);

    void CopyFrom(const LocalPlayerItem& other);
    virtual std::unique_ptr<LocalPlayerItem> Clone() const;
    // The session of a game the server starts for the user; with the electronic board chosen
    // and the game slow, the session's board is connected when it offers one.
    virtual std::unique_ptr<PlayGameSession> CreatePlayGameSession(LobbyManager* manager,
                                                                   const RZStartGameData& start);
    // Whether the user plays the games himself (not an engine robot for him).
    virtual bool IsPlayingInPerson() const { return true; }
    // The name, the two account texts, the logon word and the installation's identity.
    void ApplyLogonIdentity(const LogonIdentity& identity);
    // Brings the electronic-board flag and the stored "UseDGTBoard" setting together: the
    // setting into the item (toItem) or the item's flag into the setting. False when they
    // already agree.
    bool SyncElectronicBoardSetting(GameServerParams& params, bool toItem);

    PlayingModeSettings modeSettings;
    std::int32_t logonWord = 0;
};

// The own player of the program's lobby: plays through the engine robot (not owned; none while
// the user plays in person).
class QuarnPlayerItem : public LocalPlayerItem {
public:
    using LocalPlayerItem::LocalPlayerItem;

    std::unique_ptr<LocalPlayerItem> Clone() const override;
    // False while an engine robot plays for the user.
    bool IsPlayingInPerson() const override { return robot == nullptr; }
    // While the robot plays, its own session of the game; else the player's.
    std::unique_ptr<PlayGameSession> CreatePlayGameSession(LobbyManager* manager,
                                                           const RZStartGameData& start) override;

    EngineRobot* robot = nullptr;
    // The robot's maker of its game sessions, given with the robot.
    std::function<std::unique_ptr<PlayGameSession>(LobbyManager*, const RZStartGameData&)>
        robotSessions;
};
