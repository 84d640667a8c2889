/*
 * Turns start-up data, commands and search requests into nested buffer blocks and rebuilds them
 * from such blocks. Writers and readers mirror each other: a field's place in the value lists is
 * its place on the wire, so a change on one side must be made on the other. Block readers first
 * reset their object, then check what the buffer holds, and leave the block on failure too.
 * Composite records hand the same buffer to their parts, which open their own blocks inside the
 * parent's. A batch gets its record count patched in at the end.
 */
#include "app/engines/enginerecords.h"

#include "app/core/data/databuffer.h"

namespace ChessEngine64 {

namespace {

// Enters a coded record's block and reads its code; on another code the block is left.
bool EnterRecordBlock(DataBuffer& buffer, std::int32_t code) {
    // After true the caller is inside the block and has to leave it. After false the block is
    // already left, which is why the readers return at once without a LeaveBlock of their own.
    buffer.EnterBlock();
    if (buffer.ReadInt() == code)
        return true;
    buffer.LeaveBlock();
    return false;
}

// Reads n int32 values, answering false when fewer bytes are left.
bool ReadRecordInts(DataBuffer& buffer, std::initializer_list<std::int32_t*> targets) {
    // One check covers the whole group, so eleven targets need 44 bytes. The targets are assigned
    // even when the check fails; callers must go by the answer, not by the values.
    bool ok = buffer.Available() >= static_cast<std::int32_t>(4 * targets.size());
    for (std::int32_t* target : targets)
        *target = buffer.ReadInt();
    return ok;
}

void WriteRecordInts(DataBuffer& buffer, std::initializer_list<std::int32_t> values) {
    for (std::int32_t value : values)
        buffer.WriteInt(value);
}

} // namespace

void InitGUI::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    WriteRecordInts(buffer, {kCode, reserved, keyWord1, keyWord2});
    // These zeros hold the place of the reserved bytes; the reader takes them into a scratch array
    // and drops them.
    const std::uint8_t zeros[16] = {};
    buffer.Write(zeros, sizeof zeros);
    buffer.WriteString(libraryPath);
    buffer.WriteString(programFolder);
    buffer.BeginBlock();
    buffer.WriteInt(static_cast<std::int32_t>(postCallback));
    buffer.WriteInt(contextWord);
    buffer.EndBlock();
    buffer.EndBlock();
}

bool InitGUI::Read(DataBuffer& buffer) {
    *this = InitGUI();
    if (!EnterRecordBlock(buffer, kCode))
        return false;
    std::uint8_t skipped[16];
    // The chain stops at the first failure, so the fields after it keep their defaults and the
    // inner callback block is not entered.
    bool ok = ReadRecordInts(buffer, {&reserved, &keyWord1, &keyWord2}) &&
              buffer.Read(skipped, sizeof skipped) == sizeof skipped &&
              buffer.ReadString(libraryPath, kInitTextLimit) &&
              buffer.ReadString(programFolder, kInitTextLimit);
    if (ok) {
        buffer.EnterBlock();
        std::int32_t address = 0;
        ok = ReadRecordInts(buffer, {&address, &contextWord});
        postCallback = static_cast<std::uint32_t>(address);
        buffer.LeaveBlock();
    }
    // Reached on failure as well, so that each entered block is left again and the caller can go
    // on with the enclosing block.
    buffer.LeaveBlock();
    return ok;
}

void InitEng::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    WriteRecordInts(buffer, {kCode, flags});
    // The mode fills the upper 32 bits and the size the lower: mode 1 with 65536 KB gives
    // 0x0000000100010000. The casts to uint32 matter, because a negative size would otherwise be
    // sign-extended over the mode.
    const auto hash = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(hashMode)) << 32) |
                      static_cast<std::uint32_t>(hashKB);
    buffer.WriteInt64(static_cast<std::int64_t>(hash));
    buffer.WriteString(enginesFolder);
    buffer.WriteString(enginesFolder2);
    buffer.EndBlock();
}

bool InitEng::Read(DataBuffer& buffer) {
    *this = InitEng();
    if (!EnterRecordBlock(buffer, kCode))
        return false;
    // Twelve bytes are the flags word (4) and the packed hash (8). The result is kept in ok and
    // decides further down whether the strings are read.
    bool ok = buffer.Available() >= 12;
    flags = buffer.ReadInt();
    const auto hash = static_cast<std::uint64_t>(buffer.ReadInt64());
    hashKB = static_cast<std::int32_t>(hash & 0xffffffffu);
    hashMode = static_cast<std::int32_t>(hash >> 32);
    ok = ok && buffer.ReadString(enginesFolder, kInitTextLimit) &&
         buffer.ReadString(enginesFolder2, kInitTextLimit);
    buffer.LeaveBlock();
    return ok;
}

void InitTB::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    WriteRecordInts(buffer, {kCode, flags});
    buffer.WriteInt64(cacheKB);
    buffer.WriteString(folder);
    buffer.WriteString(folder2);
    buffer.EndBlock();
}

bool InitTB::Read(DataBuffer& buffer) {
    *this = InitTB();
    if (!EnterRecordBlock(buffer, kCode))
        return false;
    // As in InitEng, 4 bytes of flags and 8 bytes of cache size must be there. The folder texts
    // have the smaller limit here.
    bool ok = buffer.Available() >= 12;
    flags = buffer.ReadInt();
    cacheKB = buffer.ReadInt64();
    ok = ok && buffer.ReadString(folder, kInitTbTextLimit) &&
         buffer.ReadString(folder2, kInitTbTextLimit);
    buffer.LeaveBlock();
    return ok;
}

void InitLoad::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    WriteRecordInts(buffer, {kCode, languageId});
    buffer.EndBlock();
}

bool InitLoad::Read(DataBuffer& buffer) {
    *this = InitLoad();
    if (!EnterRecordBlock(buffer, kCode))
        return false;
    const bool ok = ReadRecordInts(buffer, {&languageId});
    buffer.LeaveBlock();
    return ok;
}

// Subclasses supply the payload through WritePayload and leave the framing to this method. A
// payload made of records puts their blocks inside this one.
void EngineCommand::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(code);
    WritePayload(buffer);
    buffer.EndBlock();
}

// The expected code is the object's own, so the caller must create the right command class before
// reading. SetDefaults runs first, which clears values left from an earlier read even when the
// code does not match.
bool EngineCommand::Read(DataBuffer& buffer) {
    SetDefaults();
    if (!EnterRecordBlock(buffer, code))
        return false;
    const bool ok = ReadPayload(buffer);
    buffer.LeaveBlock();
    return ok;
}

void EngineInit::WritePayload(DataBuffer& buffer) const {
    gui.Write(buffer);
    eng.Write(buffer);
    tb.Write(buffer);
}

bool EngineInit::ReadPayload(DataBuffer& buffer) {
    // The three reads are separate statements so that a failure in one does not keep the next from
    // being read. Joined by && they would stop early and leave the later records at their
    // defaults.
    const bool guiOk = gui.Read(buffer);
    const bool engOk = eng.Read(buffer);
    const bool tbOk = tb.Read(buffer);
    return guiOk && engOk && tbOk;
}

void EngineInit::SetDefaults() {
    gui = InitGUI();
    eng = InitEng();
    tb = InitTB();
}

void StartPosition::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(flags);
    // Without a position the block is the flags word alone, and side, castling and board are not
    // sent.
    if (flags & kFlagPresent) {
        WriteRecordInts(buffer, {side, castling, enPassant, 64});
        buffer.Write(board.data(), 64);
    }
    buffer.EndBlock();
}

bool StartPosition::Read(DataBuffer& buffer) {
    *this = StartPosition();
    buffer.EnterBlock();
    flags = buffer.ReadInt();
    bool ok = true;
    if (flags & kFlagPresent) {
        std::int32_t length = 0;
        // The length is tested before the bytes are read, so another board size is refused without
        // touching the board.
        ok = ReadRecordInts(buffer, {&side, &castling, &enPassant, &length}) && length == 64 &&
             buffer.Read(board.data(), 64) == 64;
        // The reset clears the flags too, so a damaged position afterwards counts as not present
        // rather than as an empty board.
        if (!ok)
            *this = StartPosition();
    }
    buffer.LeaveBlock();
    return ok;
}

void EngineMoveList::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(static_cast<std::int32_t>(moves.size()));
    for (const EngineMove& move : moves) {
        const std::uint8_t bytes[4] = {move.from, move.to, move.castling, move.promotion};
        buffer.Write(bytes, 4);
    }
    buffer.EndBlock();
}

bool EngineMoveList::Read(DataBuffer& buffer) {
    moves.clear();
    buffer.EnterBlock();
    const std::int32_t count = buffer.ReadInt();
    bool ok = true;
    if (count > 0) {
        // Dividing the bytes left avoids the overflow that count * 4 would give for a large count,
        // and it keeps reserve within what the buffer can really hold.
        ok = buffer.Available() / 4 >= count;
        // A short list still yields its whole moves: a count of 5 with 14 bytes left stores 3
        // moves and answers false.
        const std::int32_t readable = ok ? count : buffer.Available() / 4;
        moves.reserve(static_cast<std::size_t>(readable));
        for (std::int32_t i = 0; i < readable; ++i) {
            std::uint8_t bytes[4];
            buffer.Read(bytes, 4);
            moves.push_back({bytes[0], bytes[1], bytes[2], bytes[3]});
        }
    }
    buffer.LeaveBlock();
    return ok;
}

void EngSearchGame::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    WriteRecordInts(buffer, {kCode, variant, 0});
    start.Write(buffer);
    moves.Write(buffer);
    buffer.EndBlock();
}

bool EngSearchGame::Read(DataBuffer& buffer) {
    *this = EngSearchGame();
    if (!EnterRecordBlock(buffer, kCode))
        return false;
    std::int32_t reserved = 0;
    bool ok = ReadRecordInts(buffer, {&variant, &reserved});
    // The read stands before ok on purpose. With the operands swapped, a failure would skip the
    // start block, and the move list would then be read from the wrong place.
    ok = start.Read(buffer) && ok;
    ok = moves.Read(buffer) && ok;
    buffer.LeaveBlock();
    return ok;
}

void EngSearchTime::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    WriteRecordInts(buffer, {kCode, remaining, increment, movesToGo, nextRemaining, nextIncrement,
                             nextMovesToGo, used, moveNumber, unused});
    buffer.EndBlock();
}

bool EngSearchTime::Read(DataBuffer& buffer) {
    *this = EngSearchTime();
    if (!EnterRecordBlock(buffer, kCode))
        return false;
    // Nine values in the order Write sends them. The unused word must stay in both lists, since it
    // is part of the record's length.
    const bool ok =
        ReadRecordInts(buffer, {&remaining, &increment, &movesToGo, &nextRemaining, &nextIncrement,
                                &nextMovesToGo, &used, &moveNumber, &unused});
    buffer.LeaveBlock();
    return ok;
}

void EngSearchOptions::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(kCode);
    // Both clocks are complete records with their own block and code, the side to move first.
    // Swapping the two would still read without an error but exchange the players' times.
    own.Write(buffer);
    other.Write(buffer);
    WriteRecordInts(buffer, {lines, depth, purpose, mode, flags, lineMargin, minScore});
    buffer.WriteInt64(nodes);
    buffer.EndBlock();
}

bool EngSearchOptions::Read(DataBuffer& buffer) {
    *this = EngSearchOptions();
    if (!EnterRecordBlock(buffer, kCode))
        return false;
    bool ok = own.Read(buffer);
    ok = other.Read(buffer) && ok;
    ok =
        ReadRecordInts(buffer, {&lines, &depth, &purpose, &mode, &flags, &lineMargin, &minScore}) &&
        ok;
    // The node limit is outside the int32 group and needs its own check of 8 bytes.
    ok = ok && buffer.Available() >= 8;
    nodes = buffer.ReadInt64();
    buffer.LeaveBlock();
    return ok;
}

void EngSearchMoveList::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    WriteRecordInts(buffer, {kCode, mode, 0});
    moves.Write(buffer);
    buffer.EndBlock();
}

bool EngSearchMoveList::Read(DataBuffer& buffer) {
    *this = EngSearchMoveList();
    if (!EnterRecordBlock(buffer, kCode))
        return false;
    // The reserved word is read to reach the move list and then dropped.
    std::int32_t reserved = 0;
    bool ok = ReadRecordInts(buffer, {&mode, &reserved});
    ok = moves.Read(buffer) && ok;
    buffer.LeaveBlock();
    return ok;
}

void EngineAnalyse::WritePayload(DataBuffer& buffer) const {
    game.Write(buffer);
    options.Write(buffer);
    rootMoves.Write(buffer);
}

bool EngineAnalyse::ReadPayload(DataBuffer& buffer) {
    // As in EngineInit, each part is read whatever the earlier ones answered, and the answers are
    // joined afterwards.
    const bool gameOk = game.Read(buffer);
    const bool optionsOk = options.Read(buffer);
    const bool movesOk = rootMoves.Read(buffer);
    return gameOk && optionsOk && movesOk;
}

void EngineAnalyse::SetDefaults() {
    game = EngSearchGame();
    options = EngSearchOptions();
    rootMoves = EngSearchMoveList();
}

void EngineResult::WritePayload(DataBuffer& buffer) const {
    // The mask keeps the two low bits, so 5 goes out as 1. Reading takes the word as it comes.
    buffer.WriteInt(result & 3);
}

bool EngineResult::ReadPayload(DataBuffer& buffer) {
    return ReadRecordInts(buffer, {&result});
}

void EngineElo::WritePayload(DataBuffer& buffer) const {
    buffer.WriteInt(elo);
}

bool EngineElo::ReadPayload(DataBuffer& buffer) {
    return ReadRecordInts(buffer, {&elo});
}

void RandomizerSettings::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    // The wire has randomValue before randomDepth, while the struct declares them the other way
    // round. Both lists here follow the wire. treeSize is left out, so it is 0 after a read.
    WriteRecordInts(buffer, {flags, threshold, depth, moves, adjustValue, winValue, randomPlies,
                             randomValue, randomDepth, randomMoves, parallel});
    buffer.EndBlock();
}

bool RandomizerSettings::Read(DataBuffer& buffer) {
    *this = RandomizerSettings();
    buffer.EnterBlock();
    const bool ok =
        ReadRecordInts(buffer, {&flags, &threshold, &depth, &moves, &adjustValue, &winValue,
                                &randomPlies, &randomValue, &randomDepth, &randomMoves, &parallel});
    buffer.LeaveBlock();
    return ok;
}

// Set depth and parallel before calling this, because the values below derive from them. Flag bits
// other than 8 that were set earlier stay set.
void RandomizerSettings::SetDefaults(std::int32_t size) {
    flags |= 2 | 4;
    treeSize = size;
    threshold = 8;
    moves = 80;
    adjustValue = 150;
    winValue = 450;
    // Bit 8 follows the parallel count: set from 2 upwards and cleared below that, so a repeated
    // call with a smaller count takes it back.
    if (parallel >= 2)
        flags |= 8;
    else
        flags &= ~8;
    flags |= 1;
    // A depth of 10 gives a random depth of 15.
    randomDepth = depth + 5;
    randomPlies = 2;
    if (size == 1) {
        randomValue = 10;
        randomMoves = 8;
    } else if (size == 2) {
        randomValue = 12;
        randomMoves = 12;
    } else {
        // Sizes other than 1 and 2, also 0 or negative ones, get these smallest values.
        randomValue = 8;
        randomMoves = 6;
    }
}

RecordBatch::RecordBatch(DataBuffer& target) : buffer(target) {
    buffer.BeginBlock();
    // Remembers where the count stands, just inside the block, so that Finish can overwrite the 0
    // once the number of records is known.
    countPosition = buffer.GetPosition();
    buffer.WriteInt(0);
}

void RecordBatch::Add(const EngineCommand& command) {
    command.Write(buffer);
    ++count;
}

void RecordBatch::Finish() {
    // The block is closed first, while the position is still behind the last record. Then the
    // count is patched, and the position goes back to the end so that later writes do not
    // overwrite the records.
    buffer.EndBlock();
    const std::int32_t end = buffer.GetPosition();
    buffer.SetPosition(countPosition);
    buffer.WriteInt(count);
    buffer.SetPosition(end);
}

std::unique_ptr<EngFeature> EngFeatureNum::Clone() const {
    // A clone of a derived feature is a plain EngFeatureNum. Nothing is lost, as the derived
    // classes only preset values and add no fields.
    return std::make_unique<EngFeatureNum>(*this);
}

bool EngFeatureNum::ReadValues(DataBuffer& buffer) {
    ReadRecordInts(buffer, {&value0, &def, &min, &max});
    return true;
}

void EngFeatureNum::WriteValues(DataBuffer& buffer) const {
    WriteRecordInts(buffer, {value0, def, min, max});
}

bool EngineFeatures::Read(DataBuffer& buffer) {
    DeleteAll();
    buffer.EnterBlock();
    const std::int32_t count = buffer.ReadInt();
    bool ok = true;
    for (std::int32_t i = 0; i < count && ok; ++i) {
        // Tested before the feature's block is entered, so the break leaves no block open. It also
        // ends the loop soon when the count is far larger than the data; a negative count gives an
        // empty list.
        if (buffer.Available() < 4) {
            ok = false;
            break;
        }
        buffer.EnterBlock();
        const std::int32_t kind = buffer.ReadInt();
        if (kind == kFeatureRandomizer) {
            // The zeros are placeholders that ReadValues overwrites.
            auto feature = std::make_unique<EngFeatureNum>(kind, 0, 0, 0, 0);
            ok = feature->ReadValues(buffer);
            if (ok)
                Add(std::move(feature));
        }
        // Other kinds come here with their fields unread; leaving the block skips them, so a list
        // with unfamiliar features can still be read.
        buffer.LeaveBlock();
    }
    buffer.LeaveBlock();
    return ok;
}

void EngineFeatures::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(static_cast<std::int32_t>(features.size()));
    for (const auto& feature : features) {
        if (!feature)
            continue;
        buffer.BeginBlock();
        buffer.WriteInt(feature->Kind());
        feature->WriteValues(buffer);
        buffer.EndBlock();
    }
    buffer.EndBlock();
}

void EngineFeatures::DeleteAll() {
    features.clear();
    // The mask mirrors the list and has to be reset with it.
    mask = 0;
}

void EngineFeatures::Add(std::unique_ptr<EngFeature> feature) {
    if (!feature)
        return;
    // Kind 1 sets bit value 2 and kind 2 sets 4. A kind outside 0 to 31 is stored without a bit,
    // since shifting a 32-bit value that far is undefined.
    if (feature->Kind() >= 0 && feature->Kind() < 32)
        mask |= 1u << feature->Kind();
    features.push_back(std::move(feature));
}

const EngFeatureNum* EngineFeatures::Find(std::int32_t kind) const {
    for (const auto& feature : features)
        if (feature->Kind() == kind)
            return static_cast<const EngFeatureNum*>(feature.get());
    // The cast above relies on every stored feature being an EngFeatureNum. A class derived
    // directly from EngFeature would need another way to be found.
    return nullptr;
}

void EngineFeatures::CopyFrom(const EngineFeatures& other) {
    // The list is emptied before copying, so the other list must be a different object. Adding the
    // clones one by one also rebuilds the mask.
    DeleteAll();
    for (const auto& feature : other.features)
        Add(feature->Clone());
}

void EngineDescription::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteString(author);
    buffer.WriteString(name);
    buffer.WriteString(info);
    buffer.WriteString(country);
    for (std::int64_t word : words)
        buffer.WriteInt64(word);
    for (std::int32_t word : ints)
        buffer.WriteInt(word);
    buffer.BeginBlock();
    buffer.WriteInt(static_cast<std::int32_t>(commandEntry));
    buffer.WriteInt(commandContext);
    buffer.EndBlock();
    options.Write(buffer);
    features.Write(buffer);
    buffer.EndBlock();
}

bool EngineDescription::Read(DataBuffer& buffer) {
    Clear();
    buffer.EnterBlock();
    // The texts are read with the limits of the description format. The last term asks for 72
    // bytes, 48 for the six int64 and 24 for the six int32, so the loops below need no checks.
    bool ok = buffer.ReadString(author, 255) && buffer.ReadString(name, 255) &&
              buffer.ReadString(info, 511) && buffer.ReadString(country, 255) &&
              buffer.Available() >= 6 * 8 + 6 * 4;
    if (ok) {
        for (std::int64_t& word : words)
            word = buffer.ReadInt64();
        for (std::int32_t& word : ints)
            word = buffer.ReadInt();
        buffer.EnterBlock();
        std::int32_t entry = 0;
        ok = ReadRecordInts(buffer, {&entry, &commandContext});
        // The id is read as a signed word and cast back, which keeps all 32 bits.
        commandEntry = static_cast<std::uint32_t>(entry);
        buffer.LeaveBlock();
    }
    // Options and features are read only if everything before them succeeded, and in the order
    // they were written.
    ok = ok && options.Read(buffer) && features.Read(buffer);
    buffer.LeaveBlock();
    // A partly read description is not kept, so callers see either a complete one or an empty one.
    if (!ok)
        Clear();
    return ok;
}

void EngineDescription::Clear() {
    author = name = info = country = SString();
    words.fill(0);
    ints.fill(0);
    commandEntry = 0;
    commandContext = 0;
    options.Clear();
    features.DeleteAll();
}

void EngineDescription::Assign(const EngineDescription& other) {
    // Without this test, assigning an object to itself would clear its options and features before
    // they were copied.
    if (this == &other)
        return;
    author = other.author;
    name = other.name;
    info = other.info;
    country = other.country;
    words = other.words;
    ints = other.ints;
    commandEntry = other.commandEntry;
    commandContext = other.commandContext;
    options.Clear();
    options.CopyFrom(other.options);
    features.CopyFrom(other.features);
}

} // namespace ChessEngine64
