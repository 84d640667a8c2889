#include "app/editor/liblink.h"

#include "app/editor/cbuffer.h"

LibLink::LibLink(CBuffer& reader) : AHyperLink(24, DisplayPicture), code(reader.ReadLong()) {
    status = kStatusLibrary;
}

void LibLink::Store(CBuffer& writer) const {
    writer.WriteLong(code);
}
