#pragma once
// The database window's analyses of selected games: the full analysis, the blunder check and
// the engine comparison run in the window of a play frame. The settings are asked once (in
// their dialogs' database form); then each game is opened in the play frame, analysed with the
// window's main engine (the comparison loads its listed engines into that handle) and stored
// back into its database: in place of the original when the tool's "Replace" setting is on,
// else appended. The run stops at the first game that cannot be opened, analysed or stored.
#include "app/shell/frames/quarndblistfuncs.h"

#include <cstdint>

class CGameFrameWnd;
class Database;
class SortedLONGArr;

// The play window's display-flag words around a database analysis: no command of the window
// may run while it goes on; afterwards every command is back.
inline constexpr std::uint32_t kDatabaseAnalysisNoCommands = 0;
inline constexpr std::uint32_t kDatabaseAnalysisAllCommands = 0xFFFFFFFFu;

// Runs the analysis of the kind over the games in the play frame; false when the settings
// were cancelled, the window has no engine to analyse with, or a game failed.
bool AnalyseDatabaseGames(ProductAnalysisHooks::PlayAnalysis kind, CGameFrameWnd& playFrame,
                          Database& database, const SortedLONGArr& games);

// Lets the database window run its analyses through AnalyseDatabaseGames, and its
// engine-assistance analysis and append of games (InstallDatabaseCheatingAnalysis).
void InstallDatabaseGameAnalyses();
