// Fuzz target of the link record readers: the input's first byte is the record's type, the
// rest its size word and data. A link that reads is written back and must write exactly the
// bytes it counts.
#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    CBuffer reader(data + 1, size - 1);
    EditorLinkManager links;
    const std::unique_ptr<AHyperLink> link = links.CreateLink(data[0], reader);
    if (!link)
        std::abort();
    const std::uint16_t stored = link->GetStoredSize();
    CBuffer writer(stored);
    link->Store(writer);
    if (writer.GetPosition() != stored)
        std::abort();
    link->GetText();
    return 0;
}
