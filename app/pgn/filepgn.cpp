#include "app/pgn/filepgn.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "app/core/data/byteorder.h"
#include "app/pgn/pgngamestream.h"
#include "app/pgn/pgnlinereader.h"
#include "app/pgn/pgntagtable.h"

namespace {

// What PgnBytesWritten answers.
std::atomic<std::uint64_t> bytesWritten{0};

// Bytes read from a file at a time: the window of game text kept for reading games, and the
// pieces copied through the work file.
constexpr std::int64_t kReadBytes = std::int64_t{256} << 10;

// Reads length bytes at the offset of the descriptor's file into out, again after an
// interruption or a short read; false when a read failed or the file ended before.
bool PgnReadAt(int descriptor, char* out, std::int64_t length, std::int64_t offset) {
    while (length > 0) {
        const ssize_t done = ::pread(descriptor, out, static_cast<std::size_t>(length), offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        out += done;
        length -= done;
        offset += done;
    }
    return true;
}

// The line ends between two offsets, counted as the line reader counts them: LF, or CR not
// followed by LF (a CR at the range's end counts). Both characters are found by memchr, which
// looks at many bytes at a time: most files hold no CR at all.
std::int64_t PgnCountLineEnds(std::string_view data, std::int64_t from, std::int64_t to) {
    const char* const begin = data.data() + from;
    const char* const end = data.data() + to;
    std::int64_t count = 0;
    for (const char* at = begin; at < end; ++at, ++count) {
        at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (at == nullptr)
            break;
    }
    for (const char* at = begin; at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
        if (at == nullptr)
            break;
        if (at + 1 >= end || at[1] != '\n')
            ++count;
    }
    return count;
}

// Writes the bytes to a new file at the path; false when any write failed (the file is then
// removed).
bool PgnWriteWholeFile(const std::string& path, std::string_view first, std::string_view second,
                       std::string_view third) {
    bool written = false;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(first.data(), static_cast<std::streamsize>(first.size()));
            out.write(second.data(), static_cast<std::streamsize>(second.size()));
            out.write(third.data(), static_cast<std::streamsize>(third.size()));
            out.close();
            written = static_cast<bool>(out);
            bytesWritten += first.size() + second.size() + third.size();
        }
    }
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return written;
}

// Writes the bytes into the descriptor's file at the offset, again after an interruption or a
// short write; false when a write failed.
bool PgnWriteAt(int descriptor, std::string_view data, std::int64_t offset) {
    while (!data.empty()) {
        const ssize_t done = ::pwrite(descriptor, data.data(), data.size(), offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytesWritten += static_cast<std::uint64_t>(done);
        data.remove_prefix(static_cast<std::size_t>(done));
        offset += done;
    }
    return true;
}

// Writes a new file at the path: the source descriptor's bytes before `begin`, the text, then
// its bytes from `end` to `size`, read and written a piece at a time; false when a read or
// write failed (the file is then removed).
bool PgnWriteReplaced(const std::string& path, int source, std::int64_t begin,
                      std::string_view text, std::int64_t end, std::int64_t size) {
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0)
        return false;
    std::string piece;
    std::int64_t at = 0;
    const auto copy = [&](std::int64_t from, std::int64_t to) {
        for (; from < to; from += static_cast<std::int64_t>(piece.size())) {
            piece.resize(static_cast<std::size_t>(std::min(kReadBytes, to - from)));
            if (!PgnReadAt(source, piece.data(), static_cast<std::int64_t>(piece.size()), from) ||
                !PgnWriteAt(out, piece, at))
                return false;
            at += static_cast<std::int64_t>(piece.size());
        }
        return true;
    };
    bool written = copy(0, begin) && PgnWriteAt(out, text, at);
    at += static_cast<std::int64_t>(text.size());
    written = written && copy(end, size);
    written = ::close(out) == 0 && written;
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return written;
}

// The path with its extension replaced.
std::string PgnWithExtension(const std::string& path, const std::string& extension) {
    return std::filesystem::path(path).replace_extension(extension).string();
}

} // namespace

std::uint64_t PgnBytesWritten() {
    return bytesWritten.load();
}

std::string PgnIndexBytes(const std::vector<std::int64_t>& offsets) {
    // value(0) = games + 1, value(k) = offsets[k - 1] for k = 1 to games + 1 (the last the size).
    std::string out((offsets.size() + 1) * 4, '\0');
    auto* word = reinterpret_cast<std::uint8_t*>(out.data());
    byteorder::PutBE32(word, static_cast<std::uint32_t>(offsets.size()));
    for (std::size_t k = 1; k <= offsets.size(); ++k)
        byteorder::PutBE32(word + 4 * k, static_cast<std::uint32_t>(offsets[k - 1] +
                                                                    static_cast<std::int64_t>(k)));
    return out;
}

std::vector<std::int64_t> PgnOffsetsOfIndex(std::string_view bytes, std::int64_t fileSize) {
    if (bytes.size() < 8)
        return {};
    const auto* word = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::uint32_t last = byteorder::GetBE32(word);
    if (last < 1 || static_cast<std::uint64_t>(last) + 1 > bytes.size() / 4)
        return {};
    std::vector<std::int64_t> offsets;
    offsets.reserve(last);
    for (std::uint32_t k = 1; k <= last; ++k) {
        const std::int64_t value = static_cast<std::int64_t>(byteorder::GetBE32(word + 4 * k)) -
                                   static_cast<std::int64_t>(k);
        if (value < 0 || value > fileSize || (!offsets.empty() && value < offsets.back()))
            return {};
        offsets.push_back(value);
    }
    if (offsets.back() != fileSize)
        return {};
    return offsets;
}

namespace {

// The comment depth at `to` of a text whose depth at `from` is `depth`: braces open and close
// comments (nested ones too), and a ";" outside them makes the rest of its line a comment. The
// text between is searched for the next brace or semicolon at once, not byte by byte.
int PgnBraceDepthOver(std::string_view data, std::int64_t from, std::int64_t to, int depth) {
    const char* at = data.data() + from;
    const char* const end = data.data() + std::max(from, to);
    while (at < end) {
        const auto left = static_cast<std::size_t>(end - at);
        const char* open = static_cast<const char*>(std::memchr(at, '{', left));
        const char* next = open;
        if (depth > 0) {
            const char* close = static_cast<const char*>(std::memchr(at, '}', left));
            if (close != nullptr && (next == nullptr || close < next))
                next = close;
        } else if (const char* semicolon = static_cast<const char*>(std::memchr(at, ';', left));
                   semicolon != nullptr && (next == nullptr || semicolon < next)) {
            const char* lineEnd = static_cast<const char*>(
                std::memchr(semicolon, '\n', static_cast<std::size_t>(end - semicolon)));
            at = lineEnd == nullptr ? end : lineEnd + 1;
            continue;
        }
        if (next == nullptr)
            return depth;
        depth += *next == '{' ? 1 : -1;
        at = next + 1;
    }
    return depth;
}

// Whether the line of move text ends with a game's result: "1-0", "0-1", "1/2-1/2" or "*" as
// its last token, outside a ";" comment.
bool PgnEndsWithResult(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    // Most lines end with a move: a result ends with "0", "1", "2" or "*".
    if (line.empty() ||
        (line.back() != '0' && line.back() != '1' && line.back() != '2' && line.back() != '*'))
        return false;
    const std::size_t n = line.size();
    const auto at = [&line, n](std::size_t back) { return back <= n ? line[n - back] : '\0'; };
    std::size_t length = 0;
    if (at(1) == '*')
        length = 1;
    else if (at(2) == '-' && ((at(3) == '1' && at(1) == '0') || (at(3) == '0' && at(1) == '1')))
        length = 3;
    else if (at(1) == '2' && at(2) == '/' && at(3) == '1' && at(4) == '-' && at(5) == '2' &&
             at(6) == '/' && at(7) == '1')
        length = 7;
    if (length == 0)
        return false;
    const char before = at(length + 1);
    if (!(length == n || before == ' ' || before == '\t' || before == '}' || before == ')'))
        return false;
    return std::memchr(line.data(), ';', n) == nullptr;
}

// Whether a line outside any game begins as move text does: with a move number, a result, or a
// move ("e4", "Nf3", "exd5", "O-O"), so that a file of games without tag sections is read while
// other text before the first game (a title, a note) belongs to no game.
bool PgnLooksLikeMoveText(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '{' &&
           line[end] != '(' && line[end] != ';')
        ++end;
    std::string_view token = line.substr(0, end);
    if (token.empty())
        return false;
    std::size_t digits = 0;
    while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9')
        ++digits;
    if (digits > 0 && digits < token.size() && token[digits] == '.')
        return true;
    if (token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*")
        return true;
    if (token.starts_with("O-O") || token.starts_with("0-0"))
        return true;
    // A move: an optional piece letter, squares and captures, then a promotion, check signs
    // and suffixes.
    std::size_t at =
        token[0] == 'K' || token[0] == 'Q' || token[0] == 'R' || token[0] == 'B' || token[0] == 'N'
            ? 1
            : 0;
    bool square = false;
    for (; at < token.size(); ++at) {
        const char c = token[at];
        if (c >= 'a' && c <= 'h' && at + 1 < token.size() && token[at + 1] >= '1' &&
            token[at + 1] <= '8') {
            square = true;
            ++at;
        } else if (!((c >= 'a' && c <= 'h') || (c >= '1' && c <= '8') || c == 'x' || c == '-' ||
                     c == ':')) {
            break;
        }
    }
    if (!square)
        return false;
    for (; at < token.size(); ++at)
        if (std::string_view("=QRBNqrbn+#!?").find(token[at]) == std::string_view::npos)
            return false;
    return true;
}

} // namespace

// A game begins at its first tag line, or, without a tag section, at its first line of move
// text. A tag line after move text begins the next game, and so does a tag of the seven roster
// tags that the tag section read holds already after an empty line (tag sections without move
// text, one after the other); move text after a line that ended a game with its result begins a
// game without tags.
std::vector<std::int64_t> BuildPgnGameOffsets(std::string_view data, bool utf8,
                                              std::vector<std::int64_t>* lineNumbers,
                                              bool atFileStart) {
    std::vector<std::int64_t> offsets;
    PgnLineReader lines(data, utf8);
    lines.Seek(atFileStart && data.starts_with(kPgnByteOrderMark) ? 3 : 0, 1);
    std::int64_t start = -1;
    std::int64_t startLine = 1;
    int tags = 0;
    int others = 0;
    std::uint64_t sectionCodes = 0; // the known tags of the tag section being read
    bool ended = false;             // the last line of move text ended its game with a result
    std::int64_t lastTagLine = 0;   // the line of the last tag line
    // The comment depth, found up to scanFrom only where a line's meaning depends on it (a
    // bracket after move text, a result at a line's end): a game's move text is searched once.
    std::int64_t scanFrom = 0;
    int scanDepth = 0;
    const auto depthAt = [&](std::int64_t offset) {
        if (offset > scanFrom) {
            scanDepth = PgnBraceDepthOver(data, scanFrom, offset, scanDepth);
            scanFrom = offset;
        }
        return scanDepth;
    };
    PgnLine line;
    const auto size = static_cast<std::int64_t>(data.size());
    const auto begin = [&](const PgnLine& first) {
        if (start >= 0) {
            offsets.push_back(start);
            if (lineNumbers != nullptr)
                lineNumbers->push_back(startLine);
        }
        tags = 0;
        others = 0;
        sectionCodes = 0;
        ended = false;
        start = first.start;
        startLine = first.number;
        // A game begins outside any comment.
        scanFrom = first.start;
        scanDepth = 0;
    };
    while (lines.ReadLine(line, size)) {
        const std::int64_t textEnd =
            static_cast<std::int64_t>(line.text.data() - data.data() + line.text.size());
        bool bracket = !line.text.empty() && line.text[0] == '[';
        // After move text a "[" may stand inside a comment.
        if (bracket && others > 0 && depthAt(line.start) > 0)
            bracket = false;
        const int code = bracket ? PgnTagTable::CodeOfLine(line.text) : -1;
        if (!bracket || (code < 0 && others > 0)) {
            // Move text, or a comment's line; an escape line ("%") outside comments is none.
            if (!line.text.empty() && line.text[0] == '%' &&
                (others == 0 || depthAt(line.start) == 0))
                continue;
            if (start < 0 || ended) {
                if (PgnLooksLikeMoveText(line.text))
                    begin(line);
                else if (start < 0)
                    continue;
            }
            ++others;
            ended = PgnEndsWithResult(line.text) && depthAt(textEnd) == 0;
            continue;
        }
        // A roster tag that the section holds already, after an empty line, is the first tag
        // of the next section.
        const bool repeated = others == 0 && code >= 0 && code <= 6 &&
                              ((sectionCodes >> code) & 1) != 0 && line.number > lastTagLine + 1;
        lastTagLine = line.number;
        if (others > 0 || repeated || start < 0)
            begin(line);
        if (code >= 0) {
            ++tags;
            sectionCodes |= std::uint64_t{1} << code;
        }
    }
    if (start >= 0 && (others > 0 || tags > 6)) {
        offsets.push_back(start);
        if (lineNumbers != nullptr)
            lineNumbers->push_back(startLine);
    }
    offsets.push_back(size);
    return offsets;
}

std::string FilePgn::IndexPath(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension.size() < 4)
        return PgnWithExtension(path, ".pgi");
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    extension[3] = 'i';
    return PgnWithExtension(path, extension);
}

FilePgn::OpenResult FilePgn::Open(const std::string& filePath) {
    SetAppendRun(false);
    const OpenResult result = OpenFile(filePath);
    switch (result) {
    case kOpened:
        openState = EC_OK;
        break;
    case kNotFound:
        openState = EC_CANNOT_OPEN;
        break;
    case kTooLarge:
        openState = EC_NOT_READABLE;
        break;
    case kReadError:
        openState = EC_READ_FAILED;
        break;
    }
    return result;
}

// The file stays open for reading; its games are found by one scan through pieces of bounded
// size (or taken from its stored index), and each game's text is read when it is asked for.
FilePgn::OpenResult FilePgn::OpenFile(const std::string& filePath) {
    CloseReadFile();
    reader.reset();
    oldCodePageValues = 0;
    offsets.clear();
    lineNumbers.clear();
    const int descriptor = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return kNotFound;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return kReadError;
    }
    if (status.st_size > kMaxFileSize) {
        ::close(descriptor);
        return kTooLarge;
    }
    path = filePath;
    bytes.clear();
    bytes.shrink_to_fit();
    inMemory = false;
    readFile = descriptor;
    size = status.st_size;
    ForgetWindow();
    lineEnds = -1;
    DetectUtf8();
    if (!OpenIndex()) {
        CloseReadFile();
        offsets.clear();
        lineNumbers.clear();
        return kReadError;
    }
    return kOpened;
}

int FilePgn::OpenGameFile(const std::string& filePath, bool create) {
    std::error_code failed;
    const bool made = create && !std::filesystem::exists(filePath, failed) &&
                      PgnWriteWholeFile(filePath, {}, {}, {});
    if (Open(filePath) == kOpened && made)
        openState = EC_CREATED;
    return openState;
}

bool FilePgn::OpenIndex() {
    RemoveTemporaryIndex();
    indexPath.clear();
    usedStoredIndex = UseStoredIndex();
    if (usedStoredIndex) {
        indexPath = IndexPath(path);
        CountLines();
        encoding = GuessPgnFileEncoding(path);
        return true;
    }
    if (!BuildIndex())
        return false;
    StoreIndex();
    return true;
}

FilePgn::~FilePgn() {
    SetAppendRun(false);
    CloseReadFile();
    RemoveTemporaryIndex();
}

// The offsets of the games found by scanning the text: a file through the game stream, a
// piece at a time, its character set weighed from the same pieces; false when reading the file
// failed.
bool FilePgn::BuildIndex() {
    lineNumbers.clear();
    if (inMemory) {
        offsets = BuildPgnGameOffsets(bytes, utf8, &lineNumbers);
        return true;
    }
    offsets.clear();
    PgnGameStream stream;
    if (!stream.OpenToFind(path))
        return false;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t line = 0;
    while (stream.FindNext(start, end, line)) {
        offsets.push_back(start);
        lineNumbers.push_back(line);
    }
    offsets.push_back(size);
    encoding = stream.Encoding();
    return !stream.Failed();
}

void FilePgn::OpenText(std::string text) {
    SetAppendRun(false);
    CloseReadFile();
    reader.reset();
    oldCodePageValues = 0;
    path.clear();
    RemoveTemporaryIndex();
    indexPath.clear();
    usedStoredIndex = false;
    openState = EC_OK;
    bytes = std::move(text);
    inMemory = true;
    size = static_cast<std::int64_t>(bytes.size());
    ForgetWindow();
    lineEnds = -1;
    DetectUtf8();
    encoding = GuessPgnEncoding(bytes);
    BuildIndex();
}

void FilePgn::CloseReadFile() {
    if (readFile >= 0)
        ::close(readFile);
    readFile = -1;
}

void FilePgn::ForgetWindow() {
    window.clear();
    windowStart = 0;
    readerBehind = true;
}

PgnReader& FilePgn::Reader() {
    if (readerBehind || !reader) {
        if (reader)
            oldCodePageValues += reader->OldCodePageValues();
        reader = std::make_unique<PgnReader>(inMemory ? std::string_view(bytes) : window, utf8,
                                             encoding);
        readerBehind = false;
    }
    return *reader;
}

// The window holds the bytes from..to of the file, and at least kReadBytes from `from` where
// the file has them, so that the games that follow are read from it too. The bytes of text
// held in memory are always at hand. False when reading the file failed.
bool FilePgn::LoadRange(std::int64_t from, std::int64_t to) {
    if (inMemory)
        return true;
    const auto held = static_cast<std::int64_t>(window.size());
    if (from >= windowStart && to <= windowStart + held)
        return true;
    const std::int64_t length = std::max(to - from, std::min(kReadBytes, size - from));
    ForgetWindow();
    window.resize(static_cast<std::size_t>(length));
    if (readFile < 0 || !PgnReadAt(readFile, window.data(), length, from)) {
        window.clear();
        return false;
    }
    windowStart = from;
    return true;
}

std::string_view FilePgn::TextAt(std::int64_t from, std::int64_t to) {
    if (from > to || !LoadRange(from, to))
        return {};
    const std::string_view held = inMemory ? std::string_view(bytes) : std::string_view(window);
    const std::int64_t base = inMemory ? 0 : windowStart;
    return held.substr(static_cast<std::size_t>(from - base), static_cast<std::size_t>(to - from));
}

void FilePgn::DetectUtf8() {
    utf8 = TextAt(0, std::min<std::int64_t>(size, 3)) == kPgnByteOrderMark;
    writer.SetUtf8(utf8);
}

bool FilePgn::UseStoredIndex() {
    // Only a plain file is read: the stream throws when it reads a folder of that name.
    std::error_code failed;
    if (!std::filesystem::is_regular_file(IndexPath(path), failed))
        return false;
    std::ifstream in(IndexPath(path), std::ios::binary);
    if (!in)
        return false;
    const std::string stored((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    std::vector<std::int64_t> found = PgnOffsetsOfIndex(stored, size);
    if (static_cast<int>(found.size()) - 1 < kIndexedGames)
        return false;
    offsets = std::move(found);
    const int count = GetGameCount();
    const int places[] = {1, (count + 1) / 2, count - kIndexSamples + 1};
    for (int first : places)
        for (int n = std::max(first, 1); n < first + kIndexSamples && n <= count; ++n)
            if (IsBadGameStart(n)) {
                offsets.clear();
                return false;
            }
    return true;
}

bool FilePgn::BeginsWithTags(int n) {
    return n >= 1 && n <= GetGameCount() && !IsBadGameStart(n);
}

bool FilePgn::IsBadGameStart(int n) {
    const std::int64_t offset = OffsetOf(n);
    if (offset < 0 || offset >= size)
        return false;
    const std::string_view text = TextAt(offset, OffsetOf(n + 1));
    PgnLineReader lines(text, utf8);
    PgnLine line;
    return !lines.ReadLine(line, static_cast<std::int64_t>(text.size())) ||
           !PgnReader::IsKnownTag(line.text);
}

// The index is kept only for files of 50 games or more. It is written beside the PGN file,
// or, where that is refused (a read-only folder), in a folder of its own in the temporary
// folder, removed again when the file is closed.
void FilePgn::StoreIndex() {
    indexBehind = false;
    std::error_code ignored;
    if (GetGameCount() < kIndexedGames) {
        std::filesystem::remove(IndexPath(path), ignored);
        RemoveTemporaryIndex();
        indexPath.clear();
        return;
    }
    if (temporaryIndex.empty() && WriteIndexFile(IndexPath(path))) {
        indexPath = IndexPath(path);
        return;
    }
    if (temporaryIndex.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path(ignored) / "ardenix_pgi_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            indexPath.clear();
            return;
        }
        temporaryIndex = pattern;
    }
    indexPath =
        (std::filesystem::path(temporaryIndex) / std::filesystem::path(IndexPath(path)).filename())
            .string();
    if (!WriteIndexFile(indexPath))
        indexPath.clear();
}

// Writes the index bytes to a work file that then takes the target's place, so that a failed
// write leaves the index as it was; false when either step failed.
bool FilePgn::WriteIndexFile(const std::string& target) const {
    const std::string work = target + "~";
    if (!PgnWriteWholeFile(work, PgnIndexBytes(offsets), {}, {}))
        return false;
    std::error_code failed;
    std::filesystem::rename(work, target, failed);
    if (failed) {
        std::error_code ignored;
        std::filesystem::remove(work, ignored);
        return false;
    }
    return true;
}

void FilePgn::RemoveTemporaryIndex() {
    if (temporaryIndex.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(temporaryIndex, ignored);
    temporaryIndex.clear();
}

// The line ends between two offsets, counted through the window a game at a time.
std::int64_t FilePgn::LineEndsBetween(std::int64_t from, std::int64_t to) {
    const std::string_view text = TextAt(from, to);
    return PgnCountLineEnds(text, 0, static_cast<std::int64_t>(text.size()));
}

void FilePgn::CountLines() {
    lineNumbers.clear();
    lineNumbers.reserve(static_cast<std::size_t>(GetGameCount()));
    std::int64_t line = 1;
    std::int64_t counted = 0;
    for (int n = 1; n <= GetGameCount(); ++n) {
        const std::int64_t offset = OffsetOf(n);
        line += LineEndsBetween(counted, offset);
        counted = offset;
        lineNumbers.push_back(line);
    }
    lineEnds = -1;
}

// The line ends of the whole text, counted from the last game's line when first asked for.
std::int64_t FilePgn::LineEndsOfText() {
    if (lineEnds < 0) {
        const int count = GetGameCount();
        lineEnds = count > 0 ? lineNumbers.back() - 1 + LineEndsBetween(OffsetOf(count), size)
                             : LineEndsBetween(0, size);
    }
    return lineEnds;
}

int FilePgn::StoreGame(int n, RZGame& game) {
    WriteGame(game);
    return StoreWrittenGame(n);
}

int FilePgn::WriteGame(RZGame& game) {
    written = writer.WriteGame(game);
    return static_cast<int>(written.size());
}

int FilePgn::StoreWrittenGame(int n) {
    const int count = GetGameCount();
    if (path.empty() || n < 1 || n > count + 1 || written.empty())
        return 1;
    // A game appended behind a last line without its line end starts on a line of its own.
    const bool append = n > count;
    const std::string separator = append && size > 0 && TextAt(size - 1, size) != "\n" ? "\n" : "";
    if (append && appendRun)
        return AppendWrittenGame(separator);
    // The work file takes the file's place below: a descriptor still open would write into the
    // file that goes.
    CloseAppendFile();
    const std::string text = separator + written;
    const std::int64_t begin = OffsetOf(n);
    const std::int64_t end = append ? begin : OffsetOf(n + 1);
    const std::string work = PgnWithExtension(path, ".pgt");
    if (!PgnWriteReplaced(work, readFile, begin, text, end, size))
        return 2;
    std::error_code failed;
    std::filesystem::rename(work, path, failed);
    if (failed) {
        std::filesystem::remove(work, failed);
        return 2;
    }
    // The descriptor still reads the file that went: the new one is opened in its place.
    CloseReadFile();
    readFile = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const std::int64_t shift = static_cast<std::int64_t>(text.size()) - (end - begin);
    if (append)
        offsets.push_back(begin);
    for (std::size_t k = static_cast<std::size_t>(n); k < offsets.size(); ++k)
        offsets[k] += shift;
    offsets[static_cast<std::size_t>(n - 1)] += static_cast<std::int64_t>(separator.size());
    size += shift;
    ForgetWindow();
    DetectUtf8();
    CountLines();
    StoreIndex();
    return 0;
}

// The game goes behind the last one in the file itself, and the offsets and lines held here
// grow by it alone; the index file is written when the run ends.
int FilePgn::AppendWrittenGame(const std::string& separator) {
    const int count = GetGameCount();
    const std::int64_t begin = OffsetOf(count + 1);
    if (appendFile < 0) {
        appendFile = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (appendFile < 0)
            return 2;
        // The file holds what is held here, as the work file would have made it.
        if (::ftruncate(appendFile, begin) != 0) {
            CloseAppendFile();
            return 2;
        }
    }
    const std::string text = separator + written;
    const std::int64_t endsBefore = LineEndsOfText();
    if (!PgnWriteAt(appendFile, text, begin)) {
        // Whole games only: the part of this game that reached the file goes again.
        [[maybe_unused]] const int cut = ::ftruncate(appendFile, begin);
        return 2;
    }
    const std::int64_t start = begin + static_cast<std::int64_t>(separator.size());
    size = begin + static_cast<std::int64_t>(text.size());
    offsets.back() = start;
    offsets.push_back(size);
    // The line of the game's start, as CountLines counts it.
    lineNumbers.push_back(
        1 + endsBefore +
        PgnCountLineEnds(separator, 0, static_cast<std::int64_t>(separator.size())));
    lineEnds = endsBefore + PgnCountLineEnds(text, 0, static_cast<std::int64_t>(text.size()));
    if (begin == 0)
        DetectUtf8();
    indexBehind = true;
    return 0;
}

void FilePgn::CloseAppendFile() {
    if (appendFile >= 0)
        ::close(appendFile);
    appendFile = -1;
}

void FilePgn::SetAppendRun(bool on) {
    appendRun = on;
    if (on)
        return;
    CloseAppendFile();
    if (indexBehind)
        StoreIndex();
}

int FilePgn::GetGameCount() const {
    return offsets.empty() ? 0 : static_cast<int>(offsets.size()) - 1;
}

std::int64_t FilePgn::OffsetOf(int n) const {
    if (n == 0)
        return GetGameCount() + 1;
    if (n < 1 || n > static_cast<int>(offsets.size()))
        return -1;
    return offsets[static_cast<std::size_t>(n - 1)];
}

int FilePgn::SetGameOffset(int k, std::int64_t value) {
    if (k == 0) {
        if (value < 1 || value > size + 1)
            return -1;
        offsets.resize(static_cast<std::size_t>(value), size);
    } else {
        if (k > static_cast<int>(offsets.size()) || k < 0 || value < 0 || value > size)
            return -1;
        offsets[static_cast<std::size_t>(k - 1)] = value;
    }
    CountLines();
    StoreIndex();
    return 0;
}

// The reader over the text of game n, placed at the game; the offset of the reader's first
// byte in the text goes to base. Null when n is outside the file or its text cannot be read.
PgnReader* FilePgn::ReaderOfGame(int n, std::int64_t& base) {
    if (n < 1 || n > GetGameCount() || !LoadRange(OffsetOf(n), OffsetOf(n + 1)))
        return nullptr;
    base = inMemory ? 0 : windowStart;
    PgnReader& gameReader = Reader();
    gameReader.SetGamePlace(n, lineNumbers[static_cast<std::size_t>(n - 1)]);
    return &gameReader;
}

// The header's deleted bit (0x80 of its kind word) follows the game's deletion mark.
void FilePgn::MarkDeleted(GameHeader& header, int n) const {
    if (flags.IsDeleted(n))
        header.record.kindWord |= 0x80u;
    else
        header.record.kindWord &= static_cast<std::uint16_t>(~0x80u);
}

int FilePgn::ReadGame(int n, RZGame& game) {
    std::int64_t base = 0;
    PgnReader* gameReader = ReaderOfGame(n, base);
    if (gameReader == nullptr)
        return 1;
    gameReader->ReadGame(game, OffsetOf(n) - base, OffsetOf(n + 1) - base);
    MarkDeleted(game.header, n);
    return 0;
}

// The window holds the bytes from..to of the file, and at least kReadBytes from `from` where
// the file has them, as the file's own window does; the descriptor is read at an offset, which
// other threads' reads leave alone.
bool FilePgn::ThreadReader::LoadRange(std::int64_t from, std::int64_t to) {
    if (file.inMemory) {
        if (!reader)
            reader = std::make_unique<PgnReader>(file.bytes, file.utf8, file.encoding);
        return true;
    }
    const auto held = static_cast<std::int64_t>(window.size());
    if (reader && from >= windowStart && to <= windowStart + held)
        return true;
    const std::int64_t length = std::max(to - from, std::min(kReadBytes, file.size - from));
    if (reader)
        oldCodePageValues += reader->OldCodePageValues();
    reader.reset();
    window.resize(static_cast<std::size_t>(length));
    if (file.readFile < 0 || !PgnReadAt(file.readFile, window.data(), length, from)) {
        window.clear();
        return false;
    }
    windowStart = from;
    reader = std::make_unique<PgnReader>(window, file.utf8, file.encoding);
    return true;
}

int FilePgn::ThreadReader::ReadGame(int n, RZGame& game) {
    if (n < 1 || n > file.GetGameCount() || !LoadRange(file.OffsetOf(n), file.OffsetOf(n + 1)))
        return 1;
    const std::int64_t base = file.inMemory ? 0 : windowStart;
    reader->SetGamePlace(n, file.lineNumbers[static_cast<std::size_t>(n - 1)]);
    reader->ReadGame(game, file.OffsetOf(n) - base, file.OffsetOf(n + 1) - base);
    file.MarkDeleted(game.header, n);
    return 0;
}

int FilePgn::ReadGameWithSource(GameReplayBuffer& buffer, RZGame& game, int n) {
    std::int64_t base = 0;
    PgnReader* gameReader = ReaderOfGame(n, base);
    if (gameReader == nullptr)
        return 1;
    const int answer =
        gameReader->ReadGameIntoReplay(buffer, game, OffsetOf(n) - base, OffsetOf(n + 1) - base);
    MarkDeleted(game.header, n);
    return answer;
}

int FilePgn::ReadShortHeader(int n, RZGame& game) {
    std::int64_t base = 0;
    PgnReader* gameReader = ReaderOfGame(n, base);
    if (gameReader == nullptr)
        return 1;
    gameReader->ParseShortHeader(game, OffsetOf(n) - base, OffsetOf(n + 1) - base);
    MarkDeleted(game.header, n);
    return 0;
}

int FilePgn::ReadGamePart(int n, RZGame& game) {
    std::int64_t base = 0;
    PgnReader* gameReader = ReaderOfGame(n, base);
    if (gameReader == nullptr)
        return 1;
    gameReader->ReadGameMainLine(game, OffsetOf(n) - base, OffsetOf(n + 1) - base);
    MarkDeleted(game.header, n);
    return 0;
}

int FilePgn::ReadHeader(int n, GameHeader& header) {
    std::int64_t base = 0;
    PgnReader* gameReader = ReaderOfGame(n, base);
    if (gameReader == nullptr)
        return 1;
    gameReader->ParseHeader(header, OffsetOf(n) - base, OffsetOf(n + 1) - base);
    MarkDeleted(header, n);
    return 0;
}

int FilePgn::ParseGameText(RZGame& game, std::string_view text) {
    FilePgn scratch;
    scratch.OpenText(std::string(text));
    // Moves without a tag section are moves to play on from where the game stands, as the
    // one who pastes them means them, not a game of their own.
    if (scratch.GetGameCount() < 1 || !scratch.BeginsWithTags(1))
        return 1;
    return scratch.ReadGame(1, game);
}

int FilePgn::WriteGameToText(RZGame& game, std::string& out) {
    WriteGame(game);
    out = written;
    return out.empty() ? 1 : 0;
}

int FilePgn::ReadShortHeader(int n, RZGame& game, bool) {
    return ReadShortHeader(n, game);
}

int FilePgn::ReadHeader(int n, GameHeader& header, bool) {
    return ReadHeader(n, header);
}

int FilePgn::ReadGame(int n, RZGame& game, bool) {
    return ReadGame(n, game);
}

int FilePgn::ReadGamePart(int n, RZGame& game, int plyLimit, bool withMoveTexts) {
    if (const int result = ReadGamePart(n, game); result != 0)
        return result;
    const int limit = std::clamp(plyLimit, 0, kMaxPartPlies);
    if (game.body.mainLine.count > limit)
        game.body.mainLine.Truncate(limit, false);
    if (withMoveTexts)
        game.body.FillAllTexts();
    return 0;
}

int FilePgn::WriteShortHeader(int, RZGame&, bool) {
    return kHeaderNotWritten;
}

int FilePgn::WriteHeaderAt(int, GameHeader&, bool) {
    return kHeaderNotWritten;
}
