#pragma once
// A link to a game: a game reference record (the game's number, the reference kind and the
// game's header, or a whole game) and the text the editor shows for it.
#include "app/editor/hyperlink.h"

#include "app/chess/embeddedgame.h"

#include <cstdint>
#include <vector>

class GameHeader;

class GameLink : public AHyperLink, public RZ7Link {
public:
    // Reference kind of a database game held as its header.
    static constexpr std::uint16_t kReferenceHeader = 1;

    // Reads the link's stored fields: the reference record, and from version 700 on the
    // display text. The record is kept byte for byte and written back as it was read.
    GameLink(CBuffer& reader, int version);
    // A version-700 link to the game of the header, its text made from the header.
    explicit GameLink(const GameHeader& header);
    // True.
    bool IsGameLink() const override { return true; }
    // The number of the owner database's game of the held header (0 when it finds none, or
    // without a database); -1 when the reference holds no header.
    int FindTarget() override;
    // Opens the game of the held header through an HTML game link; a carried game goes to
    // the program's link manager.
    void Activate() override;
    // Counts the game for the page and lists it to publish.
    void CollectForHtml(HtmlGenerator& generator, const TextFragment& text,
                        std::size_t position) override;
    // A link call of the game, or with the publish-games option the game's frame page.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;

    // The game's header when the reference holds a database game's header, else null.
    const GameHeader* GetReferenceHeader() const;
    // The display text.
    const SString& GetDisplayText() const { return displayText; }
    // The display text.
    SString GetText() const override { return displayText; }
    // The version word the link was read with (600 or 700).
    int GetVersion() const { return version; }

    // Type 26 layout: the reference block, then the display text.
    void Store(CBuffer& writer) const override;
    // True when read from a type-26 record (version 700 or later).
    bool IsNewFormat() const override { return version >= 700; }

protected:
    std::uint16_t GetCompanionType() const override { return 2; }
    // The type-2 layout: the reference block only.
    void StoreCompanionData(CBuffer& writer) const override;

private:
    std::vector<std::uint8_t> referenceBytes;
    EmbeddedGame reference;
    SString displayText;
    int version;
};

// A game link made from a game held in memory that also keeps the game's number in its
// database (the tournament reports make them); stored as a type-26 game link.
class SpecialGameLink : public GameLink {
public:
    SpecialGameLink(const GameHeader& header, int gameNumber);
    // The game's number.
    int FindTarget() override { return gameNumber; }

private:
    int gameNumber;
};
