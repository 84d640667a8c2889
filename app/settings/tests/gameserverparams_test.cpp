// The online settings: defaults without a stored group, a round trip of every stored key (the
// publish switch and the servers included), the sound switches that stay on, and the settings
// model kept in step.
#include "app/settings/gameserverparams.h"

#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using settingstest::ScratchFolder;

// A settings model in memory that counts its steps.
class FakeSettingsModel : public GameServerParams::SettingsModel {
public:
    bool FileExists() const override { return fileExists; }
    // Loading replaces the whole map, so a value set earlier but missing from `stored` is gone
    // afterwards.
    void Load() override { values = stored; }
    // A save is only counted. `stored` stays as the test filled it, so a later Load never returns
    // what SetInt or SetBool put into `values`.
    void Save() override { ++saves; }
    void ResetToDefaults() override { values.clear(); }
    // A missing name reads as 0 and is not inserted. A test that must tell "never set" from "set
    // to 0" therefore has to ask `values.count`, not this method.
    std::int32_t GetInt(const char* name) const override {
        const auto found = values.find(name);
        return found == values.end() ? 0 : found->second;
    }
    void SetInt(const char* name, std::int32_t value) override { values[name] = value; }
    // Switches share the map with the numbers as 1 or 0, so GetInt reads them back too.
    void SetBool(const char* name, bool value) override { values[name] = value ? 1 : 0; }

    // Off by default, so a test gets the case without a model file unless it turns this on before
    // loading.
    bool fileExists = false;
    std::map<std::string, std::int32_t> stored;
    std::map<std::string, std::int32_t> values;
    int saves = 0;
};

// Binds the model for one test.
class BoundModel {
public:
    // The binding is shared by all GameServerParams objects. The member is already constructed
    // when this body runs, and the destructor unbinds before the member dies, so the bound pointer
    // never outlives the model. Declare the guard before the params objects that use it, so that
    // they are destroyed first.
    BoundModel() { GameServerParams::BindSettingsModel(&model); }
    ~BoundModel() { GameServerParams::BindSettingsModel(nullptr); }
    FakeSettingsModel model;
};

// A challenge that stores itself by keys, as the lobby's challenges do.
struct KeyedChallenge {
    // Writes into whatever group the caller has made current; the challenge names no group itself.
    void Save(RZConfig& config) const {
        config.WriteLong("ClockParamsMin", minutes);
        config.WriteLong("ChallFlags", flags);
    }
    void Load(RZConfig& config) {
        config.ReadLong("ClockParamsMin", minutes);
        config.ReadLong("ChallFlags", flags);
    }

    std::int32_t minutes = 5;
    std::int32_t flags = 3;
    // Because no key carries it, a nonzero value here shows whether a challenge being filled
    // starts again from its defaults.
    std::int32_t targetId = 0; // not stored
};

TEST(GameServerParams, AFileWithoutTheGroupKeepsTheDefaults) {
    ScratchFolder folder;
    {
        // The file exists but holds only a foreign group, which is a different case from a missing
        // file. The block ends the config's life before the params read the same path.
        RZConfig other(folder.Entry("App.ini"));
        other.ContinueGroup("Playing");
        // The 5 differs from both the 4 set below and the default 0, so a value taken from the
        // wrong group would show.
        other.WriteInt("NEloPage", 5);
    }
    GameServerParams params;
    params.eloPage = 4;
    params.SetDefaults();
    EXPECT_EQ(params.eloPage, 0);
    params.Load(folder.Entry("App.ini"));
    // A fresh object supplies the expected path, so the test does not depend on its text.
    const GameServerParams defaults;
    EXPECT_EQ(params.eloPage, 0);
    EXPECT_TRUE(params.servers.empty());
    EXPECT_EQ(params.serverTrustFile, "");
    EXPECT_TRUE(params.publish);
    EXPECT_EQ(params.publishPath, defaults.publishPath);
    EXPECT_EQ(params.GetArrivalRankLimit(), 6);
    EXPECT_TRUE(params.blockP2P);
    EXPECT_EQ(params.chat2, (std::array<bool, 4>{false, true, true, false}));
    EXPECT_FALSE(params.IsSoundOn(GameServerParams::SoundChallenge));
    EXPECT_TRUE(params.IsSoundOn(GameServerParams::SoundApplause));
}

// The chat font is one point below the program's default font size, whatever that size is.
TEST(GameServerParams, TheDefaultChatFontIsOneBelowTheDefaultFontSize) {
    const int programSize = ChessParams::GetDefaultFontSize();
    // Pins the starting size, so that the 11 expected below is really 12 - 1.
    ASSERT_EQ(programSize, 12);
    GameServerParams params;
    params.SetDefaults();
    EXPECT_EQ(params.chatFont.GetHeight(), 11);
    EXPECT_EQ(params.chatFont.GetName(), SString("Arial"));
    ChessParams::SetDefaultFontSize(20);
    params.SetDefaults();
    // The size is static and outlives this test. It is put back before the last check, so a
    // failure there cannot leave 20 behind for other tests.
    ChessParams::SetDefaultFontSize(programSize);
    EXPECT_EQ(params.chatFont.GetHeight(), 19);
}

TEST(GameServerParams, EveryStoredValueComesBack) {
    ScratchFolder folder;
    // Where a default is known from the tests above, the value chosen here differs from it
    // (arrival rank 8 against 6, `publish` off against on), so a key that was not stored would
    // show up as its default.
    GameServerParams saved;
    saved.optionsPage = 3;
    saved.eloPage = 2;
    saved.servers = {{"play.example.org", 5000, 12}, {"second.example.org", 5001, 30}};
    saved.serverTrustFile = "/tmp/certificates/ca.pem";
    saved.logFriends = false;
    saved.publish = false;
    saved.publishPath = "/tmp/pages/*.htm";
    saved.useDgtBoard = true;
    saved.autoRobotChat = true;
    saved.lastSearched = "Smith";
    saved.blockP2P = false;
    saved.chat1 = {false, true, false, true};
    saved.chat2 = {true, false, true, true};
    saved.chat2InTab = false;
    saved.SetChatToSpeech(true);
    saved.SetSound(GameServerParams::SoundChallenge, true);
    saved.SetSound(GameServerParams::SoundApplause, false);
    saved.SetIdleReplyText("away");
    saved.SetGameReplyText("playing");
    saved.SetAutoReply(true);
    saved.SetGameReply(true);
    saved.SetChatRankLimit(4);
    saved.SetRankLimitReply("no");
    saved.SetArrivalRankLimit(8);
    saved.staff = true;
    saved.Save(folder.Entry("App.ini"));

    GameServerParams loaded;
    loaded.Load(folder.Entry("App.ini"));
    EXPECT_EQ(loaded.optionsPage, 3);
    EXPECT_EQ(loaded.eloPage, 2);
    EXPECT_EQ(loaded.servers, saved.servers);
    EXPECT_EQ(loaded.serverTrustFile, "/tmp/certificates/ca.pem");
    EXPECT_FALSE(loaded.logFriends);
    EXPECT_FALSE(loaded.publish);
    EXPECT_EQ(loaded.publishPath, "/tmp/pages/*.htm");
    EXPECT_TRUE(loaded.useDgtBoard);
    EXPECT_TRUE(loaded.autoRobotChat);
    EXPECT_EQ(loaded.lastSearched, "Smith");
    EXPECT_FALSE(loaded.blockP2P);
    EXPECT_EQ(loaded.chat1, saved.chat1);
    EXPECT_EQ(loaded.chat2, saved.chat2);
    EXPECT_FALSE(loaded.chat2InTab);
    EXPECT_TRUE(loaded.GetChatToSpeech());
    EXPECT_TRUE(loaded.IsSoundOn(GameServerParams::SoundChallenge));
    EXPECT_FALSE(loaded.IsSoundOn(GameServerParams::SoundApplause));
    EXPECT_EQ(loaded.GetIdleReplyText(), "away");
    EXPECT_EQ(loaded.GetGameReplyText(), "playing");
    EXPECT_TRUE(loaded.GetAutoReply());
    EXPECT_TRUE(loaded.GetGameReply());
    EXPECT_EQ(loaded.GetChatRankLimit(), 4);
    EXPECT_EQ(loaded.GetRankLimitReply(), "no");
    EXPECT_EQ(loaded.GetArrivalRankLimit(), 8);
    // The exception: `staff` was true when saved, yet it does not come back from the file.
    EXPECT_FALSE(loaded.staff);
}

// A stored rank no member has reads as the default: arrivals are reported from rank 4 to 9
// (default 6), chat is limited from rank 0 to 9 (default 0); each end and one past it.
TEST(GameServerParams, StoredRankLimitsOutsideTheRanksReadAsTheDefaults) {
    struct Case {
        std::int32_t stored;
        std::int32_t arrival;
        std::int32_t chat;
    };
    // Each row is the stored rank, then the arrival and chat limits expected. Rank 3 is too low
    // for arrivals, giving 6, but valid for chat, giving 3; rank 10 is too high for both, giving 6
    // and 0. For chat a stored 0 equals the default, so the row with 1 shows that low ranks are
    // kept.
    for (const Case& c : {Case{3, 6, 3}, Case{4, 4, 4}, Case{9, 9, 9}, Case{10, 6, 0},
                          Case{-1, 6, 0}, Case{0, 6, 0}, Case{1, 6, 1}}) {
        ScratchFolder folder;
        GameServerParams saved;
        saved.SetArrivalRankLimit(c.stored);
        saved.SetChatRankLimit(c.stored);
        saved.Save(folder.Entry("App.ini"));
        GameServerParams loaded;
        // The limits are checked only after the round trip, so the rows hold whether the setter,
        // the save or the load replaces a bad rank.
        loaded.Load(folder.Entry("App.ini"));
        EXPECT_EQ(loaded.GetArrivalRankLimit(), c.arrival) << c.stored;
        EXPECT_EQ(loaded.GetChatRankLimit(), c.chat) << c.stored;
    }
}

// A server taken off the list stays off after the next start, whatever the file kept of it.
TEST(GameServerParams, ARemovedServerStaysRemoved) {
    ScratchFolder folder;
    GameServerParams saved;
    saved.servers = {{"play.example.org", 5000, 12}, {"second.example.org", 5001, 30}};
    saved.Save(folder.Entry("App.ini"));
    saved.servers.pop_back();
    // This save goes over a file that already holds two servers, so entries left from the longer
    // list must not be read back.
    saved.Save(folder.Entry("App.ini"));
    GameServerParams loaded;
    loaded.Load(folder.Entry("App.ini"));
    EXPECT_EQ(loaded.servers, saved.servers);
}

// The sounds run from 0 to the last switch: one past it is off and cannot be set.
TEST(GameServerParams, NoSoundLiesPastTheLastSwitch) {
    GameServerParams params;
    const int last = GameServerParams::kSoundCount - 1;
    params.SetSound(last, true);
    EXPECT_TRUE(params.IsSoundOn(last));
    // The index equals kSoundCount, so the call must be ignored rather than touch anything behind
    // the switches.
    params.SetSound(last + 1, true);
    EXPECT_FALSE(params.IsSoundOn(last + 1));
    EXPECT_FALSE(params.IsSoundOn(-1));
}

TEST(GameServerParams, TheFirstTwoSoundsStayOn) {
    ScratchFolder folder;
    GameServerParams params;
    // Every sound is asked to go off, yet 0 and 1 refuse. That is why AnySoundOn is still true
    // after the round trip.
    for (int i = 0; i < GameServerParams::kSoundCount; ++i)
        params.SetSound(i, false);
    EXPECT_TRUE(params.IsSoundOn(0));
    EXPECT_TRUE(params.IsSoundOn(1));
    EXPECT_FALSE(params.IsSoundOn(2));
    params.Save(folder.Entry("App.ini"));
    GameServerParams loaded;
    loaded.Load(folder.Entry("App.ini"));
    EXPECT_TRUE(loaded.AnySoundOn());
    EXPECT_FALSE(loaded.IsSoundOn(GameServerParams::SoundChatReceived));
    EXPECT_FALSE(loaded.IsSoundOn(7));
    EXPECT_FALSE(loaded.IsSoundOn(-1));
}

TEST(GameServerParams, ANoiseOfServersInTheFileIsBounded) {
    ScratchFolder folder;
    {
        RZConfig config(folder.Entry("App.ini"));
        config.ContinueGroup("GameServer");
        // The count claims a million servers but only entry 1 has keys. The list must end up with
        // that one entry instead of growing to the stored count. Entries are numbered from 1.
        config.WriteInt("ServerCount", 1000000);
        config.WriteString("ServerHost1", "one.example.org");
        config.WriteInt("ServerPort1", 6000);
    }
    GameServerParams params;
    params.Load(folder.Entry("App.ini"));
    // Stops the test here if the list is empty, since the next lines index its first element.
    ASSERT_EQ(params.servers.size(), 1u);
    EXPECT_EQ(params.servers[0].host, "one.example.org");
    EXPECT_EQ(params.servers[0].port, 6000);
}

TEST(GameServerParams, AStoredModelFileIsLoadedAndItsMusicChoice3Reads2) {
    ScratchFolder folder;
    BoundModel bound;
    bound.model.fileExists = true;
    bound.model.stored = {{"V_MUSIC", 3}};
    GameServerParams params;
    params.SetChatToSpeech(true);
    params.Load(folder.Entry("App.ini"));
    EXPECT_EQ(bound.model.GetInt("V_MUSIC"), 2);
    // The params had chat to speech on, but with a model file present it is not copied into the
    // model. The count is checked because GetInt would give 0 for a missing name as well as for a
    // switch that is off.
    EXPECT_EQ(bound.model.values.count("V_CHATTOSPEECH"), 0u);
    // The counterpart: a music choice of 1 passes through unchanged, so the load does not force
    // everything to 2.
    bound.model.stored = {{"V_MUSIC", 1}};
    params.Load(folder.Entry("App.ini"));
    EXPECT_EQ(bound.model.GetInt("V_MUSIC"), 1);
}

TEST(GameServerParams, WithoutAModelFileChatToSpeechIsCopiedAndSavesReachTheModel) {
    ScratchFolder folder;
    BoundModel bound;
    {
        GameServerParams saved;
        saved.SetChatToSpeech(true);
        saved.Save(folder.Entry("App.ini"));
        EXPECT_EQ(bound.model.saves, 1);
        GameServerParams params;
        params.Load(folder.Entry("App.ini"));
        EXPECT_EQ(bound.model.GetInt("V_CHATTOSPEECH"), 1);
        params.SetDefaults();
        // SetDefaults on the params resets the bound model too, which drops the switch just
        // copied.
        EXPECT_TRUE(bound.model.values.empty());
    }
    // Read after the block, when both params objects are gone: one save was counted right after
    // Save, and two more have come by the end of their lives.
    EXPECT_EQ(bound.model.saves, 3);
}

TEST(GameServerParams, TheDefaultChallengeIsCopiedInAndOutAndStoredInItsGroup) {
    ScratchFolder folder;
    GameServerParams params;
    KeyedChallenge challenge;
    // Both values differ from the challenge's defaults of 5 and 0, so the call must overwrite the
    // minutes and also clear `targetId`, which has no key.
    challenge.minutes = 99;
    challenge.targetId = 7;
    params.GetDefaultChallenge(challenge);
    EXPECT_EQ(challenge.minutes, 5) << "without a stored challenge: the challenge's defaults";
    EXPECT_EQ(challenge.targetId, 0);

    challenge.minutes = 15;
    challenge.flags = 1;
    params.SetDefaultChallenge(challenge);
    // Changing the original after the setter must not reach the params, so the copy still reads
    // 15.
    challenge.minutes = 1;
    KeyedChallenge copy;
    params.GetDefaultChallenge(copy);
    EXPECT_EQ(copy.minutes, 15) << "the setter copied the challenge in";
    params.Save(folder.Entry("App.ini"));
    {
        RZConfig config(folder.Entry("App.ini"));
        ASSERT_TRUE(config.OpenGroup("GSChallenge"));
        std::int32_t stored = 0;
        EXPECT_TRUE(config.ReadLong("ClockParamsMin", stored));
        EXPECT_EQ(stored, 15);
    }

    GameServerParams loaded;
    loaded.Load(folder.Entry("App.ini"));
    KeyedChallenge read;
    loaded.GetDefaultChallenge(read);
    EXPECT_EQ(read.minutes, 15);
    EXPECT_EQ(read.flags, 1);
    loaded.SetDefaults();
    loaded.GetDefaultChallenge(read);
    EXPECT_EQ(read.minutes, 5);
    // Goes over the file that still holds the group with 15 minutes. With no challenge left after
    // SetDefaults, the old group has to disappear.
    loaded.Save(folder.Entry("App.ini"));
    RZConfig config(folder.Entry("App.ini"));
    EXPECT_EQ(config.GetGroups().count("GSChallenge"), 0u) << "an empty group is not written";
}

TEST(GameServerParams, AFileWithoutTheChallengeGroupKeepsTheDefaultChallenge) {
    ScratchFolder folder;
    GameServerParams saved;
    // No challenge was ever set on this object, so the file it writes has no challenge group.
    saved.Save(folder.Entry("App.ini"));
    GameServerParams params;
    KeyedChallenge challenge;
    // 30 instead of the default 5, so a load that reset the challenge would be noticed.
    challenge.minutes = 30;
    params.SetDefaultChallenge(challenge);
    params.Load(folder.Entry("App.ini"));
    params.GetDefaultChallenge(challenge);
    EXPECT_EQ(challenge.minutes, 30);
}

} // namespace
