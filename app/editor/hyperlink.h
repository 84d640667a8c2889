#pragma once
// The links that live in a text: the root MinLink with its status word, AHyperLink with its
// type word, display kind and visited flag, the EmptyLink that keeps an anchor without a
// target, and RZ7Link, the second base of the kinds that also write an older-format companion
// record beside their own. Each kind stores its own fields inside the text's format string.
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>

class Bitmap;
class CBuffer;
class EditorLinkManager;
class HtmlGenerator;
class HtmlOutput;
class TextFragment;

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
    // The manager that built the link, or null for a link made elsewhere.
    EditorLinkManager* GetOwner() const { return owner; }
    // Sets the owner (the manager that builds the link does).
    void SetOwner(EditorLinkManager* value) { owner = value; }
    // Sets the status word (the owner does while it resolves a link just read).
    void SetStatus(int value) { status = value; }

    // 0 for an ordinary link, 1 for a diagram, 2 for a pinned note.
    virtual int GetInlineKind() const { return 0; }
    // The number of the linked game in the owner's database; -1 when none.
    virtual int FindTarget() { return -1; }
    // The number of the linked text in the owner's database; -1 when none.
    virtual int FindText() { return -1; }
    // Reserved answers and action of the link interface: false and nothing.
    virtual bool SpareFlagA() const { return false; }
    virtual bool SpareFlagB() const { return false; }
    virtual void SpareAction() {}
    virtual bool SpareFlagC() const { return false; }
    // The picture shown for the link, made on first use; the document makes and keeps the
    // pictures of media links, so only a diagram answers one of its own (null otherwise).
    virtual const Bitmap* GetBitmap() { return nullptr; }
    // The picture shown for the link if one was made already, without making it; null but for
    // a diagram.
    virtual const Bitmap* PeekBitmap() const { return nullptr; }
    // The pass over every link before a text is written as HTML: the link tells the generator
    // what the page will need (games, anchors, pictures, notes). The text is the document's
    // body, the position the link's anchor index.
    virtual void CollectForHtml(HtmlGenerator& /*generator*/, const TextFragment& /*text*/,
                                std::size_t /*position*/) {}
    // Writes the link into the page at its anchor; most kinds write nothing.
    virtual void WriteHtml(HtmlOutput& /*out*/, HtmlGenerator& /*generator*/) {}
    // The width and height in pixels of the picture shown for the link; 0, 0 without one.
    virtual void GetSize(int& width, int& height) const {
        width = 0;
        height = 0;
    }
    // Called when the link leaves its text: takes its media file off the owner's list.
    virtual void ReleaseFile() {}
    // Called before the link is written in the real pass of a save: marks its media file used.
    virtual void MarkFileUsed() {}
    // Follows the link: marks it visited and lets the program's link manager act on it.
    virtual void Activate();
    // True when following the link does something.
    virtual bool CanActivate() const { return true; }
    // True only for game links.
    virtual bool IsGameLink() const { return false; }
    // Follows the link without the side effects a game link has on the game window.
    virtual void ActivateQuiet() {}
    // The program's appearance changed; the value holds the change bits. Nothing for the
    // kinds whose look does not follow the program's design.
    virtual void DesignChanged(int /*value*/) {}
    // Checks the link's target in the owner's database and offers to repair it.
    virtual void CheckTarget(EditorLinkManager& /*context*/) {}

    // The text the editor shows for the link: interface text 1041 unless the kind has its own.
    virtual SString GetText() const;
    // True when the link owns its media file (counted in the format's file-link count).
    virtual bool OwnsFile() const { return false; }
    // The link list's names of the operations above: a link the list keeps (owning its file),
    // one leaving the text, one about to be stored, one whose target is checked again.
    bool IsKept() const { return OwnsFile(); }
    void OnRemove() { ReleaseFile(); }
    void PrepareStore() { MarkFileUsed(); }
    void Relink(EditorLinkManager& context) { CheckTarget(context); }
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
    EditorLinkManager* owner = nullptr;
};

// A link without a target: the anchor of a record that could not be used keeps one.
class EmptyLink : public AHyperLink {
public:
    // Type word 1, shown as text, ready.
    EmptyLink();
    // Writes nothing.
    void Store(CBuffer& writer) const override;
    // Empty.
    SString GetText() const override { return SString(); }
    // Following an empty link does nothing.
    bool CanActivate() const override { return false; }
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
