#pragma once
// The play window's engine match command: the match file "CompComp.rzmatch" in the program's
// "CompBase" folder, the match dialog, the games played on the window's board into the match
// database "EngMatch.rzh" beside it, and the result table.
class EngineGameRunner;
class PlayGameWin;
class PlayQuarnGameKernel;

// Runs an engine match in the play window on the runner (not owned, made on the window's
// kernel by the caller, which may let the user adjudicate its games and show its table while
// they run); false when nothing was played (no kernel, the dialog cancelled or an engine that
// did not load).
bool RunEngineMatchCommand(PlayGameWin& window, EngineGameRunner& runner);

// The product kernel's evaluation feed follows the runner's games: its history display shows
// the evaluations of both engines.
void FeedEvaluationsOf(EngineGameRunner& runner, PlayQuarnGameKernel& kernel);
