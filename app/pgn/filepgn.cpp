#include "app/pgn/filepgn.h"

#include <fstream>

#include "app/chess/rzgame.h"
#include "app/pgn/pgnlinereader.h"

namespace {

constexpr std::string_view kPgnByteOrderMark = "\xEF\xBB\xBF";

} // namespace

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
        const bool known = bracket && IsKnownPgnTagLine(line.text);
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

FilePgn::OpenResult FilePgn::Open(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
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
    OpenText(std::move(text));
    return kOpened;
}

void FilePgn::OpenText(std::string text) {
    bytes = std::move(text);
    utf8 = std::string_view(bytes).starts_with(kPgnByteOrderMark);
    reader = std::make_unique<PgnReader>(bytes, utf8);
    lineNumbers.clear();
    offsets = BuildPgnGameOffsets(bytes, utf8, &lineNumbers);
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

int FilePgn::ReadHeader(int n, GameHeader& header) {
    if (n < 1 || n > GetGameCount())
        return 1;
    reader->SetGamePlace(n, lineNumbers[static_cast<std::size_t>(n - 1)]);
    return reader->ParseHeader(header, GetGameOffset(n));
}

int FilePgn::WriteGameToText(RZGame& game, std::string& out) {
    out = writer.WriteGame(game);
    return out.empty() ? 1 : 0;
}
