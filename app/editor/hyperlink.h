#pragma once
// The links that live in a text: the root MinLink with its status word, AHyperLink with its
// type word, display kind and visited flag, the EmptyLink that keeps an anchor without a
// target, and RZ7Link, the second base of the kinds that also write an older-format companion
// record beside their own. Each kind stores its own fields inside the text's format string.
#include "framework/base/sstring.h"

#include <cstdint>

class CBuffer;

class MinLink {
public:
    // Status of a link that is usable.
    static constexpr int kStatusReady = 0;
    // Status of a link whose target was not resolved (also the status before reading).
    static constexpr int kStatusNotLoaded = 5;

    MinLink() = default;
    MinLink(const MinLink&) = delete;
    MinLink& operator=(const MinLink&) = delete;
    virtual ~MinLink() = default;

    // The link's HTML anchor text; empty for every link that lives in a text.
    virtual SString WriteAnchor() const { return SString(); }
    // The status word: 0 ready, else the reason the link is not usable.
    int GetStatus() const { return status; }

protected:
    int status = kStatusNotLoaded;
};

class AHyperLink : public MinLink {
public:
    // How the editor lays the link out.
    enum DisplayKind { DisplayText = 1, DisplayPicture = 2, DisplaySound = 3, DisplayRule = 4 };

    // The type word the link writes.
    int GetType() const { return type; }
    // The display kind.
    int GetDisplayKind() const { return displayKind; }
    // True once the link was followed.
    bool IsVisited() const { return visited; }
    // Sets the visited flag (following the link does).
    void SetVisited() { visited = true; }

    // The text the editor shows for the link; empty for the kinds shown as pictures.
    virtual SString GetText() const { return SString(); }
    // True when the link owns its media file (counted in the format's file-link count).
    virtual bool OwnsFile() const { return false; }
    // Writes the link's stored fields.
    virtual void Store(CBuffer& writer) const = 0;
    // The exact number of bytes Store writes.
    std::uint16_t GetStoredSize() const;

protected:
    AHyperLink(int typeWord, int display) : type(typeWord), displayKind(display) {}
    // Status 0 when the reader delivered every field, else the not-loaded status.
    void SetReadStatus(const CBuffer& reader);

    int type;
    int displayKind;
    bool visited = false;
};

// A link without a target: the anchor of a record that could not be used keeps one.
class EmptyLink : public AHyperLink {
public:
    // Type word 1, shown as text, ready.
    EmptyLink();
    // Writes nothing.
    void Store(CBuffer& writer) const override;
};

class RZ7Link {
public:
    RZ7Link() = default;
    RZ7Link(const RZ7Link&) = delete;
    RZ7Link& operator=(const RZ7Link&) = delete;
    virtual ~RZ7Link() = default;

    // True when the link was read from a record of its own new type: the reader then skips
    // the companion record that follows it.
    virtual bool IsNewFormat() const = 0;
    // The number of companion records the link writes beside its own: 1.
    virtual int GetCompanionCount() const { return 1; }
    // Writes the whole companion record: type word, position, size word, data.
    void StoreCompanion(CBuffer& writer, std::int32_t position, int blobVersion) const;
    // Reads the header of the companion record at the reader and steps over its data;
    // answers its size.
    static std::uint16_t SkipCompanion(CBuffer& reader, int blobVersion);

protected:
    // The type word of the companion record.
    virtual std::uint16_t GetCompanionType() const = 0;
    // Writes the companion's data (the older layout of the link's fields).
    virtual void StoreCompanionData(CBuffer& writer) const = 0;
};
