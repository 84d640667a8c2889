#pragma once
// EngEngDialog: the settings of an engine match, edited in place: the two engines, the level
// (blitz, long game or fixed depth), time handicaps, the number of games and moves, permanent
// brain, colour change and board flipping.
#include "app/dialogs/rzdialog.h"
#include "app/playwindow/matchdialogs/clockrecords.h"

#include <functional>

class EngineMatch;
namespace ChessEngine64 {
class EngineSpec;
}

class EngEngDialog : public RZDialog {
public:
    // Controls of the description.
    static constexpr int kTitleLabel = 1105;
    static constexpr int kTitle = 1290;
    static constexpr int kWhiteGroup = 1274;
    static constexpr int kBlackGroup = 1289;
    static constexpr int kEngineText[2] = {1272, 1287};
    static constexpr int kBookText[2] = {1273, 1288};
    static constexpr int kSelect[2] = {1268, 1283};
    static constexpr int kIncreaseLabel[2] = {2386, 2387};
    static constexpr int kIncrease[2] = {1284, 1286};
    static constexpr int kIncreaseSpin[2] = {1285, 1293};
    static constexpr int kBlitz = 1369;
    static constexpr int kLongGame = 1370;
    static constexpr int kFixedDepth = 1207;
    static constexpr int kLevelText = 1699;
    static constexpr int kGamesLabel = 1276;
    static constexpr int kGames = 1278;
    static constexpr int kGamesSpin = 1277;
    static constexpr int kMovesLabel = 1523;
    static constexpr int kMoves = 1524;
    static constexpr int kMovesSpin = 1525;
    static constexpr int kPermanentBrain = 1291;
    static constexpr int kOpeningsDatabase = 1282;
    static constexpr int kFirstGameLabel = 1281;
    static constexpr int kFirstGame = 1279;
    static constexpr int kFirstGameSpin = 1280;
    static constexpr int kChangeColours = 1292;
    static constexpr int kFlipBoard = 2620;
    // Levels: blitz, long game, fixed depth.
    enum Level { Blitz = 0, LongGame = 1, FixedDepth = 2 };
    // The bounds of a fixed depth.
    static constexpr int kMinDepth = -2;
    static constexpr int kMaxDepth = 99;
    // The bounds of a time increase in percent, of the games and of the moves.
    static constexpr int kMaxIncrease = 200;
    static constexpr int kMaxGames = 9999;
    static constexpr int kMaxMoves = 999;

    // What chooses the engine of a side (0 White, 1 Black) into the engine record, given the
    // other side's engine name: true when confirmed.
    using EngineChooser =
        std::function<bool(ChessEngine64::EngineSpec& engineSpec, const SString& otherName)>;
    // What chooses an openings database: its path, empty when cancelled.
    using DatabaseChooser = std::function<SString()>;
    // What asks a fixed depth under the prompt: true when confirmed.
    using DepthQuestion = std::function<bool(const SString& prompt, int& depth)>;

    // The dialog over the parent on the match (not owned).
    EngEngDialog(plat::CWnd* parent, EngineMatch& match);

    // Replaces the invitation dialog and the number question (for tests).
    void SetEngineChooser(EngineChooser chooser) { chooseEngine = std::move(chooser); }
    void SetDepthQuestion(DepthQuestion question) { askDepth = std::move(question); }
    void SetDatabaseChooser(DatabaseChooser chooser) { chooseDatabase = std::move(chooser); }
    void SetTimeControlEditor(TimeControlEditor editor) { editTimeControl = std::move(editor); }

    // The match in the controls (see the source).
    plat::BOOL OnInitDialog() override;
    // Select, the level radios and Change Colors.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The controls into the match.
    void OnOK() override;

    // The text of the match's level: the depths with fixed depth, else the time control.
    static SString LevelText(const EngineMatch& match);
    // The title after a level change: its part before the first comma, and unless that is the
    // level text, ", " (for a part that is not empty) and the level text.
    static SString TitleForLevel(const SString& title, const SString& level);
    // The engine's text: its name, "  (", the hash in MB and "MB)", and "*" with parameters of
    // its own; empty without a name.
    static SString EngineText(const ChessEngine64::EngineSpec& engineSpec);

private:
    void ShowEngines();
    void ShowLevel();
    void SelectEngine(int side);
    void ChooseLevel(int level);
    bool AskFixedDepths();
    // The blitz records (level Blitz) or the tournament periods edited; true when confirmed.
    bool EditTimeControl(int level);
    void UpdateFlipBoard();
    void ChooseOpeningsDatabase();
    int CheckedLevel() const;

    EngineMatch& match;
    int previousLevel = -1;
    bool inLevelChange = false;
    EngineChooser chooseEngine;
    DepthQuestion askDepth;
    DatabaseChooser chooseDatabase;
    TimeControlEditor editTimeControl;
    bool openingsChosen = false;
};

// Runs the match dialog over the program's main window; true for OK.
bool RunMatchDialog(EngineMatch& match);
