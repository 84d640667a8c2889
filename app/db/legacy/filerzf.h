#pragma once
// The game file of the older single-file database format ("rzf"; "rxf" for a temporary
// database): one record a game, found through the offset index ("rzi"/"rxi") beside it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/db/files/fileio.h"
#include "app/db/legacy/filegame.h"
#include "app/db/legacy/rzfrecord.h"

class FileRzi;
class GameBody;
class MoveLine;
class Position;

class FileRzf : public FileIO, public FileGame {
public:
    // Read window and its backward step.
    static constexpr std::int32_t kCacheSize = 10240;
    static constexpr std::uint32_t kBackStep = 9216;
    // Room of the move and the comment data buffers.
    static constexpr int kDataBufferSize = 0xFFF8;
    // No further comment entry is added once the comment data holds this many bytes.
    static constexpr int kCommentEntryLimit = 0xFFF3;

    // Opens the game file of the path with the extension (creating it when asked); the index
    // (extension lower-cased, third letter "i") is opened, with the same create flag, only when
    // the game file opened or was created.
    FileRzf(const SString& path, const SString& extension, bool create);
    // Deletes the index; the game file closes as a FileIO.
    ~FileRzf() override;

    // Reads the head (and, unless headOnly, the texts and the set-up bytes) of record n into
    // the record without making a game of it; 0, 1 no offset or refused head, 13 read failure.
    int ReadRecordHead(int n, RzfRecord& target, bool headOnly);
    // Writes the head (and, unless headOnly, the texts) of the record at the offset of entry
    // n; 0, 1 no offset or texts whose length differs from the stored lengths, 12 write failure.
    int WriteRecordHead(int n, const RzfRecord& source, bool headOnly);

    int ReadShortHeader(int n, RZGame& game, bool headOnly) override;
    int ReadHeader(int n, GameHeader& header, bool headOnly) override;
    int WriteShortHeader(int n, RZGame& game, bool headOnly) override;
    int WriteHeaderAt(int n, GameHeader& header, bool headOnly) override;
    int ReadGame(int n, RZGame& game, bool withMoveTexts) override;
    int WriteGameAt(int n, RZGame& game) override;
    int ReadGamePart(int n, RZGame& game, int plyLimit, bool withMoveTexts) override;
    int GetError() override;
    int ReadGameWithSource(GameReplayBuffer& target, RZGame& game, int n) override;
    std::int64_t GetGameOffset(int n) override;
    int SetGameOffset(int n, std::int64_t offset) override;
    FileRzi* GetIndexFile() override { return indexFile.get(); }
    int WriteGame() override { return lastRecordLength; }
    FileRzf* AsRzfFile() override { return this; }

    // The index extension of a game file extension: lower case, third letter "i".
    static SString IndexExtension(const SString& extension);

    std::unique_ptr<FileRzi> indexFile; // the offset index, or null
    int lastRecordLength = 0;           // bytes written by the last WriteGameAt
    bool newerCharacterForm = false;    // the texts of the record read last use the newer form
    RzfRecord record;                   // the record in hand

private:
    struct Reading;
    int ReadRecord(int n, bool headOnly, std::int64_t& offset);
    void ToHeader(GameHeader& header, bool roundFromBlack) const;
    void FromHeader(const GameHeader& header);
    int ReadBody(RZGame& game, std::int64_t offset, int plyLimit, bool mainLineOnly,
                 GameReplayBuffer* target);
    bool ApplySetup(GameBody& body) const;
    void StoreSetup(const GameBody& body);
    int WriteTexts(std::int64_t offset, const std::string& names, const std::string& eventText);

    std::vector<std::uint8_t> moveData;
    std::vector<std::uint8_t> commentData;
};
