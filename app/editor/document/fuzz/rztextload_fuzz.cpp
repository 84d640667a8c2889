// Fuzz target of the stored-text reader: the input's first two bytes give how many of the
// rest are the characters, the others are the format string. A text that loads is saved and
// loaded again, and the input is also read as a stored fragment.
#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/textfragment.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t split = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
    const SString chars(reinterpret_cast<const char*>(data + 2), 0, static_cast<unsigned>(split),
                        true);
    const SString format(reinterpret_cast<const char*>(data + 2 + split), 0,
                         static_cast<unsigned>(size - 2 - split), true);
    EditorLinkManager links;
    RZText text;
    if (text.Load(chars, format, links)) {
        SString savedChars;
        SString savedFormat;
        if (text.Save(savedChars, savedFormat)) {
            RZText again;
            again.Load(savedChars, savedFormat, links);
        }
    }
    CBuffer reader(data + 2, size - 2);
    TextFragment fragment;
    fragment.Read(reader);
    return 0;
}
