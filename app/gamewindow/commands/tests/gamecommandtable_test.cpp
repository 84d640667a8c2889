// Every game command with its numbers, texts, keyboard command and required display flags; how
// the display-flag words of a window and a busy program enable them; and their registry.
#include "app/gamewindow/commands/boardviewcommands.h"
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/commands/gamecommandmgr.h"
#include "app/gamewindow/commands/navigationcommands.h"
#include "app/gamewindow/commands/panecommands.h"
#include "app/gamewindow/commands/savingcommands.h"
#include "app/gamewindow/commands/tests/gamecommandstesthelpers.h"
#include "app/gamewindow/commands/variationcommands.h"
#include "app/shell/frames/notamenus.h"
#include "app/shell/rzframewnd.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <typeinfo>

namespace {

using namespace GameDocument;

// As a display word it grants every bit; as a required mask it is met by no lesser word, which
// makes it the strictest mask in the table.
constexpr std::uint32_t kAll = GameCommand::kAllFlags;

// One game command as a menu, the message catalogs and the keyboard table know it.
struct CommandRow {
    // Also serves as the test's name, so it must be unique and made of letters and digits. The
    // name field would not do: "SearchMuchBetter" and "Streaming" occur twice, and "Board DirectX"
    // has a space.
    const char* className;
    // A factory and not a finished command, so the row can be copied and every test works on a
    // fresh object that it owns.
    std::function<std::unique_ptr<GameCommand>()> make;
    const char* name;
    // Number the command has in menus, 0 if it has none. Several rows have 0, so a number
    // identifies a command only when it is not 0.
    std::uint32_t number;
    // Message number of the label, looked up in the catalog in plain form and in its user
    // interface form.
    std::int32_t text;
    std::int32_t toolTip;
    // Name the keyboard table gives for the command's key number; "M_KC_NULL" marks a command
    // without a keyboard entry of its own.
    const char* keyboardName;
    // Whether the menu text shows three dots after the label. It stays true when the label already
    // ends in dots of its own.
    bool ellipsis;
    // Bits that must all be set in the window's display word. 0x0 asks for nothing, so such a
    // command is enabled under any word.
    std::uint32_t requiredFlags;
};

// Lets GoogleTest name the class when a row fails, in place of a dump of the object's bytes.
void PrintTo(const CommandRow& row, std::ostream* out) {
    *out << row.className;
}

// Inside this template Command is the type parameter and hides the class of that name. The type
// must derive from GameCommand and have a default constructor, or the lambda does not compile.
template <class Command>
CommandRow Row(const char* className, const char* name, std::uint32_t number, std::int32_t text,
               std::int32_t toolTip, const char* keyboardName, bool ellipsis,
               std::uint32_t requiredFlags) {
    // The lambda captures nothing, since the class is fixed by the template argument. The other
    // values go into the row in the order of its fields.
    return {className,    [] { return std::unique_ptr<GameCommand>(std::make_unique<Command>()); },
            name,         number,
            text,         toolTip,
            keyboardName, ellipsis,
            requiredFlags};
}

const std::vector<CommandRow>& CommandRows() {
    // A local static is built at the first call, so the suite below can use the rows without
    // depending on the order in which globals are set up. Masks may join several bits:
    // GotoLockCmd's 0x4004 is 0x4000 and 0x4, so it needs what LockEngineCmd needs and also what
    // the move commands need. A new game command needs a row here, or the count test further down
    // fails.
    static const std::vector<CommandRow> rows = {
        Row<GameNewCmd>("GameNewCmd", "GameNew", 32877, 1209, 1210, "M_KC_GAMENEW", false, 0x40),
        Row<NewPositionCmd>("NewPositionCmd", "NewPosition", 32961, 1225, 1226, "M_KC_NEWPOSITION",
                            true, 0x40),
        Row<GameNullmoveCmd>("GameNullmoveCmd", "GameNullmove", 40050, 1227, 1228,
                             "M_KC_GAMENULLMOVE", false, 0x40),
        Row<GameMoveNowCmd>("GameMoveNowCmd", "GameMoveNow", 32882, 1221, 1222, "M_KC_GAMEMOVENOW",
                            false, 0x40),
        Row<EditUndoMoveCmd>("EditUndoMoveCmd", "EditUndoMove", 32976, 1674, 1675,
                             "M_KC_EDITUNDOMOVE", false, 0x40),
        Row<EditUndoCmd>("EditUndoCmd", "EditUndo", 57643, 1213, 1214, "M_KC_EDIT_UNDO", false,
                         0x40),
        Row<MoveBeginCmd>("MoveBeginCmd", "MoveBegin", 40059, 1676, 1677, "M_KC_GOTOBEGIN", false,
                          0x4),
        Row<MoveEndCmd>("MoveEndCmd", "MoveEnd", 40064, 1678, 1679, "M_KC_GOTOEND", false, 0x4),
        Row<MoveBackCmd>("MoveBackCmd", "MoveBack", 40061, 1682, 1683, "M_KC_RETRACTMOVE", false,
                         0x4),
        Row<MoveExecCmd>("MoveExecCmd", "MoveExec", 40063, 1680, 1681, "M_KC_EXECMOVE", false, 0x4),
        Row<JumpToNextLineCmd>("JumpToNextLineCmd", "JumpToNextLine", 40448, 3053, 3054,
                               "M_KC_JUMPTONEXTLINE", false, 0x4),
        Row<JumpToPrevLineCmd>("JumpToPrevLineCmd", "JumpToPrevLine", 40449, 3055, 3056,
                               "M_KC_JUMPTOPREVIOUSLINE", false, 0x4),
        Row<GotoMoveCmd>("GotoMoveCmd", "GotoMove", 0, 2383, 2384, "M_KC_GOTOMOVE", true, 0x4),
        Row<GameReplayCmd>("GameReplayCmd", "GameReplay", 32828, 1223, 1224, "M_KC_GAMEREPLAY",
                           false, 0x4),
        Row<EndVariationCmd>("EndVariationCmd", "EndVariation", 40053, 1279, 1280,
                             "M_KC_ENDVARIATION", false, 0x4),
        Row<DeleteVariationCmd>("DeleteVariationCmd", "DeleteVariation", 40051, 1275, 1276,
                                "M_KC_DELETEVARIATION", false, 0x40),
        Row<PromoteVariationCmd>("PromoteVariationCmd", "PromoteVariation", 40052, 1277, 1278,
                                 "M_KC_PROMOTEVARIATION", false, 0x40),
        Row<InsertVariationIntoGameCmd>("InsertVariationIntoGameCmd", "InsertVariationIntoGame",
                                        40055, 1281, 1282, "M_KC_INSERTVARIATIONINTOGAME", false,
                                        0x40),
        Row<ExchangeMovesCmd>("ExchangeMovesCmd", "ExchangeMoves", 40054, 1283, 1284,
                              "M_KC_EXCHANGEMOVES", false, 0x40),
        Row<DeleteRemainingMovesCmd>("DeleteRemainingMovesCmd", "DeleteRemainingMoves", 618, 2860,
                                     2861, "M_KC_DELETEREMAININGMOVES", false, kAll),
        Row<DeletePreviousMovesCmd>("DeletePreviousMovesCmd", "DeletePreviousMoves", 617, 2862,
                                    2863, "M_KC_DELETEPREVIOUSMOVES", false, kAll),
        Row<AnnoStartLineCmd>("AnnoStartLineCmd", "AnnoStartLine", 40048, 1243, 1244,
                              "M_KC_ANNOSTARTLINE", false, 0x40),
        Row<AnnoPosttextCmd>("AnnoPosttextCmd", "AnnoPosttext", 40046, 1239, 1240,
                             "M_KC_ANNOPOSTTEXT", true, 0x40),
        Row<AnnoPretextCmd>("AnnoPretextCmd", "AnnoPretext", 40045, 1241, 1242, "M_KC_ANNOPRETEXT",
                            true, 0x40),
        Row<AnnoDeleteAllCmd>("AnnoDeleteAllCmd", "AnnoDeleteAll", 40047, 1229, 1230,
                              "M_KC_ANNODELETEALL", false, 0x40),
        Row<AnnoDeleteColorCmd>("AnnoDeleteColorCmd", "AnnoDeleteColor", 40320, 1231, 1232,
                                "M_KC_ANNODELETECOLOR", false, 0x40),
        Row<AnnoDeleteQuarnCmd>("AnnoDeleteQuarnCmd", "AnnoDeleteQuarn", 40321, 1233, 1234,
                                "M_KC_ANNODELETEPROGRAM", false, 0x40),
        Row<AnnoDeleteMultimediaCmd>("AnnoDeleteMultimediaCmd", "AnnoDeleteMultimedia", 40323, 1237,
                                     1238, "M_KC_ANNODELETEMULTIMEDIA", false, 0x40),
        Row<AnnoDeleteCorrCmd>("AnnoDeleteCorrCmd", "AnnoDeleteCorr", 40322, 1235, 1236,
                               "M_KC_ANNODELETECORR", false, 0x40),
        Row<AnnoVariationColorCmd>("AnnoVariationColorCmd", "AnnoVariationColor", 415, 2858, 2859,
                                   "M_KC_ANNOVARIATIONCOLOR", true, kAll),
        Row<SetOrRemoveDiagramCmd>("SetOrRemoveDiagramCmd", "AnnoDiagram", 0, 2853, 2854,
                                   "M_KC_ANNODIAGRAM", false, kAll),
        Row<EnableTrainingCmd>("EnableTrainingCmd", "EnableTraining", 604, 2864, 2865,
                               "M_KC_ENABLETRAINING", false, kAll),
        Row<EditGameHeaderCmd>("EditGameHeaderCmd", "EditGameHeader", 33035, 1273, 1274,
                               "M_KC_EDITGAMEHEADER", true, 0x40),
        Row<ShowSymbolPaletteCmd>("ShowSymbolPaletteCmd", "ShowSymbolPalette", 40279, 1634, 1635,
                                  "M_KC_SHOWSYMBOLPALETTE", false, 0x40),
        Row<AddKibitzerCmd>("AddKibitzerCmd", "AddKibitzer", 40073, 1292, 1293, "M_KC_ADDKIBITZER",
                            true, 0x8),
        Row<CloseKibitzerCmd>("CloseKibitzerCmd", "CloseKibitzer", 40075, 1294, 1295,
                              "M_KC_CLOSEKIBITZER", false, kAll),
        Row<CloseAllKibitzersCmd>("CloseAllKibitzersCmd", "CloseAllKibitzers", 40077, 1296, 1297,
                                  "M_KC_CLOSEALLKIBITZERS", false, kAll),
        Row<ToggleDefaultKibitzerCmd>("ToggleDefaultKibitzerCmd", "ToggleDefaultKibitzer", 40076,
                                      1686, 1687, "M_KC_TOGGLEDEFAULTKIBITZER", false, 0x8),
        Row<IncreaseNLinesCmd>("IncreaseNLinesCmd", "IncreaseMultiline", 9907, 1690, 1691,
                               "M_KC_INCREASENLINES", false, 0x8),
        Row<DecreaseNLinesCmd>("DecreaseNLinesCmd", "DecreaseMultiline", 9908, 1692, 1693,
                               "M_KC_DECREASENLINES", false, 0x8),
        Row<EditSearchOptionsCmd>("EditSearchOptionsCmd", "EditSearchOptions", 9909, 3584, 3585,
                                  "M_KC_SEARCH_OPTIONS", true, 0x8),
        Row<AnalysisToClipboardCmd>("AnalysisToClipboardCmd", "AnalysisToClipboard", 9914, 3241,
                                    3242, "M_KC_COPY_ANALYSIS", false, 0x8),
        Row<LockEngineCmd>("LockEngineCmd", "LockEngine", 9916, 2047, 2048, "M_KC_LOCKENGINE",
                           false, 0x4000),
        Row<GotoLockCmd>("GotoLockCmd", "GotoLock", 9917, 2049, 2050, "M_KC_GOTOLOCK", false,
                         0x4004),
        Row<NextBestCmd>("NextBestCmd", "NextBest", 9910, 2051, 2052, "M_KC_NEXTBEST", false,
                         0x4000),
        Row<SearchBetter0Cmd>("SearchBetter0Cmd", "SearchBetter", 9911, 3587, 3588,
                              "M_KC_SEARCHBETTER", false, 0x4000),
        Row<SearchBetter1Cmd>("SearchBetter1Cmd", "SearchMuchBetter", 9912, 3658, 3659,
                              "M_KC_SEARCHCLEARLYBETTER", false, 0x4000),
        Row<ABAnalysisCmd>("ABAnalysisCmd", "SearchMuchBetter", 9906, 3660, 3661, "M_KC_ABANALYSIS",
                           false, 0x4000),
        Row<AnalyseThreatCmd>("AnalyseThreatCmd", "AnalyseThreat", 9905, 2901, 2902,
                              "M_KC_ANALYSETHREAT", false, 0x4000),
        Row<AnnotateGameCmd>("AnnotateGameCmd", "AnnotateGame", 32939, 50057, 50058,
                             "M_KC_ANNOTATEGAME", true, kAll),
        Row<CorrespondenceAnalysisCmd>("CorrespondenceAnalysisCmd", "CorrespondenceAnalysis", 32937,
                                       50061, 50062, "M_KC_CORRESPONDENCEANALYSIS", true, kAll),
        Row<BlunderCheckGameCmd>("BlunderCheckGameCmd", "BlunderCheckGame", 32936, 50059, 50060,
                                 "M_KC_BLUNDERCHECKGAME", true, kAll),
        Row<ShootoutPositionCmd>("ShootoutPositionCmd", "ShootoutPosition", 32949, 50063, 50064,
                                 "M_KC_SHOOTOUTPOSITION", true, kAll),
        Row<CompareEnginesCmd>("CompareEnginesCmd", "CompareEngines", 32938, 50065, 50066,
                               "M_KC_COMPAREENGINES", true, kAll),
        Row<PasteEngineVariationsCmd>("PasteEngineVariationsCmd", "PasteEngineVariations", 40056,
                                      1285, 1286, "M_KC_PASTEENGINEVARIATIONS", false, 0x40),
        Row<PasteEngineMoveCmd>("PasteEngineMoveCmd", "PasteEngineMove", 40058, 1287, 1288,
                                "M_KC_PASTEENGINEMOVE", false, 0x40),
        Row<CopyLineToBookCmd>("CopyLineToBookCmd", "CopyLineToBookCmd", 0, 2263, 2264,
                               "M_KC_COPYLINETOBOOK", false, kAll),
        Row<MakeTournamentMoveCmd>("MakeTournamentMoveCmd", "MakeTournamentMove", 0, 2259, 2260,
                                   "M_KC_MAKETOURNAMENTMOVE", false, kAll),
        Row<MakeNoTournamentMoveCmd>("MakeNoTournamentMoveCmd", "MakeNoTournamentMove", 0, 2261,
                                     2262, "M_KC_MAKENOTOURNAMENTMOVE", false, kAll),
        Row<ViewFlipboardCmd>("ViewFlipboardCmd", "ViewFlipboard", 32931, 1215, 1216,
                              "M_KC_VIEWFLIPBOARD", false, 0x0),
        Row<ViewBoard2dCmd>("ViewBoard2dCmd", "ViewBoard2d", 32812, 1217, 1218, "M_KC_VIEWBOARD2D",
                            false, 0x0),
        Row<ViewBoard3dCmd>("ViewBoard3dCmd", "ViewBoard3d", 32813, 2366, 2367, "M_KC_VIEWBOARD3D",
                            false, 0x0),
        Row<ViewBoardDirectXCmd>("ViewBoardDirectXCmd", "Board DirectX", 40362, 2318, 2319,
                                 "M_KC_VIEWBOARDDIRECTX", false, 0x0),
        Row<ViewBoardFullscreen3DCmd>("ViewBoardFullscreen3DCmd", "Board FullScreen3D", 40426, 2771,
                                      2772, "M_KC_VIEWBOARDFULLSCREEN3D", false, 0x0),
        Row<Toggle2D3DCmd>("Toggle2D3DCmd", "Toggle2D3D", 40408, 2618, 2619, "M_KC_TOGGLE2D3D",
                           true, 0x0),
        Row<D3BoardOptionsCmd>("D3BoardOptionsCmd", "D3BoardOptions", 40386, 50243, 50244,
                               "M_KC_3DBOARDOPTIONS", false, kAll),
        Row<DesignBoardCmd>("DesignBoardCmd", "DesignBoard", 32919, 1245, 1246, "M_KC_DESIGNBOARD",
                            true, kAll),
        Row<ToggleDGTBoardCmd>("ToggleDGTBoardCmd", "ToggleDGTBoard", 40425, 2750, 2751,
                               "M_KC_TOGGLEDGTBOARD", true, kAll),
        Row<ToggleControlBoardCmd>("ToggleControlBoardCmd", "ToggleControlBoard", 40471, 3202, 3203,
                                   "M_KC_CONTROLBOARD", false, 0x0),
        Row<WindowNotationCmd>("WindowNotationCmd", "WindowNotation", 32888, 1211, 1212,
                               "M_KC_WINDOWNOTATION", false, 0x80),
        Row<ToggleBookPaneCmd>("ToggleBookPaneCmd", "ToggleBookPane", 40068, 1289, 1290,
                               "M_KC_TOGGLEBOOKPANE", false, 0x40),
        Row<ToggleEncoderCmd>("ToggleEncoderCmd", "Encoder", 40421, 2693, 2732, "M_KC_ENCODER",
                              false, 0x41898),
        Row<ToggleStreamingCmd>("ToggleStreamingCmd", "Streaming", 40412, 2628, 2731,
                                "M_KC_STREAMING", false, 0x41898),
        Row<NextNotaTabCmd>("NextNotaTabCmd", "NextNotaTab", 0, 1301, 1302, "M_KC_NEXTNOTATAB",
                            false, 0x90),
        Row<PrevNotaTabCmd>("PrevNotaTabCmd", "PrevNotaTab", 0, 1301, 1302, "M_KC_PREVNOTATAB",
                            false, 0x90),
        Row<NotaShowMaterialCmd>("NotaShowMaterialCmd", "NotaShowMaterial", 628, 2866, 2867,
                                 "M_KC_NOTASHOWMATERIAL", false, kAll),
        Row<NotaShowPosTutorCmd>("NotaShowPosTutorCmd", "NotaShowPosTutor", 629, 3208, 3209,
                                 "M_KC_NOTASHOWPOSTUTOR", false, kAll),
        Row<NotaShowToolTipsCmd>("NotaShowToolTipsCmd", "NotaShowToolTips", 630, 2889, 2890,
                                 "M_KC_NOTASHOWTOOLTIPS", false, kAll),
        Row<NotaChooseFontCmd>("NotaChooseFontCmd", "NotaChooseFont", 631, 2868, 2869,
                               "M_KC_NOTACHOOSEFONT", true, kAll),
        Row<NotaCloseWindowCmd>("NotaCloseWindowCmd", "NotaCloseWindow", 632, 2870, 2871,
                                "M_KC_NOTACLOSEWINDOW", false, kAll),
        Row<LoadLayoutCmd>("LoadLayoutCmd", "LoadLayout", 32995, 1263, 1264, "M_KC_LOADLAYOUT",
                           true, 0x41898),
        Row<SaveLayoutCmd>("SaveLayoutCmd", "SaveLayout", 32996, 1265, 1266, "M_KC_SAVELAYOUT",
                           true, 0x41898),
        Row<LayoutStandardCmd>("LayoutStandardCmd", "LayoutStandard", 40306, 1986, 1987,
                               "M_KC_LAYOUTSTANDARD", false, 0x10000),
        Row<LayoutBigNotationCmd>("LayoutBigNotationCmd", "LayoutBigNotation", 32992, 1520, 1521,
                                  "M_KC_LAYOUTBIGNOTATION", false, 0x10080),
        Row<LayoutBigBoardCmd>("LayoutBigBoardCmd", "LayoutBigBoard", 32915, 1522, 1523,
                               "M_KC_LAYOUTBIGBOARD", false, 0x10080),
        Row<LayoutBoardOnlyCmd>("LayoutBoardOnlyCmd", "LayoutBoardOnly", 32921, 1524, 1525,
                                "M_KC_LAYOUTBOARDONLY", false, 0x10000),
        Row<LayoutBigEngineCmd>("LayoutBigEngineCmd", "LayoutBigEngine", 33081, 1526, 1527,
                                "M_KC_LAYOUTBIGENGINE", false, 0x14000),
        Row<LayoutBigAnalysisCmd>("LayoutBigAnalysisCmd", "LayoutBigAnalysis", 40291, 1528, 1529,
                                  "M_KC_LAYOUTBIGANALYSIS", false, 0x11000),
        Row<LayoutTreeBrowseCmd>("LayoutTreeBrowseCmd", "LayoutTreeBrowse", 32930, 1530, 1531,
                                 "M_KC_LAYOUTTREEBROWSE", false, 0x10010),
        Row<LayoutAllWindowsCmd>("LayoutAllWindowsCmd", "LayoutAllWindows", 32993, 1532, 1533,
                                 "M_KC_LAYOUTALLWINDOWS", false, 0x51898),
        Row<LayoutBoardAndClockCmd>("LayoutBoardAndClockCmd", "LayoutBoardAndClock", 40249, 1534,
                                    1535, "M_KC_LAYOUTBOARDANDCLOCK", false, 0x10000),
        Row<LayoutMiniQuarnCmd>("LayoutMiniQuarnCmd", "LayoutMiniQuarn", 32999, 1536, 1537,
                                "M_KC_LAYOUTMINIPROGRAM", false, 0x10000),
        Row<SaveGameCmd>("SaveGameCmd", "SaveGame", 57603, 1267, 1268, "M_KC_SAVEGAME", true,
                         0x100),
        Row<SaveGameAsCmd>("SaveGameAsCmd", "SaveAs", 40049, 1684, 1685, "M_KC_SAVEGAMEAS", true,
                           0x100),
        Row<ReplaceGameCmd>("ReplaceGameCmd", "ReplaceGame", 32799, 1271, 1272, "M_KC_REPLACEGAME",
                            true, 0x8100),
        Row<SavePositionCmd>("SavePositionCmd", "SavePosition", 40234, 1472, 1473,
                             "M_KC_SAVEPOSITION", true, 0x8100),
        // The game as a document: no keyboard command of their own.
        Row<SaveGameRtfCmd>("SaveGameRtfCmd", "SaveGameRtf", 40562, 3644, 3645, "M_KC_NULL", true,
                            0x8100),
        Row<SaveGameHtmlCmd>("SaveGameHtmlCmd", "SaveGameHtml", 40563, 3646, 3647, "M_KC_NULL",
                             true, 0x8100),
        Row<ClassifyGameCmd>("ClassifyGameCmd", "ClassifyGame", 33079, 1480, 1481,
                             "M_KC_CLASSIFYGAME", false, kAll),
        Row<EditCopyGameCmd>("EditCopyGameCmd", "EditCopyGame", 32973, 1255, 1256,
                             "M_KC_EDITCOPYGAME", false, 0x8100),
        Row<EditPasteGameCmd>("EditPasteGameCmd", "EditPasteGame", 32974, 1257, 1258,
                              "M_KC_EDITPASTEGAME", false, 0x40),
        Row<EditCopyPositionCmd>("EditCopyPositionCmd", "EditCopyPosition", 33068, 1259, 1260,
                                 "M_KC_EDITCOPYPOSITION", false, 0x8100),
        Row<EditPastePositionCmd>("EditPastePositionCmd", "EditPastePosition", 33069, 1261, 1262,
                                  "M_KC_EDITPASTEPOSITION", false, 0x40),
        Row<PrintSingleDiagramCmd>("PrintSingleDiagramCmd", "PrintSingleDiagram", 32942, 1247, 1248,
                                   "M_KC_PRINTSINGLEDIAGRAM", true, 0x8100),
        Row<PrintSingleGameCmd>("PrintSingleGameCmd", "PrintSingleGame", 32809, 1249, 1250,
                                "M_KC_PRINTSINGLEGAME", true, 0x8100),
        Row<PrintSingleScoresheetCmd>("PrintSingleScoresheetCmd", "PrintSingleScoresheet", 40443,
                                      2914, 2915, "M_KC_PRINTSCORESHEET", true, 0x8100),
        Row<OpenDBWindowCmd>("OpenDBWindowCmd", "OpenDBWindow", 40260, 1617, 1618,
                             "M_KC_OPENDBWINDOW", false, 0x40),
        Row<FindPositionCmd>("FindPositionCmd", "FindPosition", 57636, 1621, 1622,
                             "M_KC_FINDPOSITION", true, kAll),
        Row<OpenBookCmd>("OpenBookCmd", "OpenBook", 32970, 1615, 1616, "M_KC_OPENBOOK", true, kAll),
        Row<NewBookCmd>("NewBookCmd", "NewBook", 32952, 1619, 1620, "M_KC_NEWBOOK", true, 0x200),
        Row<BookInstallCmd>("BookInstallCmd", "BookInstall", 32867, 1570, 1571, "M_KC_BOOKINSTALL",
                            true, 0x10),
        Row<BookImportGamesCmd>("BookImportGamesCmd", "BookImportGames", 32863, 1572, 1573,
                                "M_KC_BOOKIMPORTGAMES", true, 0x200),
        Row<BookImportBookCmd>("BookImportBookCmd", "BookImportBook", 32990, 1574, 1575,
                               "M_KC_BOOKIMPORTBOOK", true, 0x200),
        Row<OpenStreamingCmd>("OpenStreamingCmd", "Streaming", 40430, 2799, 2800,
                              "M_KC_OPENSTREAMING", false, kAll),
    };
    // Returned by reference to the one static table, so repeated calls neither copy nor rebuild
    // the rows.
    return rows;
}

// Joins the command fixture with the rows, so each row runs with a fresh frame, message manager
// and keyboard table.
class GameCommandTable : public GameCommandsTest,
                         public ::testing::WithParamInterface<CommandRow> {};

TEST_P(GameCommandTable, CarriesItsNumbersTextsKeyboardCommandAndMask) {
    const CommandRow& row = GetParam();
    const std::unique_ptr<GameCommand> command = row.make();
    EXPECT_EQ(command->GetName(), SString(row.name));
    EXPECT_EQ(command->GetCommandId(), row.number);
    // Shows that the number has an entry at all. Without it, a number missing from the catalog
    // could go unnoticed, since the label and the expected text would be missing alike.
    EXPECT_NE(GetMessageText(row.text), SString("NOTEXT")) << "text " << row.text;
    EXPECT_EQ(command->GetLabel(), GetUiMessageText(row.text));
    EXPECT_EQ(std::string(command->GetMenuText().GetStr()).find('~'), std::string::npos)
        << "a mnemonic shows as \"&\", never as a literal \"~\"";
    // Same reasoning for the tool tip: first that the text exists, then that the command returns
    // it.
    EXPECT_NE(GetMessageText(row.toolTip), SString("NOTEXT")) << "tool tip " << row.toolTip;
    EXPECT_EQ(command->GetToolTip(), GetMessageText(row.toolTip));
    // Goes from the command's key number to a name, so a wrong number shows up as the name of some
    // other command.
    EXPECT_EQ(KeyboardCommandTable::GetCommandName(command->GetKeyNumber()),
              SString(row.keyboardName));
    const std::string menuText = command->GetMenuText().GetStr();
    std::string label = command->GetLabel().GetStr();
    // Labels mark the mnemonic with '~' and menu texts with '&', so the label is converted before
    // the two are compared: "E~xit" would become "E&xit".
    std::replace(label.begin(), label.end(), '~', '&');
    // A command with dots shows them once: after the label, or the label's own when it has them.
    const bool labelHasDots = label.size() >= 3 && label.compare(label.size() - 3, 3, "...") == 0;
    // rfind with position 0 looks only at the start of the text, so a result of 0 means "begins
    // with". A label "Open" must give a text that begins with "Open...", and a label "Open..." one
    // that begins with just that. Only the beginning is compared because a shortcut may follow.
    if (row.ellipsis)
        EXPECT_EQ(menuText.rfind(labelHasDots ? label : label + "...", 0), 0u) << menuText;
    else
        EXPECT_NE(menuText.rfind(label + "...", 0), 0u) << menuText;
    // Catches dots added to a label that has its own, which the comparison of the beginning would
    // let through.
    EXPECT_EQ(menuText.find("......"), std::string::npos) << menuText;
    // Checked only for commands that have a key, as the tab separates the text from the key.
    if (command->HasShortcut())
        EXPECT_NE(menuText.find('\t'), std::string::npos) << "the key follows a tab";
    EXPECT_EQ(command->RequiredDisplayFlags(), row.requiredFlags);
}

// The registry's flags follow the masks under the unrestricted word, the play window's
// restricted word and the restricted kernel's word.
TEST_P(GameCommandTable, IsEnabledUnderEachFlagWordAsItsMaskSays) {
    const CommandRow& row = GetParam();
    GameCommandMgr registry;
    // This object is never enabled or run; it only supplies the type to look for in the registry.
    const std::unique_ptr<GameCommand> made = row.make();
    // The dereferenced object is bound to a reference first, so typeid gets a plain name. As the
    // class is polymorphic, the result is the concrete command class and not GameCommand.
    const GameCommand& madeCommand = *made;
    const std::type_info& type = typeid(madeCommand);
    for (const std::uint32_t word :
         {kAll, GameCommand::kPlayModeFlags, GameCommand::kRestrictedFlags, std::uint32_t(0)}) {
        // Sets the flag of the registry's commands anew for each word, so one registry serves for
        // all four and nothing is left over from the word before.
        registry.EnableForDisplayFlags(word);
        int found = 0;
        for (const auto& command : registry.GetCommands()) {
            const Command& entry = *command;
            // Compares the type and not number or name, because 0 stands for several commands and
            // some names occur twice.
            if (typeid(entry) == type) {
                ++found;
                // All the required bits must be in the word, not just one of them. Under word 0,
                // ViewFlipboardCmd with mask 0x0 gives 0 == 0 and is enabled, while MoveEndCmd
                // with 0x4 gives 0 against 0x4 and is not.
                EXPECT_EQ(command->IsEnabledFlag(), (word & row.requiredFlags) == row.requiredFlags)
                    << std::hex << "word 0x" << word;
            }
        }
        // Without this count a command missing from the registry would pass, since the check above
        // would never be reached.
        EXPECT_EQ(found, 1) << "the registry holds one of it";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGameCommand, GameCommandTable, ::testing::ValuesIn(CommandRows()),
                         [](const ::testing::TestParamInfo<CommandRow>& info) {
                             // Class names are valid C++ identifiers, and each occurs in one row,
                             // which is what GoogleTest asks of test names.
                             return std::string(info.param.className);
                         });

// Ties three counts together: the rows of the table, the registry's constant and the commands it
// really holds. Adding a command to only one of them makes this test fail.
TEST_F(GameCommandsTest, TheTableNamesEveryGameCommandOfTheRegistry) {
    EXPECT_EQ(CommandRows().size(), std::size_t(GameCommandMgr::kGameCommandCount));
    GameCommandMgr registry;
    EXPECT_EQ(registry.GetName(), SString("Play Game Window"));
    // A plain item registry supplies the number of inherited commands, so the test needs no fixed
    // figure for them and follows when they change.
    RZItemCommandMgr base;
    EXPECT_EQ(registry.GetCommands().size(),
              base.GetCommands().size() + GameCommandMgr::kGameCommandCount);
    // The application and item commands come first; the game commands follow.
    for (std::size_t i = 0; i < registry.GetCommands().size(); ++i)
        EXPECT_EQ(dynamic_cast<const GameCommand*>(&registry.GetCommands()[i]) != nullptr,
                  i >= base.GetCommands().size())
            << registry.GetCommands()[i].GetName().GetStr();
}

// A game frame's registry holds one command per number, so a menu item reaches the only
// command of its number, and the shortcut lists and the customisation name each command once:
// the engine management and the UCI engine setup, which every frame holds, are not appended
// again as game commands.
TEST_F(GameCommandsTest, TheRegistryHoldsOneCommandPerNumber) {
    GameCommandMgr registry;
    // Counts the commands by number. Those with 0 are left out, as GotoMoveCmd, NextNotaTabCmd and
    // others share it legitimately.
    std::map<std::uint32_t, int> numbers;
    for (const auto& command : registry.GetCommands())
        if (command->GetCommandId() != 0)
            ++numbers[command->GetCommandId()];
    // A count of 2 would mean that a menu item with this number could stand for either of two
    // commands.
    for (const auto& [number, count] : numbers)
        EXPECT_EQ(count, 1) << "number " << number;
    // The list is filled from the whole registry, inherited commands included, so a command
    // appended a second time would show as a second line.
    ShortcutList list;
    registry.FillShortcutList(list, false);
    // Each text has to be on exactly one line: 0 would mean that the command is missing, 2 that it
    // was added again. The plain texts are compared, as the lines of the list carry them in that
    // form.
    for (const SString& engineText : {GetPlainMessageText(1518), GetPlainMessageText(2193)})
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [&](const Shortcut& line) { return line.text == engineText; }),
                  1)
            << engineText.GetStr();
}

// Each item of the notation's two menus shows the game command that does its work: the text,
// the dots and the shortcut of the registry's command of its number (the variation colour and
// the diagram items, which the kernel runs under the menu's own numbers 626 and 627, those of
// the commands of their names).
TEST_F(GameCommandsTest, TheNotationMenusShowTheGameCommandsOfTheirItems) {
    GameCommandMgr registry;
    // Finds the registry's command behind a menu item, or null if there is none. The pointer
    // belongs to the registry and holds only while that exists.
    auto commandOf = [&](unsigned id) -> const Command* {
        // These two ids cannot be found by number: in the table AnnoVariationColor has 415 and
        // AnnoDiagram has 0. They are matched by name instead, and any other id by its number.
        const std::map<unsigned, const char*> renumbered{{626, "AnnoVariationColor"},
                                                         {627, "AnnoDiagram"}};
        for (const auto& command : registry.GetCommands())
            if (renumbered.count(id) != 0 ? command->GetName() == SString(renumbered.at(id))
                                          : command->GetCommandId() == id)
                return command.get();
        return nullptr;
    };
    // The ASSERT inside returns from the lambda only. After an unknown item the rest of that menu
    // is skipped, but the test goes on with its next statement.
    auto checkItems = [&](const plat::CMenu& menu, int expectedItems) {
        int items = 0;
        for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
            // Items with a submenu and items with id 0 stand for no command and are passed over
            // before counting. Submenus are not searched, so only the top level is compared.
            const unsigned id = static_cast<unsigned>(menu.GetMenuItemID(position));
            if (menu.GetSubMenu(position) != nullptr || id == 0)
                continue;
            ++items;
            // A command that is not found ends the check here, before its menu text would be read
            // through a null pointer.
            const Command* command = commandOf(id);
            ASSERT_NE(command, nullptr) << id;
            // The item is read by position, the command by id, so both must agree in text, dots
            // and shortcut to give equal strings.
            EXPECT_EQ(menu.GetMenuString(static_cast<plat::UINT>(position), plat::MF_BYPOSITION),
                      command->GetMenuText().GetStr())
                << id;
        }
        // Without the expected number an empty menu would pass, as there would be nothing to
        // compare.
        EXPECT_EQ(items, expectedItems);
    };
    // A shortcut the user gave shows in both.
    ShortcutKey key(0x2000 | 0x44, 0); // Ctrl and the key D
    // 40051 is the number of DeleteVariationCmd. The key is given before the menus are asked for,
    // so that their texts can include it.
    for (const auto& command : registry.GetCommands())
        if (command->GetCommandId() == 40051)
            command->SetShortcut(key);
    // The menus are fetched without being handed this registry, so a shortcut set on the
    // registry's command must reach them by way of what the two share.
    checkItems(ChangeNotaMenu(), 15);
    checkItems(NavigateNotaMenu(), 4);
    // The comparisons above would also hold if the key were missing on both sides. The tab in the
    // first item's text proves that the shortcut really arrived.
    EXPECT_NE(ChangeNotaMenu().GetMenuString(0, plat::MF_BYPOSITION).find('\t'), std::string::npos);
}

// Separates the two kinds of command in the registry: the word 0 turns off every game command that
// needs a bit, while the inherited commands must remain enabled.
TEST_F(GameCommandsTest, FlagWordsChangeGameCommandsOnly) {
    GameCommandMgr registry;
    // 0 is the strictest word, so a command wrongly treated by its mask would stand out here
    // first.
    registry.EnableForDisplayFlags(0);
    for (const auto& command : registry.GetCommands())
        if (!dynamic_cast<const GameCommand*>(command.get()))
            EXPECT_TRUE(command->IsEnabledFlag()) << command->GetName().GetStr();
}

// A command built on the stack is enabled by the window's flags: a command requiring no bits
// under every word, one with the default mask only under all bits.
TEST_F(GameCommandsTest, StackBuiltCommandsFollowTheWindowsFlags) {
    // The two are the extremes of the table: the first has mask 0x0, the second needs all the
    // flags.
    ViewFlipboardCmd flip;
    DesignBoardCmd design;
    for (const std::uint32_t word :
         {kAll, GameCommand::kPlayModeFlags, GameCommand::kRestrictedFlags, std::uint32_t(0)}) {
        // No registry takes part here. The commands exist before the word is set and are asked
        // afterwards, so IsEnabled must read the active window's flags at each call.
        Window().SetDisplayFlags(word);
        EXPECT_TRUE(flip.IsEnabled()) << std::hex << word;
        // The play window's word and the restricted one lack some bit, so under a mask of all
        // flags only kAll will do.
        EXPECT_EQ(design.IsEnabled(), word == kAll) << std::hex << word;
    }
}

// While the program is busy only the navigation commands of a play window in its restricted
// mode run; the move-number and replay commands, with the same mask, do not.
TEST_F(GameCommandsTest, NavigationRunsWhileBusyOnlyInThePlayWindowsRestrictedMode) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    // Ply 4 lies inside the game, so there is a move to take back and a move to go on to. At
    // either end some of the commands could be disabled for lack of moves.
    kernel.GotoMove(4);
    // Left unset, both queries would answer false, and a command could be off for that reason and
    // not because the program is busy.
    Window().answers["HasMoves"] = true;
    Window().answers["IsNotTrainingLocked"] = true;
    // Marks the program as busy. The game is loaded and the position set before this, so only the
    // commands under test meet the busy state.
    feedback->SetReady(false);
    // The third word, 0x404046, contains 0x4 and 0x40, the masks of the navigation commands and of
    // EditUndoMoveCmd. Their flags are satisfied, as they are under kAll, so it is the busy state
    // that keeps them off there.
    for (const std::uint32_t word : {GameCommand::kPlayModeFlags, kAll, std::uint32_t(0x404046)}) {
        Window().SetDisplayFlags(word);
        // The exception depends on the whole word being the play window's one, not on single bits:
        // kAll has all of them and still does not qualify.
        const bool playMode = word == GameCommand::kPlayModeFlags;
        EXPECT_EQ(MoveEndCmd().IsEnabled(), playMode) << std::hex << word;
        EXPECT_EQ(MoveBeginCmd().IsEnabled(), playMode) << std::hex << word;
        EXPECT_EQ(MoveBackCmd().IsEnabled(), playMode) << std::hex << word;
        EXPECT_EQ(MoveExecCmd().IsEnabled(), playMode) << std::hex << word;
        // Taking back a move counts as navigation here, although its mask is 0x40 and not the 0x4
        // of the four commands above.
        EXPECT_EQ(EditUndoMoveCmd().IsEnabled(), playMode) << std::hex << word;
        // Its mask is the same 0x4 as that of MoveEndCmd, so the mask cannot be what tells them
        // apart. The exception for the busy state belongs to the command itself.
        EXPECT_FALSE(GotoMoveCmd().IsEnabled()) << std::hex << word;
        EXPECT_FALSE(GameReplayCmd().IsEnabled()) << std::hex << word;
    }
    // The loop ended with 0x404046, under which nothing here may run, so the play window's word
    // has to be set again.
    Window().SetDisplayFlags(GameCommand::kPlayModeFlags);
    // The program is still busy at this point: the command must not only report itself enabled but
    // also do its work.
    EXPECT_TRUE(MoveEndCmd().Run());
    // The game was at ply 4, so a greater number shows that the position moved forward, and
    // CanForward then confirms that it reached the end.
    EXPECT_GT(kernel.GetCurrentPly(), 4);
    EXPECT_FALSE(kernel.CanForward()) << "at the end of the game";
    // Under kAll the replay command was refused while the program was busy. With the feedback
    // manager ready again the same word enables it, so the refusal came from the busy state.
    feedback->SetReady(true);
    Window().SetDisplayFlags(kAll);
    EXPECT_TRUE(GameReplayCmd().IsEnabled());
}

// Run while another kind of frame is active, a game command reports that it cannot run.
TEST_F(GameCommandsTest, AGameCommandInAnotherFrameReportsCannotExecute) {
    // Takes the place of the real message boxes and keeps them in a list, so the test can read the
    // report and nobody has to close a window.
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    // An ordinary frame, not a CGameFrameWnd, so a game command finds no game window in it.
    RZFrameWnd other(SString("Database"));
    // Takes over from the game frame that SetUp made active; that frame goes on existing in the
    // background.
    manager->FrameActivated(&other);
    // The game goes into the inactive frame. It gives MoveEndCmd something it could wrongly move,
    // which the check for ply 0 below would notice.
    LoadFischerGame();
    MoveEndCmd command;
    EXPECT_FALSE(command.Run());
    EXPECT_EQ(frame->GetKernel()->GetCurrentPly(), 0);
    // An ASSERT, because back() on an empty list is undefined behaviour and the next check depends
    // on it.
    ASSERT_FALSE(ui.boxes.empty());
    // The report must name the command by its text. It is searched for as a part of the message,
    // so anything may stand before or after it.
    EXPECT_NE(
        ui.boxes.back().text.find("Cannot execute: " + std::string(command.GetText().GetStr())),
        std::string::npos)
        << ui.boxes.back().text;
    // Run and IsEnabled agree: the command is off in the other frame, so a menu there can show it
    // as disabled.
    EXPECT_FALSE(command.IsEnabled());
    // Both the frame and the recording service are locals, so the manager and the platform must
    // let go of them before the test returns. TearDown takes care only of the fixture's own frame.
    manager->ForgetActiveFrame(&other);
    plat::SetUiService(previous);
}

} // namespace
