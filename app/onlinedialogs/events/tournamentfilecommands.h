#pragma once
// The lobby's New Tournament and Open Tournament in their least form: the tournament file
// chooser picks the file (kept as the last tournament file), and the set-up wizard edits the
// tournament, which is stored in that file when the user finishes it. The tournament manager
// window and the game starts come later; the caller keeps the tournament.
#include "app/online/events/servertournament.h"
#include "framework/base/direntry.h"

#include <memory>

namespace plat {
class CWnd;
}

// The chooser saves a name ("spring" becomes "spring.online-tourn"); a new tournament of the
// organiser runs the wizard and, finished, is saved there. Null when either is cancelled.
std::unique_ptr<ServerTournament> NewServerTournament(const SString& organiser, EventLobby* lobby,
                                                      DirEntry& lastTournament,
                                                      plat::CWnd* parent = nullptr);
// The chooser opens a tournament file; the tournament loads from it and the wizard shows it
// again, saving what the user finishes. Null when cancelled or when the file does not load.
std::unique_ptr<ServerTournament> OpenServerTournament(const SString& organiser, EventLobby* lobby,
                                                       DirEntry& lastTournament,
                                                       plat::CWnd* parent = nullptr);
