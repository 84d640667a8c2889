/*
 * Carries the online settings between the dialog's model and the parameter sets of the running
 * program. Reading fills the model from the sets, applying writes the model back, stores the
 * servers and switches sounds and language, and announcing broadcasts what changed. The sets and
 * most actions are reached through hooks, which InstallServerSettings supplies and which must be
 * in place before the dialog can run. A set whose pointer is null is skipped, so a partly started
 * program leaves the matching variables or parameters as they are. The Read and Write helpers come
 * in pairs and have to stay mirror images of each other.
 */
#include "app/onlinedialogs/settings/serversettingsprogram.h"
#include "app/dialogs/options/serversettingvariables.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/colorpicker.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/onlinedialogs/settings/serverdesignpage.h"
#include "app/onlinedialogs/settings/serversettingpages.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/gameserverparams.h"
#include "app/settings/layoutparams.h"
#include "app/shell/chessapp.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/shell/standinglobals.h"
#include "app/sound/gamesoundeffects.h"
#include "framework/base/charset.h"
#include "framework/base/zwbasedata.h"

#include <algorithm>
#include <memory>

namespace {

// The first member rank the arrival notices offer, and the ranks there are.
constexpr std::int32_t kFirstArrivalRank = 4;
constexpr std::int32_t kLastRank = 9;

SString Name(const char* name) {
    return SString(name);
}

bool GetFlag(const ServerSettingVariables& model, const char* name) {
    return model.GetBool(Name(name));
}

// The qualified call picks the GetInt of VariableHierarchy itself, past any function of the same
// name in ServerSettingVariables. The setters below do the same.
std::int32_t GetNumber(const ServerSettingVariables& model, const char* name) {
    return model.VariableHierarchy::GetInt(Name(name));
}

void SetFlag(ServerSettingVariables& model, const char* name, bool on) {
    model.VariableHierarchy::SetBool(Name(name), on);
}

// A number for a choice or a bounded number; one its variable does not allow leaves the
// variable at its default.
void SetNumber(ServerSettingVariables& model, const char* name, std::int32_t value) {
    // An unknown name is passed over silently and nothing in the model changes.
    DialogVariable* variable = model.FindVariable(Name(name));
    if (!variable)
        return;
    // The number is stored first because the check is put to the variable about what it then
    // holds. A port of 70000, outside Range(0, 65535), thus ends up as the initial 0.
    model.VariableHierarchy::SetInt(Name(name), value);
    if (!variable->IsValid())
        variable->ResetToInitial();
}

// The cast is unchecked and relies on BuildPages having stored a ServerDesignPage there. A null
// pointer stays null, which ReadDesign tests for.
ServerDesignPage* DesignPage(const ServerSettingVariables& model) {
    return static_cast<ServerDesignPage*>(model.designPage);
}

// The chat filters in the order of the second chat page: public, private, friends, channels.
constexpr const char* kChat1Filters[4] = {ServerSettingVariables::V_CHAT1_FILTER_PUBLIC,
                                          ServerSettingVariables::V_CHAT1_FILTER_PRIVATE,
                                          ServerSettingVariables::V_CHAT1_FILTER_FRIENDS,
                                          ServerSettingVariables::V_CHAT1_FILTER_CHANNELS};
// Position n in both lists goes with chat1[n] and chat2[n] of the server parameters. Reordering
// the names would attach stored filters to other variables.
constexpr const char* kChat2Filters[4] = {ServerSettingVariables::V_CHAT2_FILTER_PUBLIC,
                                          ServerSettingVariables::V_CHAT2_FILTER_PRIVATE,
                                          ServerSettingVariables::V_CHAT2_FILTER_FRIENDS,
                                          ServerSettingVariables::V_CHAT2_FILTER_CHANNELS};

// Fills the model from the chess parameters. Flags are copied directly; numbers go through
// SetNumber, so a value that a choice does not allow gives its default.
void ReadChess(ServerSettingVariables& model, const ChessParams& chess) {
    SetFlag(model, ServerSettingVariables::V_AUTOQUEEN, chess.AlwaysPromoteQueen);
    // PreMove is a number, and a value above 0 counts as on. Writing back gives 1 or 0.
    SetFlag(model, ServerSettingVariables::V_PREMOVE, chess.PreMove > 0);
    SetFlag(model, ServerSettingVariables::V_MARKMOVEARROW, chess.MarkMoveArrow);
    SetFlag(model, ServerSettingVariables::V_ASTROWEATHER, chess.AstroWeatherMessages);
    SetNumber(model, ServerSettingVariables::V_MAPTYPE, chess.MapPresentationType);
    // Shadow, moon and sun are read from the fields without the DxGlobe prefix; WriteChess sets
    // both versions to the same value.
    SetFlag(model, ServerSettingVariables::V_DAYNIGHT, chess.ShowShadow);
    SetFlag(model, ServerSettingVariables::V_MOON, chess.ShowMoon);
    SetFlag(model, ServerSettingVariables::V_SUN, chess.ShowSun);
    SetFlag(model, ServerSettingVariables::V_CITIES, chess.ShowCityNames);
    SetFlag(model, ServerSettingVariables::V_ISS, chess.ShowISS);
    SetFlag(model, ServerSettingVariables::V_WEATHER, chess.ShowWeather);
    SetFlag(model, ServerSettingVariables::V_MAPGRADIENT, chess.WorldMapGradient);
    SetFlag(model, ServerSettingVariables::V_HIRESMAPS, chess.DrawHiRes);
    SetFlag(model, ServerSettingVariables::V_HIRESLAKES, chess.DrawLakes);
    SetFlag(model, ServerSettingVariables::V_HIRESPOPAREAS, chess.DrawPopAreas);
    SetFlag(model, ServerSettingVariables::V_STARS, chess.DxGlobeShowStars);
    SetFlag(model, ServerSettingVariables::V_PLANETS, chess.DxGlobeShowPlanets);
    SetFlag(model, ServerSettingVariables::V_HIRESTEXTURE, chess.DxGlobeHiResInThread);
    SetFlag(model, ServerSettingVariables::V_SHOWREALTIMESAT, chess.ShowRealTimeSat);
    model.SetDirEntry(Name(ServerSettingVariables::V_DE_HIRESTEXTURE), chess.DXGlobeHiResImage);
    // Turns the bool into the index of the units page, where the first entry is kilometres: true
    // gives 0, false gives 1. The temperature works alike with Celsius first.
    SetNumber(model, ServerSettingVariables::V_DIST_KILOMETRES, chess.DistanceInKm ? 0 : 1);
    SetNumber(model, ServerSettingVariables::V_TEMP_CELSIUS, chess.TemperatureInDegr ? 0 : 1);
}

// Reverses ReadChess field by field. A setting added to one of the two needs its counterpart in
// the other, or it is lost on the way in or out.
void WriteChess(const ServerSettingVariables& model, ChessParams& chess) {
    chess.AlwaysPromoteQueen = GetFlag(model, ServerSettingVariables::V_AUTOQUEEN);
    chess.PreMove = GetFlag(model, ServerSettingVariables::V_PREMOVE) ? 1 : 0;
    chess.MarkMoveArrow = GetFlag(model, ServerSettingVariables::V_MARKMOVEARROW);
    chess.AstroWeatherMessages = GetFlag(model, ServerSettingVariables::V_ASTROWEATHER);
    chess.MapPresentationType = GetNumber(model, ServerSettingVariables::V_MAPTYPE);
    // One check sets the field of both globes; the chained assignment gives them the same value.
    chess.DxGlobeShowShadow = chess.ShowShadow = GetFlag(model, ServerSettingVariables::V_DAYNIGHT);
    chess.DxGlobeShowMoon = chess.ShowMoon = GetFlag(model, ServerSettingVariables::V_MOON);
    chess.DxGlobeShowSun = chess.ShowSun = GetFlag(model, ServerSettingVariables::V_SUN);
    chess.ShowCityNames = GetFlag(model, ServerSettingVariables::V_CITIES);
    chess.ShowISS = GetFlag(model, ServerSettingVariables::V_ISS);
    chess.ShowWeather = GetFlag(model, ServerSettingVariables::V_WEATHER);
    chess.WorldMapGradient = GetFlag(model, ServerSettingVariables::V_MAPGRADIENT);
    chess.DrawHiRes = GetFlag(model, ServerSettingVariables::V_HIRESMAPS);
    chess.DrawLakes = GetFlag(model, ServerSettingVariables::V_HIRESLAKES);
    chess.DrawPopAreas = GetFlag(model, ServerSettingVariables::V_HIRESPOPAREAS);
    chess.DxGlobeShowStars = GetFlag(model, ServerSettingVariables::V_STARS);
    chess.DxGlobeShowPlanets = GetFlag(model, ServerSettingVariables::V_PLANETS);
    chess.DxGlobeHiResInThread = GetFlag(model, ServerSettingVariables::V_HIRESTEXTURE);
    chess.ShowRealTimeSat = GetFlag(model, ServerSettingVariables::V_SHOWREALTIMESAT);
    chess.DXGlobeHiResImage = model.GetDirEntry(Name(ServerSettingVariables::V_DE_HIRESTEXTURE));
    // Back from index to bool: index 0 is the metric entry, so comparing with 0 yields true for
    // it.
    chess.DistanceInKm = GetNumber(model, ServerSettingVariables::V_DIST_KILOMETRES) == 0;
    chess.TemperatureInDegr = GetNumber(model, ServerSettingVariables::V_TEMP_CELSIUS) == 0;
}

void ReadServers(ServerSettingVariables& model, const GameServerParams& server) {
    for (int row = 0; row < ServerServersPage::kServerRows; ++row) {
        // Rows past the end of the stored list take a default entry, which overwrites what the
        // model held there. With one stored server, rows 1 and 2 are reset in this way.
        const bool given = row < static_cast<int>(server.servers.size());
        const GameServerEntry entry = given ? server.servers[row] : GameServerEntry();
        model.SetString(ServerServersPage::HostVariable(row), entry.host);
        // The temporary name lives until the call has ended, so the pointer from GetStr stays
        // valid inside SetNumber.
        SetNumber(model, ServerServersPage::PortVariable(row).GetStr(), entry.port);
    }
    model.SetDirEntry(Name(ServerServersPage::V_TRUSTFILE), DirEntry(server.serverTrustFile));
}

// The rows with a host and a port, in their order; a server that was there before keeps its
// log-on time, a new one gets the default (0).
void WriteServers(const ServerSettingVariables& model, GameServerParams& server) {
    // The new list is built separately because the old one is still searched for log-on times; it
    // replaces the old one after the loop.
    std::vector<GameServerEntry> servers;
    for (int row = 0; row < ServerServersPage::kServerRows; ++row) {
        GameServerEntry entry;
        model.FindString(ServerServersPage::HostVariable(row), entry.host);
        // Trimming comes before the tests below, so a host made of spaces counts as empty and a
        // stray space does not keep a server from matching its earlier entry.
        entry.host.EraseLeadingChars(' ').EraseTrailingChars(' ');
        entry.port = model.VariableHierarchy::GetInt(ServerServersPage::PortVariable(row));
        // Skipped rows leave no gap: if rows 0 and 2 are filled in and row 1 is not, the list has
        // two servers. A host with port 0 is skipped too.
        if (entry.host.Len() == 0 || entry.port <= 0)
            continue;
        // Host and port must both match. Changing the port of a known host makes it a new server,
        // which has the default log-on time.
        for (const GameServerEntry& before : server.servers)
            if (before.host == entry.host && before.port == entry.port)
                entry.logonTimeout = before.logonTimeout;
        servers.push_back(entry);
    }
    server.servers = std::move(servers);
    server.serverTrustFile = model.GetDirEntry(Name(ServerServersPage::V_TRUSTFILE)).GetFull();
}

void ReadServer(ServerSettingVariables& model, const GameServerParams& server) {
    ReadServers(model, server);
    SetFlag(model, ServerSettingVariables::V_DGTBOARD, server.useDgtBoard);
    // The choice starts at rank 4, so a limit of 6 becomes index 2. The chat rank further down
    // needs no such shift, since its list starts at rank 0.
    SetNumber(model, ServerSettingVariables::V_ANNOUNCEENTRY,
              server.GetArrivalRankLimit() - kFirstArrivalRank);
    SetFlag(model, ServerSettingVariables::V_CHATTOSPEECH, server.GetChatToSpeech());
    SetFlag(model, ServerSettingVariables::V_IDLEAUTOREPLY, server.GetAutoReply());
    model.SetString(Name(ServerSettingVariables::V_IDLEAUTOTEXT), server.GetIdleReplyText());
    SetFlag(model, ServerSettingVariables::V_GAMEAUTOREPLY, server.GetGameReply());
    model.SetString(Name(ServerSettingVariables::V_GAMEAUTOTEXT), server.GetGameReplyText());
    SetNumber(model, ServerSettingVariables::V_MINCHATRANK, server.GetChatRankLimit());
    model.SetString(Name(ServerSettingVariables::V_RANKAUTOTEXT), server.GetRankLimitReply());
    for (int filter = 0; filter < 4; ++filter) {
        SetFlag(model, kChat1Filters[filter], server.chat1[filter]);
        SetFlag(model, kChat2Filters[filter], server.chat2[filter]);
    }
    // Sets all seven switches from the server parameters. ReadFromProgram afterwards replaces the
    // first two with values from the chess parameters, so it must call this function first.
    for (int index = 0; index < kSoundSwitchCount; ++index)
        PutSoundSwitch(model, index, server.IsSoundOn(index));
}

void WriteServer(const ServerSettingVariables& model, GameServerParams& server) {
    WriteServers(model, server);
    server.useDgtBoard = GetFlag(model, ServerSettingVariables::V_DGTBOARD);
    // Undoes the shift made on reading: index 2 becomes rank 6 again.
    server.SetArrivalRankLimit(GetNumber(model, ServerSettingVariables::V_ANNOUNCEENTRY) +
                               kFirstArrivalRank);
    server.SetChatToSpeech(GetFlag(model, ServerSettingVariables::V_CHATTOSPEECH));
    server.SetAutoReply(GetFlag(model, ServerSettingVariables::V_IDLEAUTOREPLY));
    SString text;
    model.FindString(Name(ServerSettingVariables::V_IDLEAUTOTEXT), text);
    server.SetIdleReplyText(text);
    server.SetGameReply(GetFlag(model, ServerSettingVariables::V_GAMEAUTOREPLY));
    // The same string serves three replies. Emptying it before each further lookup keeps the
    // previous reply from being stored as the next one.
    text = SString();
    model.FindString(Name(ServerSettingVariables::V_GAMEAUTOTEXT), text);
    server.SetGameReplyText(text);
    // Keeps the limit within the existing ranks, 0 to 9; a 12 would be stored as 9.
    server.SetChatRankLimit(
        std::clamp(GetNumber(model, ServerSettingVariables::V_MINCHATRANK), 0, kLastRank));
    text = SString();
    model.FindString(Name(ServerSettingVariables::V_RANKAUTOTEXT), text);
    server.SetRankLimitReply(text);
    for (int filter = 0; filter < 4; ++filter) {
        server.chat1[filter] = GetFlag(model, kChat1Filters[filter]);
        server.chat2[filter] = GetFlag(model, kChat2Filters[filter]);
    }
    for (int index = 0; index < kSoundSwitchCount; ++index)
        server.SetSound(index, GetSoundSwitch(model, index));
}

// Copies the appearance settings into the model. Layout and board are independent: either may be
// null, and its half is then skipped.
void ReadDesign(ServerSettingVariables& model, const LayoutParams* layout,
                const BoardParams* board) {
    const ServerDesignPage* design = DesignPage(model);
    if (layout) {
        SetFlag(model, ServerSettingVariables::V_VISUALSTYLES, layout->xpStyle);
        // The stored background kind is turned into a choice index with the number of backgrounds
        // the design page offers. Without that page the count is missing, and the variable keeps
        // its value.
        if (design)
            SetNumber(model, ServerSettingVariables::V_WINDOWBACKGROUND,
                      ServerDesignPage::WindowBackgroundToChoice(
                          layout->backgroundType, design->GetWindowBackgroundCount()));
        SetNumber(model, ServerSettingVariables::V_SPLITTERTHICKNESS, layout->splitter);
        SetFlag(model, ServerSettingVariables::V_LARGEBUTTONS, layout->largeToolBar);
        SetFlag(model, ServerSettingVariables::V_WINDOWTITLES, layout->paneTitles);
        SetFlag(model, ServerSettingVariables::V_WINCOLORS, layout->windowColors);
        SetFlag(model, ServerSettingVariables::V_GRADIENTS, layout->gradients);
    }
    if (board) {
        // This check is shown on the game options page but is kept with the board parameters,
        // hence its place here.
        SetFlag(model, ServerSettingVariables::V_FORCE2DBULLET, board->force2DOnBulletServer);
        if (design)
            SetNumber(model, ServerSettingVariables::V_BOARDBACKGROUND,
                      ServerDesignPage::BoardBackgroundToChoice(board->backgroundKind,
                                                                design->GetBoardBackgroundCount()));
    }
}

// Takes the background counts from the parameter sets themselves, so unlike ReadDesign it needs no
// design page.
void WriteDesign(const ServerSettingVariables& model, LayoutParams* layout, BoardParams* board) {
    if (layout) {
        layout->xpStyle = GetFlag(model, ServerSettingVariables::V_VISUALSTYLES);
        layout->backgroundType = ServerDesignPage::ChoiceToWindowBackground(
            GetNumber(model, ServerSettingVariables::V_WINDOWBACKGROUND), layout->textureCount);
        layout->splitter = GetNumber(model, ServerSettingVariables::V_SPLITTERTHICKNESS);
        layout->largeToolBar = GetFlag(model, ServerSettingVariables::V_LARGEBUTTONS);
        layout->paneTitles = GetFlag(model, ServerSettingVariables::V_WINDOWTITLES);
        layout->windowColors = GetFlag(model, ServerSettingVariables::V_WINCOLORS);
        layout->gradients = GetFlag(model, ServerSettingVariables::V_GRADIENTS);
    }
    if (board) {
        board->force2DOnBulletServer = GetFlag(model, ServerSettingVariables::V_FORCE2DBULLET);
        board->backgroundKind = ServerDesignPage::ChoiceToBoardBackground(
            GetNumber(model, ServerSettingVariables::V_BOARDBACKGROUND), board->backgroundCount);
    }
}

} // namespace

// The range test comes first and stops the evaluation, so the name array is not read outside 0 to
// 6. Another index gives false.
bool GetSoundSwitch(const ServerSettingVariables& model, int index) {
    return index >= 0 && index < kSoundSwitchCount && model.GetBool(Name(SoundVariableName[index]));
}

// An index outside 0 to 6 changes nothing.
void PutSoundSwitch(ServerSettingVariables& model, int index, bool on) {
    if (index >= 0 && index < kSoundSwitchCount)
        model.VariableHierarchy::SetBool(Name(SoundVariableName[index]), on);
}

// The single instance is made on the first call and lives until the program ends, so the pointer
// that InstallServerSettings hands out remains valid.
ServerSettingsProgram& ServerSettingsProgram::Get() {
    static ServerSettingsProgram program;
    return program;
}

// Adds the main pages in the order they are listed; their subpages come with them. The pages get a
// pointer to the model's own layout and so must not outlive the model.
void ServerSettingsProgram::BuildPages(ServerSettingVariables& model) {
    AutoDialogLayout* layout = &model.layout;
    model.AddPage(std::make_unique<ServerServersPage>(layout));
    model.AddPage(std::make_unique<ServerGameOptionsPage>(layout));
    model.AddPage(std::make_unique<ServerChatPage>(layout));
    model.AddPage(std::make_unique<ServerPlayerListPage>(layout));
    model.AddPage(std::make_unique<ServerSoundsPage>(layout));
    model.AddPage(std::make_unique<ServerGlobePage>(layout));
    model.AddPage(std::make_unique<ServerLanguagePage>(layout));
    // The design page is remembered because ReadDesign asks it for the number of backgrounds.
    model.designPage = model.AddPage(std::make_unique<ServerDesignPage>(layout));
}

// Fills the model from whatever parameter sets exist. The order matters for the sounds, where the
// server set comes first and the chess set corrects it.
void ServerSettingsProgram::ReadFromProgram(ServerSettingVariables& model) {
    const Sets sets = GetSets();
    if (sets.server)
        ReadServer(model, *sets.server);
    if (sets.chess) {
        ReadChess(model, *sets.chess);
        // The first two switches, reading the notation aloud and the move sound, take their real
        // state from the chess parameters, overriding what ReadServer has just put there.
        PutSoundSwitch(model, 0, sets.chess->ReadNotation);
        PutSoundSwitch(model, 1, sets.chess->MoveSound);
    }
    if (sets.frame)
        SetNumber(model, ServerSettingVariables::V_LANGUAGE, sets.frame->language);
    // The transcript's language is held by the base data, not by a parameter set; if either the
    // data or its transcript part is absent, the choice stays as it was.
    if (const ZWBaseData* base = GetPZWBaseData(); base && base->GetTranscriptData())
        SetNumber(model, ServerSettingVariables::V_TRANSCRIPT,
                  base->GetTranscriptData()->GetLanguage());
    // The pointers go on unchecked, since ReadDesign tests both itself.
    ReadDesign(model, sets.layout, sets.serverBoard);
}

// Writes the model back into the parameter sets and lets the running program follow. It does not
// broadcast the changes; AnnounceChanges does that.
void ServerSettingsProgram::ApplyToProgram(ServerSettingVariables& model) {
    const Sets sets = GetSets();
    if (sets.server) {
        WriteServer(model, *sets.server);
        // Stored at once, so that the servers hold whatever ends the program.
        if (hooks.storeServer)
            hooks.storeServer(*sets.server);
    }
    if (sets.chess) {
        WriteChess(model, *sets.chess);
        // Puts the first two switches back where ReadFromProgram takes them from.
        sets.chess->ReadNotation = GetSoundSwitch(model, 0);
        sets.chess->MoveSound = GetSoundSwitch(model, 1);
    }
    // The stored set keeps its first two switches on whatever they are set to, so the
    // model's seven switches, which it was just given, tell whether any sound is on.
    bool anySound = false;
    // Once one switch is found on, the remaining ones are no longer asked.
    for (int index = 0; index < kSoundSwitchCount; ++index)
        anySound = anySound || GetSoundSwitch(model, index);
    // A hook that was not supplied is empty, and calling it would throw, so each is tested first.
    if (hooks.gameSounds)
        hooks.gameSounds(anySound);
    if (ZWBaseData* base = GetPZWBaseData(); base && base->GetTranscriptData())
        base->GetTranscriptData()->SetToLanguage(
            GetNumber(model, ServerSettingVariables::V_TRANSCRIPT));
    // The frame parameters must still hold the old language here, because SetLanguage compares
    // against it to decide whether the catalogs need reloading.
    SetLanguage(GetNumber(model, ServerSettingVariables::V_LANGUAGE));
    WriteDesign(model, sets.layout, sets.serverBoard);
}

// Tells the program what changed, using the flags gathered from the changed variables. Without a
// change or an event bus no event is sent, but the tune is dealt with in either case.
void ServerSettingsProgram::AnnounceChanges(ServerSettingVariables& model) {
    const std::uint32_t flags = model.GetChangeMask();
    if (flags != 0 && GetAppEventBus()) {
        // The design event carries the whole mask, so receivers can pick out the bits that concern
        // them.
        DesignChangeEvent design(static_cast<std::int32_t>(flags));
        BroadcastAppEvent(design);
        // The globe event comes in addition to the design event: a mask with the globe bit sends
        // both, a mask without it sends the first alone.
        if ((flags & kGlobeFlag) != 0) {
            AppEvent globe(kGlobeEvent);
            BroadcastAppEvent(globe);
        }
    }
    // The hook is called with false as well, so choosing another entry stops a tune that is
    // playing.
    if (hooks.nameTune)
        hooks.nameTune(GetNumber(model, ServerSettingVariables::V_MUSIC) ==
                       ServerSettingVariables::OwnTune);
}

// Records the language in the chess parameters even if it is unchanged, then goes on only if there
// is a frame set with a different language.
void ServerSettingsProgram::SetLanguage(std::int32_t language) {
    const Sets sets = GetSets();
    if (sets.chess)
        sets.chess->LangChoice[0] = language;
    if (!sets.frame || sets.frame->language == language)
        return;
    // Stored before the reload, because the hook gets no argument and the new language has to be
    // in the parameters by then.
    sets.frame->language = language;
    if (hooks.reloadCatalogs)
        hooks.reloadCatalogs();
}

// Returns false without showing anything if there is no model or no hook to run the dialog;
// otherwise it returns the hook's result.
bool RunServerSettingsDialog() {
    ServerSettingVariables* model = ServerSettingVariables::GetInstance();
    ServerSettingsProgram& program = ServerSettingsProgram::Get();
    if (!model || !program.GetHooks().runDialog)
        return false;
    // Refreshed before each run, so that the dialog starts from the program's present settings and
    // not from values left in the model.
    model->ReadFromProgram();
    return program.GetHooks().runDialog(*model);
}

// The page is selected by its title text, taken from the same catalog number the page was built
// with, and this has to happen before the dialog runs. Without a model the call below returns
// false.
bool RunServerSettingsOnServersPage() {
    if (ServerSettingVariables* model = ServerSettingVariables::GetInstance())
        model->selectedPage = GetPlainMessageText(ServerServersPage::kTitle);
    return RunServerSettingsDialog();
}

// Connects the settings to the application. The hooks look up the app or its objects each time
// they are called and keep no pointers, so they also follow an app that is created later.
void InstallServerSettings() {
    ServerSettingsProgram& program = ServerSettingsProgram::Get();
    ServerSettingsProgram::Hooks hooks;
    // Collects pointers to the app's own parameter sets, so writing through them changes the live
    // settings. Without an app the structure is returned as constructed.
    hooks.sets = [] {
        ServerSettingsProgram::Sets sets;
        if (ChessApp* app = GetChessApp()) {
            sets.chess = app->GetChessParams();
            sets.server = app->GetGameServerParams();
            sets.layout = app->GetLayoutParams();
            sets.frame = app->GetFrameParams();
            sets.serverBoard = app->GetServerBoardSettings();
        }
        return sets;
    };
    hooks.reloadCatalogs = [] {
        if (ChessApp* app = GetChessApp())
            app->ReloadMessageCatalogs();
    };
    hooks.gameSounds = [](bool on) {
        if (GameSoundEffects* effects = GameSoundEffects::Get())
            effects->SetEnabled(on);
    };
    // Starts or stops the tune according to the music choice; without a player the request is
    // dropped.
    hooks.nameTune = [](bool play) {
        if (NameTunePlayer* tune = GetNameTunePlayer()) {
            if (play)
                tune->StartPlayback();
            else
                tune->Stop(true);
        }
    };
    hooks.runDialog = [](ServerSettingVariables& model) { return model.RunDialog(); };
    // Saves the server parameters to the app's main ini file. ApplyToProgram calls this right
    // after writing them.
    hooks.storeServer = [](GameServerParams& server) {
        if (ChessApp* app = GetChessApp())
            server.Save(app->GetMainIniFile());
    };
    // The hooks are moved into the program, so they have to be complete at this point and the
    // local object is not used again.
    program.SetHooks(std::move(hooks));
    // The design page has hooks of its own. Its layout and board come from the same app calls as
    // above, so page and settings program work on the same objects.
    ServerDesignPage::Program design;
    design.layout = [] {
        ChessApp* app = GetChessApp();
        return app ? app->GetLayoutParams() : nullptr;
    };
    design.serverBoard = [] {
        ChessApp* app = GetChessApp();
        return app ? app->GetServerBoardSettings() : nullptr;
    };
    design.pickColour = [](Color& colour) { return PickColor(colour); };
    design.designTheme = [] { DesignThemeCmd().Execute(); };
    design.updateFrameStyles = [] {
        if (RZFrameWinMgr* frames = GetFrameWinMgr())
            frames->ApplyVisualStyles();
    };
    ServerDesignPage::SetProgram(std::move(design));
    // From here on the model can reach the one settings program through this pointer.
    ServerSettingVariables::InstallProgram(&program);
    // The lobby window gets two plain functions: one opens the settings, the other opens them on
    // the servers page.
    QuarnLobbyFrameWnd::SetOptionsRunner(&RunServerSettingsDialog);
    QuarnLobbyFrameWnd::SetServersRunner(&RunServerSettingsOnServersPage);
}
