// Fuzz target of the attribute section reader: the input's first byte picks the version (below
// or from 200, with or without the heading styles), the rest is the section read over a text of
// 16 characters. A section that reads is written back and read again to the same attributes.
#include "app/editor/cbuffer.h"
#include "app/editor/ctextattributes.h"

#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::size_t kCharacters = 16;

CTextAttributes Prepared() {
    CTextAttributes attributes;
    attributes.Insert(0, kCharacters, attributes.GetTable().Intern(CTextStyle()), KindBody);
    return attributes;
}

// True when both characters are drawn in equal styles (or both slots are free).
bool SameStyle(const CTextStyle* a, const CTextStyle* b) {
    return a == nullptr ? b == nullptr : b != nullptr && *a == *b;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const int version = (data[0] & 1) ? 310 : 150;
    CBuffer reader(data + 1, size - 1);
    CTextAttributes attributes = Prepared();
    if (!attributes.Read(reader, version, 0, kCharacters))
        return 0;
    if (attributes.GetCount() != kCharacters)
        std::abort();
    CBuffer counter(0);
    attributes.Write(counter, 0, kCharacters);
    CBuffer writer(counter.GetPosition());
    attributes.Write(writer, 0, kCharacters);
    if (writer.GetPosition() != counter.GetPosition())
        std::abort();
    const std::vector<std::uint8_t> bytes = writer.GetBytes();
    CTextAttributes again = Prepared();
    CBuffer second(bytes.data(), bytes.size());
    if (!again.Read(second, 310, 0, kCharacters))
        std::abort();
    for (std::size_t k = 0; k < kCharacters; ++k)
        if (!SameStyle(again.GetStyle(k, false), attributes.GetStyle(k, false)) ||
            again.GetKind(k) != attributes.GetKind(k))
            std::abort();
    return 0;
}
