/*
 * Lets the chosen engines play themselves from one start position, in one or more passes, and
 * keeps the score. Run drives the passes: SetUpPass prepares the search level, PlayParticipant
 * loads an engine into the one shared handle and plays its game, and CountResult feeds the totals
 * that Summary turns into text. Whether passLevel is set decides if a game is searched on a fixed
 * depth or on the kernel's own level. Abort may come in the middle of a game; it stops the runner
 * and sets a flag that the loops test. The settings are loaded on construction and saved when the
 * dialog is confirmed.
 */
#include "app/autoplay/shootout.h"

#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/game/clock/chessclock.h"
#include "app/matches/enginegamerunner.h"
#include "app/play/playgamekernel.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"

#include <utility>

using ChessEngine64::EngineSpec;
using ChessEngine64::EngineWrapper;
using ChessEngine64::SearchSettings;

namespace {

// Catalog texts.
constexpr std::int32_t kMsgWhiteScore = 179;
constexpr std::int32_t kMsgScore = 62;
constexpr std::int32_t kMsgGames = 50527;
constexpr std::int32_t kMsgShootOut = 50520;
constexpr std::int32_t kMsgAverageEvaluation = 50549;
constexpr std::int32_t kMsgAppendFailed = 1849;
constexpr std::int32_t kMsgEngineNotLoaded = 2214;

const SString kEngineGroup("ShootOutEng");
const SString kTimeGroup("ShootOutTC");

// A static inside the function is built on the first call, so a dialog can be installed at any
// point of the program's start. Until then the function object is empty and EditSettings answers
// false.
ShootOut::SettingsDialog& InstalledShootOutDialog() {
    static ShootOut::SettingsDialog dialog;
    return dialog;
}

void ReadUnsigned(RZConfig& config, const char* key, std::uint32_t& value) {
    int read = 0;
    if (config.ReadInt(SString(key), read))
        value = static_cast<std::uint32_t>(read);
}

void ReadLongInto(RZConfig& config, const SString& key, std::int32_t& value) {
    config.ReadLong(key, value);
}

// Reading into a local leaves the value alone when the key is missing, so the default already in
// the field stands.
void ReadIntInto(RZConfig& config, const SString& key, std::int32_t& value) {
    int read = 0;
    if (config.ReadInt(key, read))
        value = read;
}

// The default blitz control: 4 minutes plus 2 seconds, then an open additional period.
std::array<TimeControl, 2> DefaultBlitz() {
    // Times are in hundredths of a second: 24000 is 240 seconds or 4 minutes, and the increment of
    // 200 is 2 seconds.
    return {TimeControl{24000, 200, TimeControl::kRestOfGame, TimeControl::BlitzIncrement},
            TimeControl{0, 0, TimeControl::kRestOfGame, TimeControl::TimeOdds}};
}

// 40 moves in 2 hours, 20 moves in 1 hour, the rest in 30 minutes.
std::array<TimeControl, 3> DefaultTournament() {
    return {TimeControl{720000, 0, 40, TimeControl::Tournament},
            TimeControl{360000, 0, 20, TimeControl::Tournament},
            TimeControl{180000, 0, TimeControl::kRestOfGame, TimeControl::Blitz}};
}

SString Plain(std::int32_t id) {
    return GetPlainMessageText(id);
}

// The stop of the engine panes while a run plays: a press on a pane's start button ends the
// run as the operation's cancel does.
class PaneStop : public LinkHdl {
public:
    explicit PaneStop(ShootOut& run) : run_(run) {}
    long OnPress(void*) {
        run_.Abort();
        return 0;
    }
    // The cast to the base class's function type holds because the link carries this same object.
    // The link points to it without owning it, so it must be taken out of use before the object
    // goes.
    Link AsLink() { return Link(this, static_cast<Link::Function>(&PaneStop::OnPress)); }

private:
    ShootOut& run_;
};

} // namespace

ShootOutSettings::ShootOutSettings() : blitz(DefaultBlitz()), tournament(DefaultTournament()) {}

ShootOutSettings::~ShootOutSettings() = default;

ShootOutSettings::ShootOutSettings(const ShootOutSettings& other) {
    *this = other;
}

// The participants are held by unique_ptr, so each one is copied into a new object. Without the
// self-assignment test, clear would destroy the very engines about to be copied. Fields are copied
// by name: one added to the struct has to be added here too, or the copy that EditSettings works
// on loses it.
ShootOutSettings& ShootOutSettings::operator=(const ShootOutSettings& other) {
    if (this == &other)
        return *this;
    participants.clear();
    for (const auto& engineSpec : other.participants)
        participants.push_back(std::make_unique<EngineSpec>(*engineSpec));
    maxMoves = other.maxMoves;
    plyFrom = other.plyFrom;
    plyTo = other.plyTo;
    depthMode = other.depthMode;
    skipEven = other.skipEven;
    blitz = other.blitz;
    tournament = other.tournament;
    timeControlKind = other.timeControlKind;
    return *this;
}

void ShootOutSettings::Load(RZConfig& config) {
    // Without the group in the binary file the reads come from the older text file's
    // section.
    if (config.OpenGroupToRead(kEngineGroup)) {
        int count = 0;
        config.ReadInt(SString("NEngines"), count);
        RZEngineConfigStore store(config);
        // Cleared inside the group test: without a stored group the present participants stay,
        // while a group without a count leaves none.
        participants.clear();
        // A count beyond the stored engines makes no empty participants: it is cut where the
        // engines' names end.
        SString name;
        // With a count of 5 but names stored just for 0 to 2, the loop ends after three
        // participants.
        for (int i = 0; i < count && config.ReadString(SString("Name") + SString(i), name); ++i) {
            auto engineSpec = std::make_unique<EngineSpec>();
            engineSpec->ReadFromConfig(store, i);
            // Participants play the position itself, never their books.
            engineSpec->WithBook = false;
            participants.push_back(std::move(engineSpec));
        }
        ReadUnsigned(config, "NMoves", maxMoves);
        ReadUnsigned(config, "NPlyFrom", plyFrom);
        ReadUnsigned(config, "NPlyTo", plyTo);
        config.ReadBool(SString("DepthMode"), depthMode);
        config.ReadBool(SString("SkipEven"), skipEven);
    }
    // Unlike the other fields, the kind goes back to blitz before the group is looked for, so a
    // missing group or key means blitz.
    timeControlKind = 0;
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(kTimeGroup))
        return;
    ReadUnsigned(config, "TCType", timeControlKind);
    // The move counts of both blitz periods and the kind of the second one have no key; they keep
    // what the constructor gave them.
    ReadLongInto(config, SString("BltzTime"), blitz[0].time);
    ReadLongInto(config, SString("BltzMoveTime"), blitz[0].increment);
    ReadIntInto(config, SString("BltzType"), blitz[0].kind);
    ReadLongInto(config, SString("AddBltzTime"), blitz[1].time);
    ReadLongInto(config, SString("AddBltzMoveTime"), blitz[1].increment);
    for (int n = 0; n < 3; ++n) {
        const SString suffix(n);
        TimeControl& period = tournament[static_cast<std::size_t>(n)];
        ReadLongInto(config, SString("TournTime") + suffix, period.time);
        ReadLongInto(config, SString("TournMoveTime") + suffix, period.increment);
        ReadIntInto(config, SString("TournMoves") + suffix, period.moves);
        ReadIntInto(config, SString("TournType") + suffix, period.kind);
    }
}

// The keys and index suffixes must match those in Load. Resetting the engine group first keeps
// engines of a longer earlier list from remaining behind the new ones.
void ShootOutSettings::Save(RZConfig& config) const {
    config.ResetGroup(kEngineGroup);
    config.WriteInt(SString("NEngines"), static_cast<int>(participants.size()));
    RZEngineConfigStore store(config);
    for (std::size_t i = 0; i < participants.size(); ++i)
        participants[i]->WriteToConfig(store, static_cast<int>(i));
    config.WriteInt(SString("NMoves"), static_cast<int>(maxMoves));
    config.WriteInt(SString("NPlyFrom"), static_cast<int>(plyFrom));
    config.WriteInt(SString("NPlyTo"), static_cast<int>(plyTo));
    config.WriteBool(SString("DepthMode"), depthMode);
    config.WriteBool(SString("SkipEven"), skipEven);
    config.ResetGroup(kTimeGroup);
    config.WriteInt(SString("TCType"), static_cast<int>(timeControlKind));
    config.WriteLong(SString("BltzTime"), blitz[0].time);
    config.WriteLong(SString("BltzMoveTime"), blitz[0].increment);
    config.WriteInt(SString("BltzType"), blitz[0].kind);
    config.WriteLong(SString("AddBltzTime"), blitz[1].time);
    config.WriteLong(SString("AddBltzMoveTime"), blitz[1].increment);
    for (int n = 0; n < 3; ++n) {
        const SString suffix(n);
        const TimeControl& period = tournament[static_cast<std::size_t>(n)];
        config.WriteLong(SString("TournTime") + suffix, period.time);
        config.WriteLong(SString("TournMoveTime") + suffix, period.increment);
        config.WriteInt(SString("TournMoves") + suffix, period.moves);
        config.WriteInt(SString("TournType") + suffix, period.kind);
    }
}

void ShootOut::SetSettingsDialog(SettingsDialog dialog) {
    InstalledShootOutDialog() = std::move(dialog);
}

ShootOut::ShootOut(GameDocument::PlayGameKernel& kernel) : Autoplay(kernel) {
    RZConfig config;
    settings.Load(config);
}

ShootOut::ShootOut(GameDocument::PlayGameKernel& kernel, EngineWrapper* engine)
    : Autoplay(kernel, engine) {
    RZConfig config;
    settings.Load(config);
}

ShootOut::~ShootOut() = default;

int ShootOut::GetResultDatabaseKind(int /*variant*/) const {
    return kShootOutDatabase;
}

bool ShootOut::EditSettings() {
    const SettingsDialog& dialog = InstalledShootOutDialog();
    if (!dialog)
        return false;
    // The dialog gets a copy, so a cancelled or failed edit leaves the settings in use as they
    // were.
    ShootOutSettings edited(settings);
    bool confirmed = false;
    try {
        confirmed = dialog(edited, GetVariant());
    } catch (...) {
        // A failing dialog counts as Cancel.
        confirmed = false;
    }
    if (!confirmed)
        return false;
    settings = edited;
    RZConfig config;
    settings.Save(config);
    return true;
}

// From 3 to 9 with even depths skipped gives 3, 5, 7, 9. An even first depth is kept: from 4 it
// gives 4, 5, 7, 9. A first depth above the last gives an empty list, and so a run without games.
std::vector<std::uint32_t> ShootOut::Depths(std::uint32_t from, std::uint32_t to, bool skipEven) {
    std::vector<std::uint32_t> depths;
    for (std::uint32_t depth = from; depth <= to;) {
        depths.push_back(depth);
        depth += skipEven && depth % 2 == 1 ? 2 : 1;
    }
    return depths;
}

// Two engines over the depths 3, 5, 7, 9 make 8 games. This is the planned number: an engine that
// fails to load plays none, and a stopped run ends sooner.
std::uint32_t ShootOut::GameCount(const ShootOutSettings& settings) {
    const auto engines = static_cast<std::uint32_t>(settings.participants.size());
    if (!settings.depthMode)
        return engines;
    return static_cast<std::uint32_t>(
               Depths(settings.plyFrom, settings.plyTo, settings.skipEven).size()) *
           engines;
}

SString ShootOut::Summary(int decided, int resultSum, int games, long long evaluationSum) {
    if (decided > 0) {
        // A win counts 2 and a draw 1, so 50 per point gives percent. Two White wins and a draw
        // make 5 * 50 / 3 = 83, the fraction dropped.
        const int percent = resultSum * 50 / decided;
        return Plain(kMsgWhiteScore) + " " + Plain(kMsgScore) + ": " + SString(percent) + "%" +
               ", " + SString(decided) + " " + Plain(kMsgGames);
    }
    SString text = Plain(kMsgAverageEvaluation) + ": ";
    // Without a game the label stands alone, which also avoids a division by zero. A counted game
    // whose engine gave no score weighs as 0 in the average.
    if (games > 0) {
        EvalScore average;
        average.kind = 0;
        average.value = static_cast<std::int16_t>(evaluationSum / games);
        text += average.ToText();
        text += "  (";
        text += SString(games);
        text += " ";
        text += Plain(kMsgGames);
        text += ")";
    }
    return text;
}

SString ShootOut::ShortEngineName(const SString& name) {
    SString shortName;
    for (unsigned i = 0; i < name.Len(); ++i) {
        const char c = name[i];
        if (c == ' ' || c == '.' || c == '0' || c == '\'' || c == ':' || c == '!')
            continue;
        shortName += c;
    }
    const std::string text(shortName.GetStr());
    // The characters are removed first, then the text is cut at the last slash: "Test 2.10/x"
    // becomes "Test21/x" and then "Test21". Without a slash the whole text stays.
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? shortName : SString(text.substr(0, slash).c_str());
}

// Reached from a pane's button while a game is being played, or from the run itself between games.
// The runner exists just during Run, hence the test; the flag is what ends the loops over
// participants and passes.
void ShootOut::Abort() {
    if (runner)
        runner->Abort();
    stopped = true;
}

void ShootOut::SetUpPass(std::uint32_t depth) {
    SearchSettings& level = kernel.GetLevel();
    // The engine searches on the kernel's level until a participant of the pass is loaded.
    if (engine != nullptr)
        engine->SetSearchSettings(&level);
    // Dropped only after the engine was given the kernel's level above, because PlayParticipant
    // had handed it the address of the previous pass's level.
    passLevel.reset();
    if (settings.depthMode) {
        AddLine(SString("----- Ply = ") + SString(static_cast<int>(depth)) + " -----");
        // The engine searches to the depth on a level of its own: the kernel's clock keeps its
        // time control, so no game of the pass is lost on time.
        passLevel = std::make_unique<SearchSettings>();
        passLevel->SetPlies(static_cast<std::int32_t>(depth));
        return;
    }
    const bool longGame = settings.timeControlKind == 1;
    // Zeroed so that blitz, which fills two of the three periods, leaves the last one empty. A
    // kind other than 1 plays blitz.
    TimeControl periods[3] = {};
    if (longGame)
        std::copy(settings.tournament.begin(), settings.tournament.end(), periods);
    else
        std::copy(settings.blitz.begin(), settings.blitz.end(), periods);
    // The same periods go to both sides: the kernel, for the game's clock, and the level on which
    // the engine searches.
    kernel.SetTimeControl(periods);
    level.SetTimeControl(periods);
    AddLine(SString("----- Time = ") + level.GetLevelText() + " -----");
}

void ShootOut::ResetClock() {
    ChessClock& clock = kernel.GetClock();
    // Setting the first period again clears what the previous game added to it.
    TimeControl first;
    clock.GetPeriod(first, 0);
    clock.SetPeriod(first, 0);
    clock.Reset(kernel.IsBlackToMove());
}

// Results 0, 1 and 2 are Black's win, a draw and White's win, and serve as index into the texts. A
// higher one means no result: the game counts in games but not in decided, and the engine's last
// score goes into the sum for the average. The text is appended to the line PlayParticipant began
// with the engine's name.
void ShootOut::CountResult(int result) {
    ++games;
    if (result > 2) {
        EvalScore last;
        if (engine != nullptr && engine->GetScore(last)) {
            AppendToLine(SString("   ") + last.ToText());
            evaluationSum += last.ToScore();
        }
        return;
    }
    static const char* const kResultTexts[] = {"0-1", "1/2", "1-0"};
    resultSum += result;
    ++decided;
    AppendToLine(SString("   ") + kResultTexts[result]);
}

bool ShootOut::PlayParticipant(const EngineSpec& engineSpec, int startPly,
                               RZFileDatabase* database) {
    AddLine(engineSpec.Name);
    // The previous participant's moves are still in the kernel's game, so it goes back to the
    // start ply and drops what follows. The result in the header is reset for the same reason.
    cursor.GotoPly(startPly);
    kernel.GotoMove(startPly);
    kernel.DeleteRemainingMoves();
    GameHeader& header = kernel.GetGameHeader();
    header.SetResult(EngineGameRunner::kNoResult);
    kernel.RefreshViews();
    // The engine is loaded from a copy, as the settings' own entry is const here.
    EngineSpec loading(engineSpec);
    if (engine == nullptr || !loading.LoadEngine(*engine)) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(kMsgEngineNotLoaded);
        // True although no game was played: one engine that cannot be loaded does not end the run,
        // and nothing is counted for it.
        return true;
    }
    runner->ClearOpeningIndex();
    runner->SetMoveLimit(static_cast<int>(settings.maxMoves));
    SearchSettings& level = passLevel ? *passLevel : kernel.GetLevel();
    header.tournament.SetTitle(Plain(kMsgShootOut) + " (" + ShortEngineName(engineSpec.Name) +
                               ", " + level.GetLevelText() + ") ");
    kernel.RefreshViews();
    engine->SetSearchSettings(&level);
    // The same handle plays both sides.
    const int result = runner->PlayEngineGame(engine, engine);
    // The program is to end: the run stops as an abort stops it. The game the runner stopped
    // unfinished is not stored; one that ended as the request came is.
    const bool ending = FeedBackManager::IsTerminationRequested();
    if (ending && result == EngineGameRunner::kNoResult)
        Abort();
    // The flag may have been set by a pane's button during the game. Leaving here, before the
    // result is set, keeps that game out of the database and the totals.
    if (stopped)
        return false;
    kernel.SetGameResult(result);
    if (database != nullptr) {
        // A failed append is reported, but the game still counts in the summary.
        if (database->AppendGame(&kernel.GetGame()) != 0) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(kMsgAppendFailed);
        }
    }
    CountResult(result);
    summary = Summary(decided, resultSum, games, evaluationSum);
    // The finished game has been stored and counted by now; Run's loops see the flag and start no
    // further game.
    if (ending)
        Abort();
    return true;
}

void ShootOut::Run(RZFileDatabase* database) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback != nullptr && !feedback->BeginOperation(Plain(kMsgShootOut)))
        return;
    runner = std::make_unique<EngineGameRunner>(kernel);
    PaneStop paneStop(*this);
    const Link stop = paneStop.AsLink();
    LocalEngineManager* engines = kernel.GetEngineManager();
    if (engines)
        engines->SetPaneStopLink(stop);
    const int startPly = cursor.GetPly();
    stopped = false;
    games = decided = resultSum = 0;
    evaluationSum = 0;
    summary = SString();
    AddLine(SString("Shoot out:"));
    // Time mode is a single pass, whose depth of 0 SetUpPass does not use.
    std::vector<std::uint32_t> passes{0};
    if (settings.depthMode)
        passes = Depths(settings.plyFrom, settings.plyTo, settings.skipEven);
    // SetUpPass writes the time control into the kernel's level, so the level is saved once and
    // put back after each pass, also after one cut short by a stop.
    SearchSettings savedLevel;
    savedLevel.CopyFrom(kernel.GetLevel());
    for (std::uint32_t depth : passes) {
        if (stopped)
            break;
        SetUpPass(depth);
        for (const auto& engineSpec : settings.participants) {
            if (stopped || !PlayParticipant(*engineSpec, startPly, database))
                break;
            if (feedback != nullptr && feedback->IsAbortRequested())
                Abort();
        }
        kernel.GetLevel().CopyFrom(savedLevel);
    }
    // The engine may still be on the last pass's level, so it gets the kernel's before that level
    // is destroyed.
    if (engine != nullptr)
        engine->SetSearchSettings(&kernel.GetLevel());
    passLevel.reset();
    // Worked out again so that a run without a counted game has a summary as well.
    summary = Summary(decided, resultSum, games, evaluationSum);
    AddLine(SString(" "));
    AddLine(summary);
    FinishLog();
    // paneStop ends with this method, so its link must not stay behind. The comparison leaves a
    // link alone that someone else has set in the meantime.
    if (engines && engines->GetPaneStopLink() == stop)
        engines->SetPaneStopLink(Link());
    runner.reset();
    if (feedback != nullptr)
        feedback->EndOperation();
}
