/*
 * Reads and writes links made of two strings, writing both whatever version they came from.
 */
#include "app/editor/stringkeylink.h"

#include "app/editor/cbuffer.h"

StringKeyLink::StringKeyLink(int typeWord, int display, CBuffer& reader, int version)
    : AHyperLink(typeWord, display) {
    reader.ReadString(key);
    // Older records end with the key; secondText then keeps its default value.
    if (version >= 700)
        reader.ReadString(secondText);
}

void StringKeyLink::Store(CBuffer& writer) const {
    writer.WriteString(key);
    writer.WriteString(secondText);
}

StringKeyBitmapRepLink::StringKeyBitmapRepLink(int typeWord, CBuffer& reader, int version)
    : StringKeyLink(typeWord, DisplayPicture, reader, version) {}
