#pragma once
// Links to a place in a game list: a game number and the text shown. The external kind names
// another database by a path relative to the folder of the owner's database.
#include "app/editor/hyperlink.h"

#include <cstdint>

class MinGameListLink : public AHyperLink {
public:
    // The game number.
    std::int32_t GetGameNumber() const { return gameNumber; }
    // The text shown.
    SString GetText() const override { return text; }
    // A number of 0 or less, or (with a known count, count >= 0) one above the database's
    // game count, becomes 1.
    virtual void ClampGameNumber(int gameCount);
    // The game number, then the text.
    void Store(CBuffer& writer) const override;

protected:
    // Reads the game number and the text.
    MinGameListLink(int type, CBuffer& reader);

    std::int32_t gameNumber = 0;
    SString text;
};

// A game of the owner's database in its game list (type 11).
class GameListLink : public MinGameListLink {
public:
    explicit GameListLink(CBuffer& reader);
};

// A game of another database (type 28): game number, text, relative database path.
class ExternGameListLink : public MinGameListLink {
public:
    explicit ExternGameListLink(CBuffer& reader);
    // The stored path of the database, relative to the owner database's folder.
    const SString& GetRelativePath() const { return relativePath; }
    // The game is one of the other database, whose count the owner's does not tell: only a
    // number of 0 or less becomes 1 here; the list that opens the other database checks the
    // rest.
    void ClampGameNumber(int ownerGameCount) override;
    // The game number, the text, then the relative path.
    void Store(CBuffer& writer) const override;

private:
    SString relativePath;
};
