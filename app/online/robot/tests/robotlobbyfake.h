/*
 * Answers the robot from plain public members, so a test sets up players, challenges, settings and
 * clock directly and then reads what the robot did in calls, chats and output. Declining,
 * withdrawing and issuing also change the challenge list, so the robot's next step sees their
 * effect; accepting is only noted. Players should be added before their challenges, because a
 * challenge takes its challenger's name from the player list.
 */
#pragma once
// A lobby for the robot's tests: lists it keeps itself, a clock the test walks on, and a record
// of the challenge operations and private lines the robot asked for.
#include "app/online/models/challengeitem.h"
#include "app/online/models/playeritem.h"
#include "app/online/robot/robotlobby.h"

#include <memory>
#include <string>
#include <vector>

namespace robottest {

constexpr std::int32_t kOwnId = 500;

class FakeRobotLobby : public RobotLobby {
public:
    FakeRobotLobby() {
        // Starts ready to play, in computer mode with both switches on; a test that needs one off
        // clears it itself.
        settings.mode = PlayingModeSettings::kComputer;
        settings.autoAccept = true;
        settings.autoChallenge = true;
        settings.defaultClock = ClockParams{3, 2, 0};
    }

    bool IsConnected() const override { return connected; }
    std::int32_t GetOwnId() const override { return kOwnId; }
    bool IsPlaying() const override { return playing; }
    PlayingModeSettings& GetModeSettings() override { return settings; }
    void CopyChallenges(ChallengeItemList& target) const override { target = challenges; }
    std::vector<const PlayerItem*> GetPlayers() const override {
        std::vector<const PlayerItem*> listed;
        for (const auto& player : players)
            listed.push_back(player.get());
        return listed;
    }
    const PlayerItem* FindPlayer(std::int32_t userId) const override {
        // With duplicate ids the player added first is found.
        for (const auto& player : players)
            if (player->userId == userId)
                return player.get();
        return nullptr;
    }
    void AcceptChallenge(const ChallengeItem& challenge) override {
        calls.push_back("Accept " + std::to_string(challenge.challengerId));
    }
    void DeclineChallenge(const ChallengeItem& challenge) override {
        calls.push_back("Decline " + std::to_string(challenge.challengerId));
        challenges.RemoveSame(challenge);
    }
    void WithdrawChallenge(const ChallengeItem& challenge) override {
        calls.push_back("Withdraw " + std::to_string(challenge.targetId));
        challenges.RemoveByTargetId(challenge.targetId);
    }
    void IssueChallenge(const ChallengeItem& challenge) override {
        calls.push_back("Issue " + std::to_string(challenge.targetId));
        challenges.Append(challenge);
    }
    void SendPrivateChat(std::int32_t userId, const SString& text) override {
        chats.push_back(std::to_string(userId) + ": " + text.GetStr());
    }
    std::uint32_t Now() const override { return now; }
    void AddOutputLine(const SString& text, std::int16_t colour, bool bold) override {
        // Colour 3 gives "3 bold: text" for a bold line and "3: text" for a plain one.
        output.push_back(std::to_string(colour) + (bold ? " bold: " : ": ") + text.GetStr());
    }

    PlayerItem& AddPlayer(std::int32_t userId, const char* name, const char* engineText = "") {
        auto player = std::make_unique<PlayerItem>();
        player->SetName(name);
        player->userId = userId;
        player->text = engineText;
        player->state = 2;
        players.push_back(std::move(player));
        // Each player has its own allocation, so the reference stays valid when the vector grows
        // with later players.
        return *players.back();
    }
    // A challenge of the player to the own user: timed, rated, 3 + 2.
    ChallengeItem& AddChallenge(std::int32_t from, std::int32_t flags = 0x3) {
        ChallengeItem challenge;
        challenge.SetOwnerId(from);
        challenge.targetId = kOwnId;
        challenge.clock = ClockParams{3, 2, 0};
        challenge.challengeFlags = flags;
        const PlayerItem* player = FindPlayer(from);
        challenge.SetName(player ? player->GetNameRef() : SString("someone"));
        challenges.Append(challenge);
        // Returns the list's own entry, the one just appended, so a test can still change it in
        // place.
        return *challenges.GetItem(challenges.GetCount() - 1);
    }

    PlayingModeSettings settings;
    ChallengeItemList challenges;
    std::vector<std::unique_ptr<PlayerItem>> players;
    std::vector<std::string> calls;
    std::vector<std::string> chats;
    std::vector<std::string> output;
    // Stands still until a test changes it.
    std::uint32_t now = 1000000;
    bool connected = true;
    bool playing = false;
};

} // namespace robottest
