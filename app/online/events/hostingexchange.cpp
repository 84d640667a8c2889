// The hosting assistant's exchange with an outside pairing program: the director chooses a
// players file or a round's pairings file; reading hands its text to the tournament, writing
// stores the tournament's text. The folders last used stay in the chess settings.
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The settings entry of the folder last used for the exchange file.
DirEntry* LastExchangePath(HostingAssistant::ExchangeFile file, bool save) {
    ChessParams* settings = GetChessSettings();
    if (!settings)
        return nullptr;
    if (file == HostingAssistant::ExchangeFile::Players)
        return save ? &settings->LastExportPlayers : &settings->LastImportPlayers;
    return save ? &settings->LastExportPairings : &settings->LastImportPairings;
}

bool ReadExchangeText(const SString& path, SString& text) {
    std::ifstream in(path.GetStr(), std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text = SString(bytes.c_str());
    return true;
}

bool WriteExchangeText(const SString& path, const SString& text) {
    std::ofstream out(path.GetStr(), std::ios::binary | std::ios::trunc);
    out << text.GetStr();
    out.close();
    return static_cast<bool>(out);
}

// The chosen path of the exchange file, remembered for next time; empty when cancelled or
// when the tournament is not paired outside.
SString ChooseExchangePath(const HostingAssistant::Dialogs& dialogs,
                           const ServerTournament* tournament, HostingAssistant::ExchangeFile file,
                           bool save) {
    if (!tournament || tournament->kind != KindOutside || !dialogs.chooseExchangeFile)
        return SString();
    DirEntry* last = LastExchangePath(file, save);
    const SString path = dialogs.chooseExchangeFile(file, save, last ? *last : DirEntry());
    if (path.Len() > 0 && last)
        *last = DirEntry(path);
    return path;
}

} // namespace

bool HostingAssistant::ImportPairings() {
    ServerTournament* tournament = GetTournament();
    const SString path = ChooseExchangePath(dialogs, tournament, ExchangeFile::Pairings, false);
    SString text;
    if (path.Len() == 0 || !ReadExchangeText(path, text))
        return false;
    tournament->SetOutsideRound(text, tournament->currentRound);
    tournament->StartSaveTimer();
    return true;
}

bool HostingAssistant::ExportPairings() {
    ServerTournament* tournament = GetTournament();
    const SString path = ChooseExchangePath(dialogs, tournament, ExchangeFile::Pairings, true);
    if (path.Len() == 0)
        return false;
    if (WriteExchangeText(path, tournament->GetOutsideRoundText(tournament->currentRound)))
        return true;
    if (dialogs.showError)
        dialogs.showError(SString("Cannot write ") + path);
    return false;
}

bool HostingAssistant::ImportPlayers() {
    ServerTournament* tournament = GetTournament();
    const SString path = ChooseExchangePath(dialogs, tournament, ExchangeFile::Players, false);
    SString text;
    if (path.Len() == 0 || !ReadExchangeText(path, text))
        return false;
    tournament->SetOutsidePlayers(text);
    tournament->StartSaveTimer();
    return true;
}

bool HostingAssistant::ExportPlayers() {
    ServerTournament* tournament = GetTournament();
    const SString path = ChooseExchangePath(dialogs, tournament, ExchangeFile::Players, true);
    if (path.Len() == 0)
        return false;
    if (WriteExchangeText(path, tournament->GetOutsidePlayerText()))
        return true;
    if (dialogs.showError)
        dialogs.showError(SString("Cannot write ") + path);
    return false;
}
