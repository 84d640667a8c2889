#include "app/pgn/filepgn.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/chess/rzgame.h"
#include "app/core/data/byteorder.h"
#include "app/pgn/pgnlinereader.h"

namespace {

constexpr std::string_view kPgnByteOrderMark = "\xEF\xBB\xBF";

// The line ends between two offsets, counted as the line reader counts them: LF, or CR not
// followed by LF.
std::int64_t PgnCountLineEnds(std::string_view data, std::int64_t from, std::int64_t to) {
    std::int64_t count = 0;
    for (std::int64_t i = from; i < to; ++i) {
        const char c = data[static_cast<std::size_t>(i)];
        if (c == '\n' ||
            (c == '\r' && (i + 1 >= to || data[static_cast<std::size_t>(i + 1)] != '\n')))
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
        }
    }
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

std::vector<std::int64_t> BuildPgnGameOffsets(std::string_view data, bool utf8,
                                              std::vector<std::int64_t>* lineNumbers) {
    std::vector<std::int64_t> offsets;
    PgnLineReader lines(data, utf8);
    lines.Seek(utf8 ? 3 : 0, 1);
    std::int64_t start = -1;
    std::int64_t startLine = 1;
    int tags = 0;
    int others = 0;
    PgnLine line;
    const auto size = static_cast<std::int64_t>(data.size());
    while (lines.ReadLine(line, size)) {
        const bool bracket = !line.text.empty() && line.text[0] == '[';
        const bool known = bracket && PgnReader::IsKnownTag(line.text);
        if (!bracket || (!known && others > 0)) {
            ++others;
            continue;
        }
        if (known)
            ++tags;
        if (others > 0) {
            if (start >= 0) {
                offsets.push_back(start);
                if (lineNumbers != nullptr)
                    lineNumbers->push_back(startLine);
            }
            tags = 0;
            others = 0;
            start = line.start;
            startLine = line.number;
        } else if (start < 0) {
            start = line.start;
            startLine = line.number;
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
    std::ifstream in(filePath, std::ios::binary | std::ios::ate);
    if (!in)
        return kNotFound;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return kReadError;
    if (size > kMaxFileSize)
        return kTooLarge;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size))
        return kReadError;
    path = filePath;
    TakeText(std::move(text));
    OpenIndex();
    return kOpened;
}

void FilePgn::OpenIndex() {
    usedStoredIndex = UseStoredIndex();
    if (usedStoredIndex)
        CountLines();
    else
        RebuildIndex();
}

void FilePgn::RebuildIndex() {
    lineNumbers.clear();
    offsets = BuildPgnGameOffsets(bytes, utf8, &lineNumbers);
    StoreIndex();
}

void FilePgn::OpenText(std::string text) {
    path.clear();
    usedStoredIndex = false;
    TakeText(std::move(text));
    lineNumbers.clear();
    offsets = BuildPgnGameOffsets(bytes, utf8, &lineNumbers);
}

void FilePgn::TakeText(std::string text) {
    bytes = std::move(text);
    DetectUtf8();
    reader = std::make_unique<PgnReader>(bytes, utf8);
}

void FilePgn::DetectUtf8() {
    utf8 = std::string_view(bytes).starts_with(kPgnByteOrderMark);
    writer.SetUtf8(utf8);
}

bool FilePgn::UseStoredIndex() {
    std::ifstream in(IndexPath(path), std::ios::binary);
    if (!in)
        return false;
    const std::string stored((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    std::vector<std::int64_t> found =
        PgnOffsetsOfIndex(stored, static_cast<std::int64_t>(bytes.size()));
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

bool FilePgn::IsBadGameStart(int n) const {
    const std::int64_t offset = GetGameOffset(n);
    if (offset < 0 || offset >= static_cast<std::int64_t>(bytes.size()))
        return false;
    PgnLineReader lines(bytes, utf8);
    lines.Seek(offset, 1);
    PgnLine line;
    return !lines.ReadLine(line, static_cast<std::int64_t>(bytes.size())) ||
           !PgnReader::IsKnownTag(line.text);
}

// The index is written to a temporary file that then takes the index's place, so that a
// failed write leaves the index as it was.
void FilePgn::StoreIndex() {
    const std::string index = IndexPath(path);
    std::error_code ignored;
    if (GetGameCount() < kIndexedGames) {
        std::filesystem::remove(index, ignored);
        return;
    }
    const std::string work = index + "~";
    if (PgnWriteWholeFile(work, PgnIndexBytes(offsets), {}, {}))
        std::filesystem::rename(work, index, ignored);
    if (ignored)
        std::filesystem::remove(work, ignored);
}

void FilePgn::CountLines() {
    lineNumbers.clear();
    std::int64_t line = 1;
    std::int64_t counted = 0;
    for (int n = 1; n <= GetGameCount(); ++n) {
        const std::int64_t offset = GetGameOffset(n);
        line += PgnCountLineEnds(bytes, counted, offset);
        counted = offset;
        lineNumbers.push_back(line);
    }
}

int FilePgn::StoreGame(int n, RZGame& game) {
    const int count = GetGameCount();
    if (path.empty() || n < 1 || n > count + 1)
        return 1;
    // A game appended behind a last line without its line end starts on a line of its own.
    const bool append = n > count;
    const std::string separator = append && !bytes.empty() && bytes.back() != '\n' ? "\r\n" : "";
    const std::string text = separator + writer.WriteGame(game);
    const std::int64_t begin = GetGameOffset(n);
    const std::int64_t end = append ? begin : GetGameOffset(n + 1);
    const std::string_view all(bytes);
    const std::string work = PgnWithExtension(path, ".pgt");
    if (!PgnWriteWholeFile(work, all.substr(0, static_cast<std::size_t>(begin)), text,
                           all.substr(static_cast<std::size_t>(end))))
        return 2;
    std::error_code failed;
    std::filesystem::rename(work, path, failed);
    if (failed) {
        std::filesystem::remove(work, failed);
        return 2;
    }
    std::string changed;
    changed.reserve(bytes.size() - static_cast<std::size_t>(end - begin) + text.size());
    changed.append(all.substr(0, static_cast<std::size_t>(begin)));
    changed.append(text);
    changed.append(all.substr(static_cast<std::size_t>(end)));
    const std::int64_t shift = static_cast<std::int64_t>(text.size()) - (end - begin);
    std::vector<std::int64_t> moved = offsets;
    if (append)
        moved.push_back(begin);
    for (std::size_t k = static_cast<std::size_t>(n); k < moved.size(); ++k)
        moved[k] += shift;
    moved[static_cast<std::size_t>(n - 1)] += static_cast<std::int64_t>(separator.size());
    TakeText(std::move(changed));
    offsets = std::move(moved);
    CountLines();
    StoreIndex();
    return 0;
}

int FilePgn::GetGameCount() const {
    return offsets.empty() ? 0 : static_cast<int>(offsets.size()) - 1;
}

std::int64_t FilePgn::GetGameOffset(int n) const {
    if (n < 1 || n > static_cast<int>(offsets.size()))
        return -1;
    return offsets[static_cast<std::size_t>(n - 1)];
}

int FilePgn::ReadGame(int n, RZGame& game) {
    if (n < 1 || n > GetGameCount())
        return 1;
    reader->SetGamePlace(n, lineNumbers[static_cast<std::size_t>(n - 1)]);
    return reader->ReadGame(game, GetGameOffset(n), GetGameOffset(n + 1));
}

int FilePgn::ReadShortHeader(int n, RZGame& game) {
    if (n < 1 || n > GetGameCount())
        return 1;
    reader->SetGamePlace(n, lineNumbers[static_cast<std::size_t>(n - 1)]);
    return reader->ParseShortHeader(game, GetGameOffset(n));
}

int FilePgn::ReadGamePart(int n, RZGame& game) {
    if (n < 1 || n > GetGameCount())
        return 1;
    reader->SetGamePlace(n, lineNumbers[static_cast<std::size_t>(n - 1)]);
    return reader->ReadGameMainLine(game, GetGameOffset(n), GetGameOffset(n + 1));
}

int FilePgn::ReadHeader(int n, GameHeader& header) {
    if (n < 1 || n > GetGameCount())
        return 1;
    reader->SetGamePlace(n, lineNumbers[static_cast<std::size_t>(n - 1)]);
    return reader->ParseHeader(header, GetGameOffset(n));
}

int FilePgn::ParseGameText(RZGame& game, std::string_view text) {
    FilePgn scratch;
    scratch.OpenText(std::string(text));
    if (scratch.GetGameCount() < 1)
        return 1;
    return scratch.ReadGame(1, game);
}

int FilePgn::WriteGameToText(RZGame& game, std::string& out) {
    out = writer.WriteGame(game);
    return out.empty() ? 1 : 0;
}
