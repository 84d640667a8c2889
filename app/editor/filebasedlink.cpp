#include "app/editor/filebasedlink.h"

#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"

namespace {
constexpr int kAudioStreamVersion = 700;
} // namespace

FileBasedLink::FileBasedLink(int typeWord, CBuffer& reader, int version, bool owns)
    : StringKeyBitmapRepLink(typeWord, reader, version), owning(owns) {}

int FileBasedLink::GetMediaType() const {
    switch (GetFileKind()) {
    case FileAudio:
        return 16;
    case FileVideo:
        return 18;
    case FileStream:
        return 26;
    case FileAudioStream:
        return 38;
    default:
        return 17;
    }
}

void FileBasedLink::ReleaseFile() {
    if (owning && owner != nullptr && path.Len() > 0)
        owner->ReleaseFile(path);
}

void FileBasedLink::MarkFileUsed() {
    if (owning && owner != nullptr && path.Len() > 0)
        owner->MarkFileUsed(path);
}

MediaFileLink::MediaFileLink(int typeWord, int companion, CBuffer& reader, int versionWord,
                             bool owns)
    : FileBasedLink(typeWord, reader, versionWord, owns), version(versionWord),
      companionType(static_cast<std::uint16_t>(companion)) {
    SetReadStatus(reader);
}

void MediaFileLink::StoreCompanionData(CBuffer& writer) const {
    writer.WriteString(key);
}

PictureLink::PictureLink(CBuffer& reader, int version)
    : MediaFileLink(23, 6, reader, version, true) {}

AliasPictureLink::AliasPictureLink(CBuffer& reader, int version)
    : MediaFileLink(20, 6, reader, version, false) {}

MinAudioLink::MinAudioLink(int typeWord, CBuffer& reader, int version, bool owns)
    : MediaFileLink(typeWord, 7, reader, version, owns) {
    displayKind = DisplaySound;
}

AudioLink::AudioLink(CBuffer& reader, int version) : MinAudioLink(21, reader, version, true) {}

AliasAudioLink::AliasAudioLink(CBuffer& reader, int version)
    : MinAudioLink(19, reader, version, false) {}

MinVideoLink::MinVideoLink(int typeWord, CBuffer& reader, int version, bool owns)
    : MediaFileLink(typeWord, 8, reader, version, owns) {}

VideoLink::VideoLink(CBuffer& reader, int version) : MinVideoLink(22, reader, version, true) {}

AliasVideoLink::AliasVideoLink(CBuffer& reader, int version)
    : MinVideoLink(18, reader, version, false) {}

BaseStreamLink::BaseStreamLink(int typeWord, int companion, CBuffer& reader, int versionWord,
                               bool owns)
    : FileBasedLink(typeWord, reader, versionWord, owns), version(versionWord),
      companionType(static_cast<std::uint16_t>(companion)) {
    if (version >= 900) {
        previewWidth = reader.ReadWord();
        previewHeight = reader.ReadWord();
    }
    if (version >= 901)
        iconOnly = reader.ReadByte();
    SetReadStatus(reader);
}

void BaseStreamLink::Store(CBuffer& writer) const {
    StringKeyLink::Store(writer);
    writer.WriteWord(previewWidth);
    writer.WriteWord(previewHeight);
    writer.WriteByte(iconOnly);
}

void BaseStreamLink::StoreCompanionData(CBuffer& writer) const {
    StringKeyLink::Store(writer);
}

StreamLink::StreamLink(CBuffer& reader, int version)
    : BaseStreamLink(37, 29, reader, version, true) {}

StreamLink::StreamLink(int typeWord, CBuffer& reader, int version)
    : BaseStreamLink(typeWord, 29, reader, version, true) {}

AliasStreamLink::AliasStreamLink(CBuffer& reader, int version)
    : BaseStreamLink(38, 30, reader, version, false) {}

AliasStreamLink::AliasStreamLink(int typeWord, CBuffer& reader, int version)
    : BaseStreamLink(typeWord, 30, reader, version, false) {}

ExternStreamLink::ExternStreamLink(CBuffer& reader, int version)
    : StreamLink(31, reader, version) {}

ExternAliasStreamLink::ExternAliasStreamLink(CBuffer& reader, int version)
    : AliasStreamLink(32, reader, version) {}

BaseAudioStreamLink::BaseAudioStreamLink(int typeWord, CBuffer& reader, bool owns)
    : FileBasedLink(typeWord, reader, kAudioStreamVersion, owns) {
    SetReadStatus(reader);
}

AudioStreamLink::AudioStreamLink(CBuffer& reader) : BaseAudioStreamLink(33, reader, true) {}

AliasAudioStreamLink::AliasAudioStreamLink(CBuffer& reader)
    : BaseAudioStreamLink(34, reader, false) {}
