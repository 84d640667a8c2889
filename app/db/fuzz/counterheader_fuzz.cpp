// The counter header at the start of the game file and the annotation file: the first bytes of
// a damaged file are read as the database opens it (10 bytes, then the declared length up to
// 26). A header read must encode to the bytes it came from, its counters must survive being
// set again, and the chess core's reader of the same record must agree with it.
#include "app/chess/gamebodycodec.h"
#include "app/db/files/datafileprolog.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    DataFileProlog first;
    if (!first.Decode(input.first(std::min<std::size_t>(size, DataFileProlog::kOlderLength))))
        return 0;
    const std::uint16_t length = first.prologLength;
    if (length < DataFileProlog::kOlderLength || length > DataFileProlog::kCurrentLength ||
        size < length)
        return 0;
    DataFileProlog prolog;
    if (!prolog.Decode(input.first(length)))
        std::abort();

    std::array<std::uint8_t, DataFileProlog::kCurrentLength> written{};
    if (!prolog.Encode(std::span<std::uint8_t>(written.data(), length)))
        std::abort();
    const std::size_t encoded = length >= DataFileProlog::kCurrentLength
                                    ? DataFileProlog::kCurrentLength
                                    : DataFileProlog::kOlderLength;
    if (!std::equal(written.begin(), written.begin() + static_cast<long>(encoded), data))
        std::abort();

    DataFileProlog again = prolog;
    again.SetEndOfData(prolog.EndOfData());
    again.SetWastedBytes(prolog.WastedBytes());
    if (again.EndOfData() != prolog.EndOfData() || again.WastedBytes() != prolog.WastedBytes())
        std::abort();

    FileHeader header;
    if (UnpackFileHeader(input, header) &&
        (header.size32 != prolog.endOfData32 || header.second32 != prolog.wastedBytes32 ||
         header.size64 != prolog.endOfData64 || header.second64 != prolog.wastedBytes64))
        std::abort();
    return 0;
}
