/*
 * Moves the online settings between memory, a settings file and the bound settings model. The
 * constructor starts from the defaults, Load lays the values of a file over what the set holds,
 * and Save writes the whole set out again. The default challenge and the robot's limits travel as
 * whole groups, kept in two in-memory stores between a load and a save. Loading, saving, resetting
 * and destroying the set each end by passing the step on to the model if one is bound; that
 * pointer is static, so all sets share one model.
 */
#include "app/settings/gameserverparams.h"

#include "app/core/system/systeminfo.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"

#include <algorithm>
#include <string>

namespace {

// The keys of the stored sound switches 2 to 6.
constexpr const char* kSoundKeys[GameServerParams::kSoundCount] = {
    nullptr, nullptr, "FriendEntersSnd", "ChallengeSnd", "ChatRcvdSnd", "NewGameSnd", "Applause"};
// Indexed by switch number: only switch 3, the challenge sound, starts off.
constexpr std::array<bool, GameServerParams::kSoundCount> kDefaultSounds{true, true, true, false,
                                                                         true, true, true};
// The position ties a key to the element of chat1 with the same index, and the loops run to
// chat1.size(), so keys and elements must agree in number and order: chat1[2] is stored as
// "Chat1Friends". The same holds for the second list and chat2.
constexpr const char* kChat1Keys[] = {"Chat1Public", "Chat1Private", "Chat1Friends",
                                      "Chat1Channels"};
constexpr const char* kChat2Keys[] = {"Chat2Public", "Chat2Private", "Chat2Friends",
                                      "Chat2Channels"};

// The settings model's variables the set keeps in step.
constexpr const char* kMusicVariable = "V_MUSIC";
constexpr const char* kChatToSpeechVariable = "V_CHATTOSPEECH";
// The music choice that older files hold and that is read as the one before it.
constexpr std::int32_t kRetiredMusicChoice = 3;

// The most servers the list keeps.
constexpr std::int32_t kMaxServers = 32;
// The member ranks the two rank limits take, and their defaults for a value outside them.
constexpr std::int32_t kLowestRank = 0;
constexpr std::int32_t kHighestRank = 9;
// Both limits share the top rank but not the floor: arrivals take 4 to 9, chat takes 0 to 9.
constexpr std::int32_t kLowestArrivalRank = 4;
constexpr std::int32_t kDefaultChatRank = 0;
constexpr std::int32_t kDefaultArrivalRank = 6;

// The value when it lies within the bounds, else the default.
std::int32_t WithinOrDefault(std::int32_t value, std::int32_t low, std::int32_t high,
                             std::int32_t fallback) {
    // Both bounds are valid, and a value outside them goes to the default, not to the nearest
    // bound: an arrival rank of 12 becomes 6, not 9, and so does a rank of 3.
    return value >= low && value <= high ? value : fallback;
}

// Stored numbers start at 1, so index 0 with "ServerHost" gives "ServerHost1". Reading and writing
// both build their keys here, which keeps them matched.
SString NumberedKey(const char* word, std::size_t index) {
    return SString(word) + std::to_string(index + 1).c_str();
}

// The face of the chat lists: the frame settings' base face.
SString ChatFace() {
    // The frame settings can be absent and their face can be empty; in either case the fixed face
    // below is used.
    if (const FrameParams* frame = GetFrameSettings(); frame && frame->arialFace.Len() > 0)
        return frame->arialFace;
    return "Arial";
}

// "*.htm" in the program's "NoGames" folder.
SString DefaultPublishPath() {
    const SystemInfo* info = GetSystemInfo();
    // Without system information the folder is empty and the pattern is just "*.htm".
    const SString folder = info ? info->GetNoGamesFolder().GetFull(true) : SString();
    return folder + "*.htm";
}

} // namespace

// The two in-memory stores have member initialisers, so they exist before SetDefaults deletes
// groups from them. If a model is already bound, constructing a set resets that model too.
GameServerParams::GameServerParams() {
    SetDefaults();
}

// The set does not own the model, so the model must outlive it or be unbound with null first;
// otherwise this would call into a destroyed object.
GameServerParams::~GameServerParams() {
    if (model_)
        model_->Save();
}

void GameServerParams::SetDefaults() {
    Trace("reset", "GameServerParams");
    optionsPage = 0;
    eloPage = 0;
    // No server is built in: the user names the servers to try.
    servers.clear();
    serverTrustFile = SString();
    accountSource = SString("tarvex");
    accountCode = SString("207583");
    logFriends = true;
    chatFont = Font(ChatFace(), ChessParams::GetDefaultFontSize() - 1);
    publish = true;
    publishPath = DefaultPublishPath();
    staff = false;
    useDgtBoard = false;
    autoRobotChat = false;
    lastSearched = SString();
    blockP2P = true;
    // In the order public, private, friends, channels: the first pane starts with all four on, the
    // second with private and friends only.
    chat1 = {true, true, true, true};
    chat2 = {false, true, true, false};
    chat2InTab = true;
    chatToSpeech = false;
    sounds = kDefaultSounds;
    idleReplyText = SString();
    gameReplyText = SString();
    autoReply = false;
    gameReply = false;
    chatRankLimit = kDefaultChatRank;
    rankLimitReply = SString();
    arrivalRankLimit = kDefaultArrivalRank;
    // With its group gone, GetDefaultChallenge finds nothing to read over the new challenge and so
    // hands out the challenge's own defaults.
    challengeStore->DeleteGroup(GetChallengeGroup());
    robotStore->DeleteGroup(GetRobotGroup());
    if (model_)
        model_->ResetToDefaults();
}

void GameServerParams::Load(const DirEntry& path) {
    Trace("load", "GameServerParams");
    {
        // The block ends the store's life before the model, which has a file of its own, is
        // touched.
        RZConfig config(path);
        if (config.OpenGroup(GetGroup())) {
            config.ReadInt("NOptionsPage", optionsPage);
            config.ReadInt("NEloPage", eloPage);
            config.ReadBool("LogFriends", logFriends);
            config.ReadBool("AutoReply", autoReply);
            config.ReadBool("GameReply", gameReply);
            config.ReadFont("ChatFont", chatFont);
            config.ReadString("StrIdleReply", idleReplyText);
            config.ReadString("StrGameReply", gameReplyText);
            // Starts at 2 because the keys of switches 0 and 1 are null and must not reach the
            // store.
            for (int i = SoundFriendEnters; i < kSoundCount; ++i)
                config.ReadBool(kSoundKeys[i], sounds[static_cast<std::size_t>(i)]);
            config.ReadInt("MinRankReported", arrivalRankLimit);
            // A damaged or foreign file's rank that no member has: the default.
            arrivalRankLimit = WithinOrDefault(arrivalRankLimit, kLowestArrivalRank, kHighestRank,
                                               kDefaultArrivalRank);
            // Read back too, so that the stored choice takes effect.
            config.ReadBool("HTML", publish);
            config.ReadString("HTMLPath", publishPath);
            config.ReadBool("ChatToSpeech", chatToSpeech);
            config.ReadBool("BlockP2P", blockP2P);
            config.ReadInt("MinRankChat", chatRankLimit);
            chatRankLimit =
                WithinOrDefault(chatRankLimit, kLowestRank, kHighestRank, kDefaultChatRank);
            config.ReadString("MinRankReplay", rankLimitReply);
            config.ReadString("LastSearched", lastSearched);
            config.ReadBool("UseDGTBoard", useDgtBoard);
            config.ReadBool("AutoRobotChat", autoRobotChat);
            for (std::size_t i = 0; i < chat1.size(); ++i)
                config.ReadBool(kChat1Keys[i], chat1[i]);
            for (std::size_t i = 0; i < chat2.size(); ++i)
                config.ReadBool(kChat2Keys[i], chat2[i]);
            config.ReadBool("bChat2InTab", chat2InTab);
            ReadServers(config);
            config.ReadString("ServerTrustFile", serverTrustFile);
            config.ReadString("AccountSource", accountSource);
            config.ReadString("AccountCode", accountCode);
        }
        // A file without this group leaves the challenge held in memory as it was.
        if (config.HasGroup(GetChallengeGroup()))
            challengeStore->CopyGroup(config, GetChallengeGroup());
        robotStore->CopyGroup(config, GetRobotGroup());
    }
    // Must follow the reading above, since a model without a file receives the chatToSpeech value
    // just read.
    SynchroniseModel();
}

void GameServerParams::Save(const DirEntry& path) {
    Trace("save", "GameServerParams");
    {
        RZConfig config(path);
        // Removes keys that the writes below would not replace, such as "ServerHost3" after the
        // list has shrunk from three servers to two.
        config.ResetGroup(GetGroup());
        config.WriteInt("NOptionsPage", optionsPage);
        config.WriteInt("NEloPage", eloPage);
        config.WriteBool("LogFriends", logFriends);
        config.WriteBool("AutoReply", autoReply);
        config.WriteBool("GameReply", gameReply);
        config.WriteFont("ChatFont", chatFont);
        config.WriteString("StrIdleReply", idleReplyText);
        config.WriteString("StrGameReply", gameReplyText);
        for (int i = SoundFriendEnters; i < kSoundCount; ++i)
            config.WriteBool(kSoundKeys[i], sounds[static_cast<std::size_t>(i)]);
        config.WriteInt("MinRankReported", arrivalRankLimit);
        config.WriteBool("HTML", publish);
        config.WriteString("HTMLPath", publishPath);
        config.WriteBool("ChatToSpeech", chatToSpeech);
        config.WriteBool("BlockP2P", blockP2P);
        config.WriteInt("MinRankChat", chatRankLimit);
        config.WriteString("MinRankReplay", rankLimitReply);
        config.WriteString("LastSearched", lastSearched);
        config.WriteBool("UseDGTBoard", useDgtBoard);
        config.WriteBool("AutoRobotChat", autoRobotChat);
        for (std::size_t i = 0; i < chat1.size(); ++i)
            config.WriteBool(kChat1Keys[i], chat1[i]);
        for (std::size_t i = 0; i < chat2.size(); ++i)
            config.WriteBool(kChat2Keys[i], chat2[i]);
        config.WriteBool("bChat2InTab", chat2InTab);
        WriteServers(config);
        config.WriteString("ServerTrustFile", serverTrustFile);
        config.WriteString("AccountSource", accountSource);
        config.WriteString("AccountCode", accountCode);
        // The stores hold what was last put in them by a load, by SetDefaultChallenge or through
        // GetRobotStore, so edits made since the load reach the file here.
        config.CopyGroup(*challengeStore, GetChallengeGroup());
        config.CopyGroup(*robotStore, GetRobotGroup());
    }
    if (model_)
        model_->Save();
}

void GameServerParams::ReadServers(const RZConfig& config) {
    std::int32_t count = 0;
    // A file without a count leaves the present list alone, whereas a stored count of 0 empties
    // it. That is why the list is cleared only after this test.
    if (!config.ReadInt("ServerCount", count))
        return;
    servers.clear();
    // Clamping comes before the cast, so a damaged count of -5 gives no rounds instead of wrapping
    // to a huge number, and 1000 gives 32.
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::clamp(count, 0, kMaxServers)); ++i) {
        GameServerEntry entry;
        config.ReadString(NumberedKey("ServerHost", i), entry.host);
        config.ReadInt(NumberedKey("ServerPort", i), entry.port);
        config.ReadInt(NumberedKey("ServerTimeout", i), entry.logonTimeout);
        // Entries without a host are dropped and the rest close up: if only hosts 1 and 3 are
        // filled, the next save numbers them 1 and 2.
        if (entry.host.Len() > 0)
            servers.push_back(entry);
    }
}

void GameServerParams::WriteServers(RZConfig& config) const {
    config.WriteInt("ServerCount", static_cast<std::int32_t>(servers.size()));
    for (std::size_t i = 0; i < servers.size(); ++i) {
        config.WriteString(NumberedKey("ServerHost", i), servers[i].host);
        config.WriteInt(NumberedKey("ServerPort", i), servers[i].port);
        config.WriteInt(NumberedKey("ServerTimeout", i), servers[i].logonTimeout);
    }
}

void GameServerParams::SynchroniseModel() const {
    if (!model_)
        return;
    // A model with its own file is the authority and is loaded from it; only a model without one
    // takes its chat-to-speech switch from the set.
    if (model_->FileExists()) {
        model_->Load();
        // A choice of 3 becomes 2 in the model's memory; its file changes when the model is next
        // saved.
        if (model_->GetInt(kMusicVariable) == kRetiredMusicChoice)
            model_->SetInt(kMusicVariable, kRetiredMusicChoice - 1);
    } else {
        model_->SetBool(kChatToSpeechVariable, chatToSpeech);
    }
}

bool GameServerParams::IsSoundOn(int index) const {
    // The range is tested before the cast and the access, so -1 or 7 answers false.
    return index >= 0 && index < kSoundCount && sounds[static_cast<std::size_t>(index)];
}

void GameServerParams::SetSound(int index, bool on) {
    // Switches 0 and 1 stand for no event and stay on.
    if (index >= SoundFriendEnters && index < kSoundCount)
        sounds[static_cast<std::size_t>(index)] = on;
}

bool GameServerParams::AnySoundOn() const {
    return std::any_of(sounds.begin(), sounds.end(), [](bool on) { return on; });
}
