#include "app/editor/positionlink.h"

#include "app/editor/cbuffer.h"

PositionLink::PositionLink(CBuffer& reader, int versionWord)
    : AHyperLink(17, DisplayPicture), version(versionWord) {
    reader.ReadBytes(board);
    sizeIndex = reader.ReadWord();
    if (version < 700 && sizeIndex > 1)
        ++sizeIndex;
    reader.ReadBytes(extras);
    if (version >= 700) {
        design = reader.ReadWord();
        followDesign = reader.ReadByte();
    }
    SetReadStatus(reader);
    if (board.size() != kBoardBytes || extras.size() > kMaxExtras)
        status = kStatusNotLoaded;
}

void PositionLink::Store(CBuffer& writer) const {
    StoreCompanionData(writer);
    writer.WriteWord(design);
    writer.WriteByte(followDesign);
}

void PositionLink::StoreCompanionData(CBuffer& writer) const {
    writer.WriteBytes(board.data(), board.size());
    writer.WriteWord(sizeIndex);
    writer.WriteBytes(extras.data(), extras.size());
}
