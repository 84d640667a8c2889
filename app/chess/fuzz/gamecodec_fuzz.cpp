// The game codec: a stored move stream decoded into a game body, in full and main line only.
// The first input byte picks the game kind (its variant follows from it); the rest is the
// stream. A damaged stream must end in a status, never in a stray read. The tree decoded in
// full is then copied and the copy encoded again, so that deep and wide trees pass every walk
// the database's write path takes.
#include "app/chess/gamebody.h"
#include "app/chess/gamebodycodec.h"

#include <vector>

namespace {

// The variant of each game kind, as the database stores them (kinds 0 to 15).
int VariantOfKind(int kind) {
    return kind < 8 ? 0 : (kind - 8) / 2 + 1;
}

// A game file that takes every flushed buffer and drops it.
class DiscardingGameFile : public GameFileIo {
public:
    int Refill(std::int32_t, std::int32_t&) override { return 13; }
    int Flush(std::int32_t) override { return 0; }
};

// Copies the decoded body and encodes the copy.
void CopyAndEncode(const GameBody& body) {
    GameBody copy(body);
    std::vector<std::uint8_t> room(512);
    DiscardingGameFile file;
    GameBodyCodec codec(copy);
    codec.Encode(room, &file, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int kind = data[0] % 16;
    for (bool mainLineOnly : {false, true}) {
        std::vector<std::uint8_t> bytes(data + 1, data + size);
        GameBody body;
        body.ResetToVariant(VariantOfKind(kind));
        body.flags = static_cast<std::uint16_t>((body.flags & ~GameBody::kKindMask) | kind);
        GameBodyCodec codec(body);
        const auto valid = static_cast<std::int32_t>(bytes.size());
        if (mainLineOnly) {
            codec.DecodeMainLine(bytes, valid, nullptr);
        } else {
            codec.Decode(bytes, valid, nullptr, nullptr);
            CopyAndEncode(body);
        }
    }
    return 0;
}
