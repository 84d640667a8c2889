#include "app/settings/tournamentparams.h"

void TournamentParams::Load(const DirEntry&) {
    Trace("load", GetName());
}

void TournamentParams::Save(const DirEntry&) {
    Trace("save", GetName());
}

void TournamentParams::SetDefaults() {
    Trace("reset", GetName());
    *this = TournamentParams();
}

DirEntry TournamentParams::DefaultPgnFile(const DirEntry& userDataFolder) {
    DirEntry file(userDataFolder);
    file += DirEntry(SString("Textfile/Publish.pgn"));
    return file;
}
