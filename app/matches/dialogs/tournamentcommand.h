#pragma once
// The play window's engine tournament commands: a tournament file chosen (a new one or an
// existing one), the tournament dialog on it, and on Start/Continue the tournament's games
// played on the window's board into the tournament database "EngTourn.rzh".
class PlayGameWin;

// Chooses the tournament file (save-style for a new one) in the program's "CompBase" folder,
// runs the dialog and, when asked to, the tournament; false when nothing was played.
bool RunEngineTournamentCommand(PlayGameWin& window, bool newTournament);
