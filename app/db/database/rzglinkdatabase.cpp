#include "app/db/database/rzglinkdatabase.h"

#include "app/db/database/rzgdatabase.h"
#include "app/editor/rzbasetextitem.h"

int RzgLinkDatabase::FindByHeader(GameHeader& header, bool strict) {
    return database.FindByHeader(&header, 1, strict, 0);
}

int RzgLinkDatabase::FindText(const SString& title, RZTournament& tournament) {
    return database.FindTournamentText(title, &tournament);
}

std::unique_ptr<RZBaseTextItem> RzgLinkDatabase::LoadText(int n) {
    return std::unique_ptr<RZBaseTextItem>(database.LoadTextItem(n));
}

int RzgLinkDatabase::GetGameCount() {
    return database.GetGameCount();
}

DirEntry RzgLinkDatabase::GetMediaFilePath(const SString& name, int type) {
    DirEntry path;
    ::GetMediaFilePath(&database, &path, name, type);
    return path;
}

bool RzgLinkDatabase::CopyMediaFileFrom(TextLinkDatabase& source, const SString& name,
                                        SString& newName, int type) {
    auto* native = dynamic_cast<RzgLinkDatabase*>(&source);
    if (native == nullptr) {
        newName = SString();
        return false;
    }
    return database.CopyMediaFileFrom(&native->GetDatabase(), name, &newName, type);
}
