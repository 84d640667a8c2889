#pragma once
// The position search booster file: one fixed-size position signature per game, tested against
// a query so that a position search replays only games that may contain a wanted position.
#include "app/db/files/fileio.h"
#include "app/db/search/positionsignature.h"

#include <array>
#include <cstdint>
#include <memory>

class GameSearchMask;
struct ManoeuvreCriterion;
struct MaterialCriterion;
struct PositionPattern;
class RZGame;
class SortedLONGArr;

// A query block in the version-1 form: the fields of a version-1 record unpacked to full sets.
struct CgiQueryBlock1 {
    std::uint32_t pawnLocks = 0;
    std::uint8_t pawnCounts = 0;
    std::uint8_t fewerMarks = 0;
    std::uint8_t noneMarks = 0;
    std::array<std::uint8_t, 4> kingBytes{}; // ranks white, ranks black, files white, files black
    std::uint64_t whitePawns = 0;
    std::uint64_t blackPawns = 0;
    std::uint64_t whiteQueenRook = 0;
    std::uint64_t blackQueenRook = 0;
    std::uint64_t whiteBishopKnight = 0;
    std::uint64_t blackBishopKnight = 0;
};

// The six switches of a booster query.
struct CgiSwitches {
    bool material = false;        // material part on
    bool pattern = false;         // pattern part on
    bool anyOf = false;           // any-of part on
    bool manoeuvre = false;       // manoeuvre part on
    bool coloursReversed = false; // colours reversed too
    bool mirrored = false;        // mirrored too
};

// A saved query for one position key: switches, form and the eight blocks of the file's form
// (must as given, reversed, mirrored, both; then the same four of the any-of query).
struct QuerySnapshot {
    CgiSwitches switches;
    std::int32_t formFlag = 0; // 1 version-2 blocks, 0 version-1 blocks
    std::array<CgiQueryBlock1, 8> blocks1{};
    std::array<PositionSignature, 8> blocks2{};
};

class FileCgi : public FileIO {
public:
    // Size of the stored header fields (count, version, record size).
    static constexpr std::int32_t kHeaderFields = 8;

    // Opens (or with create makes) the booster "rzb" (native) or "cgi" beside the database.
    FileCgi(const SString& databasePath, const SString& extension, bool create,
            std::int32_t newVersion);
    // Writes a dirty header back, then closes.
    ~FileCgi() override;

    // 0 usable; 1 not opened (or not made); 11 bad version or size; 13 header read failed.
    std::int32_t GetErrorState() const { return errorState; }
    // Records including record 0.
    std::uint32_t GetRecordCount() const { return count; }
    // Record version 0 to 3.
    std::int32_t GetVersion() const { return version; }
    // Bytes per record.
    std::int32_t GetRecordSize() const { return recordSize; }

    // Reads and checks the header of an existing file or writes that of a new one.
    void OpenOrCreate(std::int32_t newVersion);
    // Reads the header; EC_OK, EC_CANNOT_OPEN (bad version or size, or a count the file does not
    // hold) or EC_READ_FAILED.
    std::int32_t ReadHeader();
    // Writes the header; EC_OK or EC_WRITE_FAILED.
    std::int32_t WriteHeader();
    // Writes the game's signature as record target (0: appended), filling any gap with blank
    // records; EC_OK, EC_BAD_PROLOG (unusable file) or EC_WRITE_FAILED.
    std::int32_t AddGame(const RZGame& game, std::uint32_t target);
    // Prepares a search: makes the query of the mask's material, position and manoeuvre parts
    // the current one. Always 0.
    std::int32_t PrepareSearch(const GameSearchMask& mask);
    // Prepares the search, then collects the games that may match: the listed numbers below the
    // count in list order, or all games 1 to count - 1. Null when the query passes more than
    // two thirds of a whole database (the caller then searches every game). Stops when the
    // user cancels; cancelled tells whether that happened. The caller owns the list.
    std::unique_ptr<SortedLONGArr> FindCandidates(const GameSearchMask& mask,
                                                  const SortedLONGArr* list, bool& cancelled);
    // True when the game may match the current query (always for an unusable file, a game
    // without record, versions 0 and 3, and a record that cannot be read).
    bool TestGame(std::uint32_t gameNumber);
    // Copies the stored record of the game into the buffer (record-size bytes); EC_OK or
    // EC_READ_FAILED.
    std::int32_t ReadRawRecord(std::uint32_t gameNumber, std::uint8_t* buffer);
    // Writes records one after the other from the first number; EC_OK or EC_WRITE_FAILED.
    std::int32_t WriteRawRecords(std::uint32_t first, std::uint32_t number,
                                 const std::uint8_t* buffer);
    // A new snapshot of the file's form, or null without memory.
    std::unique_ptr<QuerySnapshot> NewQuerySnapshot() const;
    // Copies the current query into the snapshot and the material settings into material.
    void SaveQuery(QuerySnapshot& snapshot, std::uint32_t& material) const;
    // Makes the snapshot and the material settings the current query.
    void RestoreQuery(const QuerySnapshot& snapshot, std::uint32_t material);

private:
    void AddMaterialQuery(const MaterialCriterion& material, PositionSignature& must);
    void AddPatternQuery(const PositionPattern& pattern, PositionSignature& must,
                         PositionSignature& anyOf);
    void AddManoeuvreQuery(const ManoeuvreCriterion& manoeuvre, PositionSignature& must,
                           PositionSignature& anyOf);
    std::int32_t WriteRecordAt(std::uint32_t n, const PositionSignature& signature);
    bool MaterialTest(std::uint8_t rp, std::uint8_t rf, std::uint8_t rn, std::uint8_t qp,
                      std::uint8_t qf, std::uint8_t qn) const;
    bool TestVersion1(const std::uint8_t* record) const;
    bool TestVersion2(const std::uint8_t* record) const;

    std::int16_t errorState = 1;
    bool native = false;
    std::uint32_t count = 1;
    std::int32_t version = 0;
    std::int32_t recordSize = 0;
    bool dirty = false;
    CgiSwitches switches;
    std::uint8_t eitherColour = 1;
    std::uint8_t differenceMode = 0;
    std::uint8_t totalCountMode = 0;
    std::uint8_t largestTotalCount = 32;
    std::array<CgiQueryBlock1, 8> query1{};
    std::array<PositionSignature, 8> query2{};
};

// The search booster of a database is its booster file.
using SearchBooster = FileCgi;
