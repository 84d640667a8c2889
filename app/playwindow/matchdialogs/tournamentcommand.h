#pragma once
// The play window's engine tournament commands: a tournament file chosen (a new one or an
// existing one), the tournament dialog on it, and on Start/Continue the tournament's games
// played on the window's board into the tournament database "EngTourn.rzh"; and the next
// engine games of the last tournament without its dialog.
class DirEntry;
class PlayGameWin;

// Chooses the tournament file (save-style for a new one), starting at the last one, which
// becomes the chosen one; runs the dialog and, when asked to, the tournament. False when
// nothing was played.
bool RunEngineTournamentCommand(PlayGameWin& window, bool newTournament, DirEntry& lastTournament);
// Plays the next engine games of the last tournament; false when it has none to play.
bool NextEngineGameCommand(PlayGameWin& window, const DirEntry& lastTournament);
