/*
 * Media links carry a key and a resolved path, and the file kind that GetFileKind returns decides
 * how a link activates and what it writes to a page. Construction reads from the base down: key
 * and second text first, then the stream links' version-dependent fields, with the read status set
 * from the reader at the end. Picture copies and stream previews draw their names from the
 * generator's one picture counter, so a name is taken before the counter is raised.
 */
#include "app/editor/filebasedlink.h"

#include "app/editor/avivideo.h"
#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/htmllink.h"
#include "app/editor/htmloutput.h"
#include "app/editor/mediaopener.h"

#include <filesystem>
#include <string>

namespace {
constexpr int kAudioStreamVersion = 700;
} // namespace

// The path starts empty, so ReleaseFile and MarkFileUsed do nothing until SetPath has been called.
// GetFileKind is pure virtual in this class, so neither it nor GetMediaType may be called from
// here.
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
    // An alias must leave the owner's list alone because another link owns the file; without an
    // owner or a resolved path there is nothing to pass on.
    if (owning && owner != nullptr && path.Len() > 0)
        owner->ReleaseFile(path);
}

void FileBasedLink::MarkFileUsed() {
    if (owning && owner != nullptr && path.Len() > 0)
        owner->MarkFileUsed(path);
}

void FileBasedLink::Activate() {
    const int kind = GetFileKind();
    if (kind == FilePicture || kind == FileAudio) {
        AHyperLink::Activate();
        return;
    }
    // Videos, streams and audio streams get this far. The checks come before SetVisited, so a
    // video turned away here is not marked visited.
    if (status != kStatusReady || path.Len() == 0 || !MediaOpener::IsKnownMediaFile(path.GetStr()))
        return;
    if (kind == FileVideo)
        SetVisited();
    AviVideo::OpenVideoDialog(nullptr, AviVideo::DialogWidth(0), path, SString(), 0);
}

void FileBasedLink::CollectForHtml(HtmlGenerator& generator, const TextFragment&, std::size_t) {
    // Only the file name is registered, so media/a.png gives a.png, while WriteHtml hands the full
    // path to ConvertPicture.
    if (GetFileKind() == FilePicture && path.Len() > 0)
        generator.RegisterPicture(std::filesystem::path(path.GetStr()).filename().string());
}

void FileBasedLink::WriteHtml(HtmlOutput& out, HtmlGenerator& generator) {
    switch (GetFileKind()) {
    case FilePicture: {
        if (path.Len() == 0)
            return;
        // Every written picture takes a name of its own, the alias kinds' included, so that
        // no picture file of the page overwrites another.
        const std::string name = generator.NextPictureBaseName() +
                                 std::filesystem::path(path.GetStr()).extension().string();
        // Raised before the conversion, so a picture that fails to convert still uses up its name.
        generator.RaisePictureCounter();
        if (!generator.ConvertPicture(path.GetStr(), name))
            return;
        out.Write("<img src=\"" + generator.RelativeFolderPrefix() +
                  generator.Escape(SString(name.c_str())) + "\" alt=\"\">");
        return;
    }
    case FileAudio:
        out.Write(HtmlAudioLink(path).WriteAnchor());
        return;
    case FileVideo:
        out.Write(HtmlVideoLink(path).WriteAnchor());
        return;
    // Audio streams end here and write nothing; stream links do not get here because
    // BaseStreamLink overrides this method.
    default:
        return;
    }
}

void BaseStreamLink::WriteHtml(HtmlOutput& out, HtmlGenerator& generator) {
    const std::string preview =
        generator.GetOutputFolder() + generator.NextPictureBaseName() + ".jpg";
    generator.RaisePictureCounter();
    HtmlStreamLink link(GetPath(), previewWidth, previewHeight);
    out.Write(link.WriteAnchorWithPreview(SString(preview.c_str())));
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
    // The thresholds must match the record layout: version 899 keeps the default 40 by 30 and flag
    // 0, 900 reads the size but keeps flag 0, and 901 reads all three.
    if (version >= 900) {
        previewWidth = reader.ReadWord();
        previewHeight = reader.ReadWord();
    }
    if (version >= 901)
        iconOnly = reader.ReadByte();
    SetReadStatus(reader);
}

// Writes all three fields whatever version was read, in the order the constructor reads them; a
// link read at version 700 goes out with 40, 30 and 0.
void BaseStreamLink::Store(CBuffer& writer) const {
    StringKeyLink::Store(writer);
    writer.WriteWord(previewWidth);
    writer.WriteWord(previewHeight);
    writer.WriteByte(iconOnly);
}

void BaseStreamLink::StoreCompanionData(CBuffer& writer) const {
    // Names the base's Store outright, since a plain call on a type 37 link would run
    // BaseStreamLink::Store and add the preview fields.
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

// Passing the type word on keeps the link at type 31 instead of 37, while reading still follows
// BaseStreamLink, preview fields included from version 900 on.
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
