// Fuzz target of the attribute section reader: the input's first byte picks the version (below
// or from 200, with or without the heading styles), the rest is the section read over a text of
// 16 characters. A section that reads is written back and read again to the same attributes.
#include "app/editor/cbuffer.h"
#include "app/editor/textattributes.h"

#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::size_t kCharacters = 16;

TextAttributes Prepared() {
    TextAttributes attributes;
    attributes.Insert(0, kCharacters, attributes.GetTable().Intern(TextStyle()), KindBody);
    return attributes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const int version = (data[0] & 1) ? 310 : 150;
    CBuffer reader(data + 1, size - 1);
    TextAttributes attributes = Prepared();
    if (!attributes.ReadSection(reader, version, 0, kCharacters))
        return 0;
    if (attributes.GetCount() != kCharacters)
        std::abort();
    CBuffer counter(0);
    attributes.WriteSection(counter, 0, kCharacters);
    CBuffer writer(counter.GetPosition());
    attributes.WriteSection(writer, 0, kCharacters);
    if (writer.GetPosition() != counter.GetPosition())
        std::abort();
    const std::vector<std::uint8_t> bytes = writer.GetBytes();
    TextAttributes again = Prepared();
    CBuffer second(bytes.data(), bytes.size());
    if (!again.ReadSection(second, 310, 0, kCharacters))
        std::abort();
    for (std::size_t k = 0; k < kCharacters; ++k)
        if (!(again.FormattingStyle(k) == attributes.FormattingStyle(k)) ||
            again.GetKind(k) != attributes.GetKind(k))
            std::abort();
    return 0;
}
