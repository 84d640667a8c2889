#pragma once
// Links to media files of the database that holds the text: pictures, sounds, videos, streams
// and audio streams. The owning kinds own their file; the alias kinds point to a file that
// another link owns. The key is the file's name in the database's media folder of its kind.
#include "app/editor/stringkeylink.h"

#include <cstdint>

class FileBasedLink : public StringKeyBitmapRepLink {
public:
    // File kinds of media links.
    enum FileKind {
        FilePicture = 1,
        FileAudio = 2,
        FileVideo = 3,
        FileStream = 4,
        FileAudioStream = 5
    };

    // True for the owning kinds, false for the alias kinds.
    bool OwnsFile() const override { return owning; }
    // The kind of the linked file.
    virtual int GetFileKind() const = 0;
    // The database's media type of the file kind: pictures 17, sounds 16, videos 18,
    // streams 26, audio streams 38.
    int GetMediaType() const;
    // The resolved path of the media file; empty until resolved.
    const SString& GetPath() const { return path; }
    // Sets the resolved path (the owner does while it reads the link).
    void SetPath(const SString& value) { path = value; }
    // Names another file of the media folder (the owner does when it copied the file).
    void SetKey(const SString& value) { key = value; }
    // An owning link takes its file off the owner's provisional list.
    void ReleaseFile() override;
    // An owning link marks its file used in the owner's list.
    void MarkFileUsed() override;
    // A picture is only shown; the other media kinds play or open their file.
    bool CanActivate() const override { return GetFileKind() != FilePicture; }
    // Plays a video or stream file of the database's media folder with the media player (a
    // sound goes to the program's link manager); a link that did not load does nothing.
    void Activate() override;
    // Lists a picture's file name for the page.
    void CollectForHtml(HtmlGenerator& generator, const TextFragment& text,
                        std::size_t position) override;
    // A picture's copy beside the page with its img element; a sound's or video's embed
    // element; a stream's preview anchor.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;

protected:
    // Reads key and second text; an owning link when owns is set.
    FileBasedLink(int type, CBuffer& reader, int version, bool owns);

private:
    bool owning;
    SString path;
};

// Base of the picture, sound and video kinds: the companion record holds the key alone.
class MediaFileLink : public FileBasedLink, public RZ7Link {
public:
    // Version 700 or later.
    bool IsNewFormat() const override { return version >= 700; }

protected:
    MediaFileLink(int type, int companionType, CBuffer& reader, int version, bool owns);
    std::uint16_t GetCompanionType() const override { return companionType; }
    // The key.
    void StoreCompanionData(CBuffer& writer) const override;

    int version;

private:
    std::uint16_t companionType;
};

// A picture file (type 23; read also from type 6).
class PictureLink : public MediaFileLink {
public:
    PictureLink(CBuffer& reader, int version);
    int GetFileKind() const override { return FilePicture; }
};

// A picture file that another link owns (type 20).
class AliasPictureLink : public MediaFileLink {
public:
    AliasPictureLink(CBuffer& reader, int version);
    int GetFileKind() const override { return FilePicture; }
    // Always true.
    bool IsNewFormat() const override { return true; }
};

// Base of the sound kinds, shown as a speaker symbol.
class MinAudioLink : public MediaFileLink {
public:
    int GetFileKind() const override { return FileAudio; }

protected:
    MinAudioLink(int type, CBuffer& reader, int version, bool owns);
};

// A sound file (type 21; read also from type 7).
class AudioLink : public MinAudioLink {
public:
    AudioLink(CBuffer& reader, int version);
};

// A sound file that another link owns (type 19).
class AliasAudioLink : public MinAudioLink {
public:
    AliasAudioLink(CBuffer& reader, int version);
};

// Base of the video kinds.
class MinVideoLink : public MediaFileLink {
public:
    int GetFileKind() const override { return FileVideo; }

protected:
    MinVideoLink(int type, CBuffer& reader, int version, bool owns);
};

// A video file (type 22; read also from type 8).
class VideoLink : public MinVideoLink {
public:
    VideoLink(CBuffer& reader, int version);
};

// A video file that another link owns (type 18).
class AliasVideoLink : public MinVideoLink {
public:
    AliasVideoLink(CBuffer& reader, int version);
};

// Base of the stream kinds: a preview size and an icon-only flag beside key and second text.
class BaseStreamLink : public FileBasedLink, public RZ7Link {
public:
    // Preview size of a link read from a record that stores none.
    static constexpr std::uint16_t kDefaultPreviewWidth = 40;
    static constexpr std::uint16_t kDefaultPreviewHeight = 30;

    int GetFileKind() const override { return FileStream; }
    // Only the records of types 35 to 38 (version above 700).
    bool IsNewFormat() const override { return version > 700; }
    // The type-37 layout: key, second text, preview width and height, icon-only flag.
    void Store(CBuffer& writer) const override;
    // An anchor around the stream's preview picture, which takes the next picture name.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;

    // The preview width.
    std::uint16_t GetPreviewWidth() const { return previewWidth; }
    // The preview height.
    std::uint16_t GetPreviewHeight() const { return previewHeight; }
    // True when the link shows the stream symbol instead of a preview.
    bool IsIconOnly() const { return iconOnly != 0; }

protected:
    // Reads key and second text, from version 900 on the preview size and from 901 on the
    // icon-only flag.
    BaseStreamLink(int type, int companionType, CBuffer& reader, int version, bool owns);
    std::uint16_t GetCompanionType() const override { return companionType; }
    // Key and second text.
    void StoreCompanionData(CBuffer& writer) const override;

private:
    std::uint16_t previewWidth = kDefaultPreviewWidth;
    std::uint16_t previewHeight = kDefaultPreviewHeight;
    std::uint8_t iconOnly = 0;
    int version;
    std::uint16_t companionType;
};

// A media stream file (type 37; read also from types 29 and 35).
class StreamLink : public BaseStreamLink {
public:
    StreamLink(CBuffer& reader, int version);

protected:
    StreamLink(int type, CBuffer& reader, int version);
};

// A media stream file that another link owns (type 38; read also from types 30 and 36).
class AliasStreamLink : public BaseStreamLink {
public:
    AliasStreamLink(CBuffer& reader, int version);

protected:
    AliasStreamLink(int type, CBuffer& reader, int version);
};

// A stream opened by the shell (type 31). It is written in its own type-31 layout, key and
// second text, without a companion, so that it reads back as the same link.
class ExternStreamLink : public StreamLink {
public:
    ExternStreamLink(CBuffer& reader, int version);
    // Key and second text.
    void Store(CBuffer& writer) const override { StringKeyLink::Store(writer); }
    // No companion record.
    int GetCompanionCount() const override { return 0; }
};

// An alias of a stream opened by the shell (type 32), stored like ExternStreamLink.
class ExternAliasStreamLink : public AliasStreamLink {
public:
    ExternAliasStreamLink(CBuffer& reader, int version);
    // Key and second text.
    void Store(CBuffer& writer) const override { StringKeyLink::Store(writer); }
    // No companion record.
    int GetCompanionCount() const override { return 0; }
};

// Base of the audio-stream kinds (version 700 always, no companion record).
class BaseAudioStreamLink : public FileBasedLink {
public:
    int GetFileKind() const override { return FileAudioStream; }
    // True: the kinds always carry version 700.
    virtual bool IsNewVersion() const { return true; }

protected:
    BaseAudioStreamLink(int type, CBuffer& reader, bool owns);
};

// An audio stream file (type 33).
class AudioStreamLink : public BaseAudioStreamLink {
public:
    explicit AudioStreamLink(CBuffer& reader);
};

// An audio stream file that another link owns (type 34).
class AliasAudioStreamLink : public BaseAudioStreamLink {
public:
    explicit AliasAudioStreamLink(CBuffer& reader);
};
