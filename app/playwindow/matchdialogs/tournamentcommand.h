#pragma once
// The play window's engine tournament commands: a tournament file chosen (a new one or an
// existing one), the tournament dialog on it, and on Start/Continue the tournament's games
// played on the window's board into the tournament database "EngTourn.rzh"; and the next
// engine games of the last tournament without its dialog.
// Both run on a runner (not owned) that the caller made on the window's kernel; it keeps the
// tournament afterwards, for the human's games.
class DirEntry;
class EngineGameRunner;
class PlayGameWin;

// Chooses the tournament file (save-style for a new one), starting at the last one, which
// becomes the chosen one; runs the dialog and, when asked to, the tournament. The dialog's
// answer: 0 nothing played (cancelled), 1 the tournament ran, 2 the human's next game is asked
// for (nothing played).
int RunEngineTournamentCommand(PlayGameWin& window, bool newTournament, DirEntry& lastTournament,
                               EngineGameRunner& runner);
// Plays the next engine games of the last tournament; false when it has none to play.
bool NextEngineGameCommand(PlayGameWin& window, const DirEntry& lastTournament,
                           EngineGameRunner& runner);
