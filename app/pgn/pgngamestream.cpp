#include "app/pgn/pgngamestream.h"

#include <algorithm>
#include <filesystem>

#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnreader.h"

namespace {

// Where the first game of a text without a whole game may begin: the first line that begins
// with "[" (after blanks), as BuildPgnGameOffsets starts a game; else the last line, which may
// become one.
std::size_t FirstGameLine(std::string_view text) {
    std::size_t line = 0;
    while (line < text.size()) {
        std::size_t first = line;
        while (first < text.size() && text[first] == ' ')
            ++first;
        if (first < text.size() && text[first] == '[')
            return line;
        const std::size_t end = text.find_first_of("\r\n", line);
        if (end == std::string_view::npos)
            return line;
        line = end + 1;
    }
    return line;
}

} // namespace

PgnGameStream::PgnGameStream(std::size_t pieceBytes)
    : pieceBytes(std::max<std::size_t>(pieceBytes, 1)) {}

PgnGameStream::~PgnGameStream() = default;

bool PgnGameStream::Open(const std::string& path) {
    if (!OpenFile(path))
        return false;
    encoding = GuessPgnFileEncoding(path);
    return true;
}

bool PgnGameStream::OpenToFind(const std::string& path) {
    if (!OpenFile(path))
        return false;
    weighing = std::make_unique<PgnEncodingGuess>();
    return true;
}

PgnEncoding PgnGameStream::Encoding() const {
    return weighing ? weighing->Result() : encoding;
}

bool PgnGameStream::OpenFile(const std::string& path) {
    // Only a plain file is read: a folder of that name opens as a stream that fails at its
    // first read, which would report a damaged file in place of one that cannot be opened.
    std::error_code unknown;
    if (!std::filesystem::is_regular_file(path, unknown))
        return false;
    in.open(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    fileSize = static_cast<std::int64_t>(in.tellg());
    in.seekg(0);
    encoding = PgnEncoding::kUtf8;
    weighing.reset();
    buffer.clear();
    offsets.clear();
    lines.clear();
    next = 0;
    gameNumber = 0;
    bufferLine = 1;
    bufferStart = 0;
    atEnd = false;
    failed = false;
    return true;
}

// Reads pieces until the buffer holds a game not handed out; false at the end and after a
// failed read.
bool PgnGameStream::HasWholeGame() {
    while (next + 1 >= offsets.size()) {
        if (atEnd || failed || !ReadPiece())
            return false;
    }
    return true;
}

bool PgnGameStream::ReadNext(RZGame& game) {
    if (!HasWholeGame())
        return false;
    reader->SetGamePlace(++gameNumber, lines[next]);
    reader->ReadGame(game, offsets[next], offsets[next + 1]);
    ++next;
    return true;
}

bool PgnGameStream::FindNext(std::int64_t& start, std::int64_t& end, std::int64_t& line) {
    if (!HasWholeGame())
        return false;
    ++gameNumber;
    start = bufferStart + offsets[next];
    end = bufferStart + offsets[next + 1];
    line = lines[next];
    ++next;
    return true;
}

// Keeps the bytes from the first game not handed out (without any, the last line, which may
// be the start of one), reads the next piece behind them and finds the games that end inside
// the buffer: all but the last one found, or every one at the file's end. Answers false when
// a read failed.
bool PgnGameStream::ReadPiece() {
    std::size_t keep = 0;
    if (next < offsets.size()) {
        keep = static_cast<std::size_t>(offsets[next]);
        bufferLine = lines[next];
    } else {
        keep = FirstGameLine(buffer);
        bufferLine +=
            std::count(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(keep), '\n');
    }
    buffer.erase(0, keep);
    bufferStart += static_cast<std::int64_t>(keep);
    const std::size_t kept = buffer.size();
    buffer.resize(kept + pieceBytes);
    in.read(buffer.data() + kept, static_cast<std::streamsize>(pieceBytes));
    const auto got = static_cast<std::size_t>(in.gcount());
    buffer.resize(kept + got);
    if (in.bad()) {
        failed = true;
        return false;
    }
    atEnd = in.eof() || got == 0;
    if (weighing) {
        weighing->Add(std::string_view(buffer.data() + kept, got));
        if (atEnd)
            weighing->Finish();
    }
    if (bufferStart == 0)
        utf8 = std::string_view(buffer).starts_with(kPgnByteOrderMark);
    lines.clear();
    // Only the file's first bytes can be its byte order mark.
    offsets = BuildPgnGameOffsets(buffer, utf8, &lines, bufferStart == 0);
    // Lines counted from the buffer's start become lines of the file.
    for (std::int64_t& line : lines)
        line += bufferLine - 1;
    // Before the file's end the last game found may go on in the next piece: its start stays
    // as the end of the whole games and the place to read on from.
    if (!atEnd)
        offsets.pop_back();
    next = 0;
    reader = std::make_unique<PgnReader>(buffer, utf8, encoding);
    return true;
}
