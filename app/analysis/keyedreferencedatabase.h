#pragma once
// A game database as the source of reference games: its openings key is the position index
// (the position file names the key entry of every known position, the key file lists the games
// of each entry and its sub-entries), and its games are loaded from the database itself.
#include "app/analysis/referencegamefinder.h"

class Database;
class RZFileDatabase;

class KeyedReferenceDatabase : public ReferenceDatabase {
public:
    // The database (not owned; it stays open while this object lives). Its openings key is
    // loaded when it is not yet.
    explicit KeyedReferenceDatabase(Database& database);

    // A loaded openings key with its position file and at least one classified entry.
    bool HasPositionIndex() override;
    // A hit is a node of the position file holding the board with this side to move; a node
    // without a key entry is a partial match.
    bool LookUpPosition(const std::uint8_t* packedBoard, int side, std::int32_t& key,
                        bool& partial) override;
    // The games of the entry and of every entry below it.
    int CountGames(std::int32_t key) override;
    bool ReadGameNumbers(std::int32_t key, int most, std::vector<std::int32_t>& out) override;
    // The whole game for 0 plies, else its main line up to that many plies.
    bool LoadGame(std::int32_t number, int maxPlies, RZGame& game) override;

private:
    Database& database_;
    RZFileDatabase* files_ = nullptr;
};
