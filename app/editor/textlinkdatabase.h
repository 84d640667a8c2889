#pragma once
// What the links of a stored text need of the native database that holds the text: finding
// games by header and texts by title, loading a text item or an item's header, the numbers of
// its texts, and the database's media files.
#include "app/chess/gameheader.h"
#include "app/chess/rztournament.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <memory>
#include <vector>

class RZBaseTextItem;

class TextLinkDatabase {
public:
    TextLinkDatabase() = default;
    TextLinkDatabase(const TextLinkDatabase&) = delete;
    TextLinkDatabase& operator=(const TextLinkDatabase&) = delete;
    virtual ~TextLinkDatabase() = default;

    // The full path of the database's main file; empty when it has none.
    virtual SString GetMainFilePath() const { return SString(); }
    // The database object the links point into, as the program names it when it replaces
    // the object.
    virtual const void* GetIdentifier() const { return this; }
    // The number of games in the database.
    virtual int GetGameCount() = 0;
    // The number of a game whose players, tournament, round and sub-round equal the
    // header's; unless strict, else the best-scoring candidate; 0 when no game qualifies.
    virtual int FindByHeader(GameHeader& header, bool strict) = 0;
    // The number of the text with the title in the tournament; 0 or less when none.
    virtual int FindText(const SString& title, RZTournament& tournament) = 0;
    // The index of the tournament (title, place and year) in the database's tournament
    // library; -1 when it holds none.
    virtual int FindTournament(const RZTournament& /*tournament*/) { return -1; }
    // Fills the tournament of the index of the tournament library; false when there is none.
    virtual bool LoadTournament(int /*index*/, RZTournament& /*tournament*/) { return false; }
    // The text item of number n (the caller owns it), or null.
    virtual std::unique_ptr<RZBaseTextItem> LoadText(int n) = 0;
    // The header of item n (a game's or a text's); false when there is none to read.
    virtual bool LoadItemHeader(int /*n*/, GameHeader& /*header*/) { return false; }
    // The numbers of the database's text items, in order.
    virtual std::vector<int> GetTextNumbers() { return {}; }
    // The full path of a media file of the database by its stored name and media type; not
    // valid when the name is unusable.
    virtual DirEntry GetMediaFilePath(const SString& name, int type) = 0;
    // Copies the source database's media file of the name and type into this database;
    // newName receives the name the copy got. False, with an empty name, when the source file
    // is missing or the copy fails.
    virtual bool CopyMediaFileFrom(TextLinkDatabase& source, const SString& name, SString& newName,
                                   int type) = 0;
};
