#pragma once
// A native database as the links of its text items see it.
#include "app/editor/textlinkdatabase.h"

#include <memory>

class RzgDatabase;

class RzgLinkDatabase : public TextLinkDatabase {
public:
    // Borrows the database for the lifetime of this object.
    explicit RzgLinkDatabase(RzgDatabase& database) : database(database) {}

    // The database's main file.
    SString GetMainFilePath() const override;
    // The database object, as replacement events name it.
    const void* GetIdentifier() const override;
    // The database's number of games.
    int GetGameCount() override;
    // The database's first match (strict: exact only) by players, tournament and round.
    int FindByHeader(GameHeader& header, bool strict) override;
    // The tournament's text with the title: exact, else containing it; 0 or less when none.
    int FindText(const SString& title, RZTournament& tournament) override;
    // The index of the tournament in the database's tournament library, or -1.
    int FindTournament(const RZTournament& tournament) override;
    // The tournament of the library index; false when there is none (or no library).
    bool LoadTournament(int index, RZTournament& tournament) override;
    // The database's text item n, or null.
    std::unique_ptr<RZBaseTextItem> LoadText(int n) override;
    // The header of the database's item n; false when it has none.
    bool LoadItemHeader(int n, GameHeader& header) override;
    // The numbers of the database's text items.
    std::vector<int> GetTextNumbers() override;
    // The file in the media folder of the type, named by the plain form of the stored name.
    DirEntry GetMediaFilePath(const SString& name, int type) override;
    // Copies the source's media file under the next media name of this database.
    bool CopyMediaFileFrom(TextLinkDatabase& source, const SString& name, SString& newName,
                           int type) override;

    // The database.
    RzgDatabase& GetDatabase() { return database; }

private:
    RzgDatabase& database;
};
