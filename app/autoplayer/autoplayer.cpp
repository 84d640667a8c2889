/*
 * Plays a series of games between the engine and an outside computer over the link, and keeps the
 * score from the engine's side. Run drives it all: for each game it puts the start position in the
 * kernel, writes the header, lets the link play, then turns the kernel's result code into an
 * outcome for the score and the message line. With publishing on, the game and the score lines
 * then go out with the live page. The names Run works out before its loop are read later by the
 * header and player-naming steps. Settings are read on construction and written back on
 * destruction.
 */
#include "app/autoplayer/autoplayer.h"

#include "app/autoplayer/auto232link.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rztournament.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/numbers/eloperformance.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/play/playgamekernel.h"
#include "app/settings/rzconfig.h"

#include <chrono>
#include <ctime>
#include <string>

namespace {

constexpr const char* kGroup = "Autoplayer";

// The text with the characters that would end an attribute value or start markup escaped.
std::string AttributeText(const char* text) {
    // One pass over the input, so the ampersands of the inserted entities are not escaped again:
    // a"b becomes a&quot;b. Single quotes stay as they are, so the result belongs in double-quoted
    // attributes. The text must not be null.
    std::string out;
    for (const char* c = text; *c != 0; ++c) {
        switch (*c) {
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += *c;
        }
    }
    return out;
}

// Appends each number followed by ";".
SString ScoreLine(std::initializer_list<int> numbers) {
    // The last number gets its separator too: 3, 1 and 2 give "3;1;2;".
    std::string text;
    for (int number : numbers)
        text += std::to_string(number) + ";";
    return SString(text.c_str());
}

} // namespace

Autoplayer::Autoplayer(const DirEntry& file, const SString& defaultTitle, bool master)
    : Title(defaultTitle), Master(master), settingsFile(file) {
    // Title already holds the default here, so Load must come after it; a file without the group
    // leaves that default standing.
    PrepareOutput();
    RZConfig config(settingsFile);
    Load(config);
    LoadSettings(config);
}

Autoplayer::~Autoplayer() {
    // Save and SaveSettings only fill config; the closing config.Save() is what stores both sets
    // of values.
    RZConfig config(settingsFile);
    Save(config);
    SaveSettings(config);
    config.Save();
}

void Autoplayer::Load(RZConfig& config) {
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(SString(kGroup)))
        return;
    config.ReadString(SString("Title"), Title);
    config.ReadString(SString("Opponent"), Opponent);
    config.ReadString(SString("Engine"), Engine);
    config.ReadDirEntry(SString("Database"), Database);
    config.ReadInt(SString("FirstGame"), FirstGame);
    config.ReadInt(SString("OneGame"), OneGame);
    // Values out of range fall back to 0. For FirstGame that means no openings database: Run uses
    // one only when it is not 0, and passes FirstGame - 1 on as an index, so a negative number
    // must not get through.
    if (OneGame < 0 || OneGame > 2)
        OneGame = 0;
    if (FirstGame < 0)
        FirstGame = 0;
    config.ReadBool(SString("OppSave"), OppSave);
}

void Autoplayer::Save(RZConfig& config) const {
    config.ResetGroup(SString(kGroup));
    config.WriteString(SString("Title"), Title);
    config.WriteString(SString("Opponent"), Opponent);
    config.WriteString(SString("Engine"), Engine);
    config.WriteDirEntry(SString("Database"), Database);
    config.WriteInt(SString("FirstGame"), FirstGame);
    config.WriteInt(SString("OneGame"), OneGame);
    config.WriteBool(SString("OppSave"), OppSave);
}

Autoplayer::Round Autoplayer::RoundOf(int gameNumber) {
    // Keeps the round within 1 to 255, which HeadGame relies on when it narrows it to eight bits.
    // Game 255 is round 255 with sub-round 0, game 256 is round 2 with sub-round 2, and game 510
    // is round 1 with sub-round 3.
    if (gameNumber < 256)
        return {gameNumber, 0};
    return {gameNumber % 255 + 1, gameNumber / 255 + 1};
}

SString Autoplayer::RecordGame(int gameNumber, Outcome outcome, const SString& engineName,
                               const SString& opponentName) {
    std::string line = "Game #" + std::to_string(gameNumber) + ": ";
    // An unfinished game changes none of the three counters, though its number still counts as a
    // game played in the percentages below.
    switch (outcome) {
    case Outcome::Unfinished:
        line += "not finished.";
        break;
    case Outcome::Draw:
        line += "draw.";
        ++draws;
        break;
    case Outcome::EngineWon:
        line += std::string(engineName.GetStr()) + " wins.";
        ++wins;
        break;
    case Outcome::EngineLost:
        line += std::string(opponentName.GetStr()) + " wins.";
        ++losses;
        break;
    }
    // The check for a positive number also guards the divisions. After 4 games with 2 wins, 1 draw
    // and 1 loss the engine has 62.5 percent and the opponent 37.5; the second score line holds
    // the same figures seen from the opponent.
    if (GetSettings().Active && gameNumber > 0) {
        const EloPerformance performance(static_cast<std::uint32_t>(gameNumber), 0);
        const double games = gameNumber;
        const int own = performance.Compute((wins + draws / 2.0) * 100.0 / games);
        const int other = performance.Compute((losses + draws / 2.0) * 100.0 / games);
        ScoreText1 = ScoreLine({wins, losses, draws, own, other});
        ScoreText2 = ScoreLine({losses, wins, draws, other, own});
        ScoreOwner = engineName;
    }
    return SString(line.c_str());
}

SString Autoplayer::GetOpponentName() const {
    return Opponent.Len() > 0 ? Opponent : SString(kDefaultOpponent);
}

Autoplayer::Outcome Autoplayer::OutcomeOf(int result, int engineColour) {
    // The code names the winning colour, so the engine's colour decides whose win it is: result 2
    // with the engine as Black (1) is EngineLost. Codes other than 0, 1 and 2, such as 3 for an
    // open game, count as unfinished.
    switch (result) {
    case 1:
        return Outcome::Draw;
    case 2:
        return engineColour == 0 ? Outcome::EngineWon : Outcome::EngineLost;
    case 0:
        return engineColour == 1 ? Outcome::EngineWon : Outcome::EngineLost;
    default:
        return Outcome::Unfinished;
    }
}

void Autoplayer::NamePlayers(GameDocument::PlayGameKernel& kernel, int engineColour) {
    // Called through the link's players hook once the engine's side is known. It reads the
    // engineName member, which Run must have set by then.
    GameHeader& header = kernel.GetGameHeader();
    const SString opponent = GetOpponentName();
    header.whitePlayer = RZPlayer(engineColour == 1 ? opponent : engineName);
    header.blackPlayer = RZPlayer(engineColour == 1 ? engineName : opponent);
    kernel.RefreshViews();
}

void Autoplayer::PrepareGame(GameDocument::PlayGameKernel& kernel, Auto232Link& link,
                             ::Database* openings, int gameNumber) {
    if (openings != nullptr) {
        // Games go in pairs on one opening. Game 1 loads it and notes its length, say 12 plies;
        // game 2 goes back to ply 12, drops what was played after it and clears the old result. An
        // even game therefore depends on the odd one before it.
        if (gameNumber % 2 == 1) {
            kernel.NewGame();
            link.LoadNextOpening(*openings);
            openingPlies = kernel.GetCursor().GetLineLength();
        } else {
            // The opening once more: its moves stay, the game after them goes.
            GameCursor& cursor = kernel.GetCursor();
            cursor.GotoPly(openingPlies);
            cursor.DeleteRemainingMoves();
            kernel.ResetResultAndColour();
        }
        // The link sends the kernel's current line, so the kernel must hold just the opening by
        // now.
        link.SyncOpening();
        link.SetEngineBookOff();
    } else if (OneGame == 0) {
        kernel.NewGame();
    }
}

void Autoplayer::HeadGame(GameDocument::PlayGameKernel& kernel, int gameNumber) {
    // Has to follow PrepareGame, which may replace the game whose header is filled here.
    GameHeader& header = kernel.GetGameHeader();
    const Round round = RoundOf(gameNumber);
    header.SetRoundAndSubRound(static_cast<std::uint8_t>(round.round),
                               static_cast<std::uint8_t>(round.subRound));
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // tm_year counts from 1900, so 124 stands for 2024. An empty Title gives way to the "engine -
    // opponent" name that Run built.
    header.tournament = RZTournament(Title.Len() > 0 ? Title : matchName, today.tm_year + 1900);
    kernel.RefreshViews();
}

void Autoplayer::Run(GameDocument::PlayGameKernel& kernel, Auto232Link& link) {
    // Clears a stop left from an earlier run, which would otherwise end the loop before its first
    // game.
    stopRequested = false;
    FeedBackManager* feedback = GetFeedBackManager();
    if (!link.HasEngine()) {
        if (feedback != nullptr)
            feedback->ShowError(SString(kNoEngineText));
        return;
    }
    link.ResetFlags();
    // The hook holds this autoplayer and a reference to the kernel, so it is taken off the link
    // again before Run returns.
    link.SetPlayersHook([this, &kernel](int colour) { NamePlayers(kernel, colour); });
    const SString opponent = GetOpponentName();
    if (feedback != nullptr)
        feedback->AddToMessageList(
            SString((std::string(kOpponentText) + " " + opponent.GetStr()).c_str()));
    engineName = link.GetEngineName(Engine);
    matchName = SString((std::string(engineName.GetStr()) + " - " + opponent.GetStr()).c_str());
    if (Master)
        link.OpenAsMaster();
    // The :: is needed because the Database member hides the class of that name inside this class.
    DBManager* databases = GetDBManager();
    ::Database* openings = nullptr;
    if (FirstGame != 0 && Database.GetFull().Len() > 0 && databases != nullptr) {
        // FirstGame counts from 1 and the link loads the game after its index: with FirstGame 5
        // the index is 4 and the first opening loaded is game 5.
        link.SetOpeningIndex(FirstGame - 1);
        openings = databases->OpenDatabase(Database.GetFull());
    }
    for (int n = 1; !stopRequested; ++n) {
        GameNumber = n;
        kernel.StopClock();
        PrepareGame(kernel, link, openings, n);
        HeadGame(kernel, n);
        // Asked again because a cancel can arrive while PrepareGame waits for the outside computer
        // during the opening transfer. The game is then not played, but it still gets its line in
        // the message list.
        if (!stopRequested) {
            StartGameTimer(&kernel);
            link.PlayDeviceGame(n, true);
            StopGameTimer();
        }
        const SString line = RecordGame(n, OutcomeOf(kernel.GetResult(), link.GetEngineColour()),
                                        engineName, opponent);
        if (feedback != nullptr)
            feedback->AddToMessageList(line);
        // Comes after RecordGame, which sets the score lines for the page, so the published page
        // matches the game just added.
        if (GetSettings().Active) {
            AddGame(kernel.GetGame());
            PublishNow();
        }
        // Without a device manager, or with an outside computer that never answered, every
        // further game would end at once unplayed: the series ends instead.
        if (OneGame != 0 || !link.HasDevices() || !link.IsReady())
            break;
    }
    // An open database implies that the manager was there, so databases needs no check of its own.
    if (openings != nullptr)
        databases->CloseDatabase(openings);
    // Undoes the switching off that PrepareGame does for each game with an opening.
    link.SetEngineBookOn();
    link.SetPlayersHook({});
    link.EndRun();
    if (feedback != nullptr)
        feedback->CloseMessageList();
}

void Autoplayer::WritePage(HTMLManager& generator, int) {
    // Without a stream no page is written and the call ends quietly.
    std::unique_ptr<HTMLstream> page = generator.OpenPageStream(HTMLManager::kAppletPage);
    if (!page)
        return;
    // The path is put together unescaped and goes through AttributeText only where it is written
    // into the page, so it is escaped just once.
    const std::string gamePath = std::string(GetSettings().Subdir.GetStr()) + "/" +
                                 generator.GetCurrentGameFileName().GetStr();
    *page << "<html><head><title>Applet Game</title>\n"
          << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
          << "</head>\n"
          << "<body bgcolor=\"#FEFDE8\">\n"
          << "<br><br><center>\n"
          << "<!-- Copy the following lines into a page of your own to show the applet\n"
          << "with the games of this match and the link to the PGN database\n"
          << "//-->\n"
          << "<applet archive=\"Rendlow.jar\" code=\"JRendlow.class\"\twidth=\"453\" "
             "height=\"444\">\n"
          << " <param name=\"gamePath\" value=\"" << AttributeText(gamePath.c_str()) << "\">\n"
          << " <param name=\"pollTime\" value=\"" << GetSettings().Minutes << "\">\n"
          << "</applet><BR><BR>\n"
          << "All games of this match for download <a href=\""
          << AttributeText(generator.GetPgnFileName().GetStr()) << "\"> here</a>\n"
          << "<!-- End of the section -->\n"
          << "</center></body></html>\n";
    page->close();
}
