#pragma once
// The game header sheet: before a game is appended to a database or replaced, and whenever a
// game's header is edited, the user sees its header on two pages, "Players and Result"
// (CSaveDialog) and "Annotator and Teams" (CSaveDialog2). The sheet works on a copy; the
// caller's header changes only when the user confirms. One sheet is open at a time.
#include "app/chess/gameheader.h"
#include "app/dialogs/entry/figedithelper.h"
#include "app/dialogs/entry/rzfigedit.h"
#include "app/dialogs/rzpropertysheet.h"
#include "platform/window/font.h"

#include <array>
#include <memory>

class RZFileDatabase;
class CSaveDialog2;

// The first page: players, tournament title, date, ECO, ratings, rounds and the result.
class CSaveDialog : public RZPropertyPage, public FigEditHelper {
public:
    // Control numbers of the description.
    static constexpr int kWhiteLast = 1122;
    static constexpr int kWhiteFirst = 1121;
    static constexpr int kBlackLast = 1057;
    static constexpr int kBlackFirst = 1123;
    static constexpr int kTournament = 1125;
    static constexpr int kDetails = 1200;
    static constexpr int kYearKnown = 1063;
    static constexpr int kYear = 1131;
    static constexpr int kMonthKnown = 1064;
    static constexpr int kMonth = 1007;
    static constexpr int kDayKnown = 1065;
    static constexpr int kDay = 1008;
    static constexpr int kEcoKnown = 1133;
    static constexpr int kEco = 1138;
    static constexpr int kWhiteEloKnown = 1134;
    static constexpr int kWhiteElo = 1139;
    static constexpr int kBlackEloKnown = 1135;
    static constexpr int kBlackElo = 1140;
    static constexpr int kRoundKnown = 1136;
    static constexpr int kRound = 1141;
    static constexpr int kSubroundKnown = 1137;
    static constexpr int kSubround = 1142;
    static constexpr int kWhiteWins = 1149;
    static constexpr int kDraw = 1148;
    static constexpr int kBlackWins = 1150;
    static constexpr int kEvaluation = 1151;
    static constexpr int kReset = 1728;

    // The page over the working header (not owned) for the variant and database (may be null).
    CSaveDialog(const GameHeader& working, int variant, RZFileDatabase* database,
                CSaveDialog2& partner);
    ~CSaveDialog() override;

    // Shows the header's values (the updating flag set meanwhile).
    void LoadFromHeader(const GameHeader& header);
    // Writes the page's values into the header.
    void StoreToHeader(GameHeader& header);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The sheet's OK: the page takes its controls' values before the windows go.
    void OnOK() override;

    // The glyph of each evaluation entry (PGN numbering), and its packed result index.
    static int EvaluationGlyph(int entry);

private:
    struct Values;
    void WriteControls();
    void ReadControls();
    void EnableByDatabase();
    // "Details": the tournament dialog on the working tournament, its title from the field.
    void EditTournamentDetails();

    const GameHeader& working;
    int variant;
    RZFileDatabase* database;
    CSaveDialog2& partner;
    std::unique_ptr<Values> values;
    std::array<RZFigEdit*, 5> edits{};
    RZTournament tournament;
    plat::CFont listFont;
    bool updating = false;
    bool shown = false;
};

// The second page: annotator, the two teams and the source.
class CSaveDialog2 : public RZPropertyPage {
public:
    static constexpr int kAnnotator = 1127;
    static constexpr int kWhiteTeam = 1058;
    static constexpr int kBlackTeam = 1059;
    static constexpr int kSource = 1130;
    static constexpr int kWhiteDetails = 1206;
    static constexpr int kBlackDetails = 1207;
    static constexpr int kSourceDetails = 1208;

    // The year a team without a name stores.
    static constexpr std::int32_t kNoTeamYear = 9999;

    explicit CSaveDialog2(RZFileDatabase* database);

    // Takes the annotator, teams and source of the header (shown when the page is).
    void LoadFromHeader(const GameHeader& header);
    // Writes the page's texts and records into the header.
    void StoreToHeader(GameHeader& header);
    plat::BOOL OnInitDialog() override;
    // The "Details" buttons: the team or source dialog on the page's record.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The sheet's OK: the page takes its controls' texts before the windows go.
    void OnOK() override;

private:
    static constexpr std::array<int, 4> kTextFields = {kAnnotator, kWhiteTeam, kBlackTeam, kSource};
    void WriteTexts();
    void ReadTexts();
    void EditDetails(int button);

    RZFileDatabase* database;
    RZTeam whiteTeam;
    RZTeam blackTeam;
    RZSource source;
    std::array<std::string, 4> texts;
    bool shown = false;
};

// Runs the sheet over a working copy (of the caller's header when copy is set, else an empty
// header of today with no result); on OK the caller's header gets the pages' values and the
// answer is true. False when a sheet is open already, on Cancel, or when it could not be
// shown; the header is then untouched.
bool RunGameHeaderSheet(GameHeader& header, int variant, RZFileDatabase* database, bool copy,
                        const SString& caption);
// The sheet with the caption "Game data".
bool AskGameHeader(GameHeader& header, int variant, RZFileDatabase* database);
// The sheet before a game is appended: "Append -> " and the database's path.
bool AskGameHeaderToAppend(GameHeader& header, int variant, RZFileDatabase* database, bool copy);
// The sheet before a stored game is replaced: "Replace -> " and the database's path.
bool AskGameHeaderToReplace(GameHeader& header, int variant, RZFileDatabase* database);
// Whether a sheet is open.
bool IsGameHeaderSheetOpen();
