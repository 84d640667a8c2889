#pragma once
// The link targets an HTML page carries: a game, a player, a tournament's cross table, a text,
// a key entry, an opening report, a search mask, a game list, a media file. Each writes itself
// into a page as an anchor around a link call "javascript:RZLink(" + tag word + "," +
// arguments + ")", or as an embed element (video, audio), or as an anchor around a preview
// picture (streams). The program's HTML view cuts a clicked call into tag word and arguments,
// rebuilds the link (CreateHtmlLink) and follows it in its database (OpenInDatabase).
//
// Arguments are separated by commas. Texts that may hold a comma or a double quote are written
// through EscapeArgument ('"' as %22, ',' as %2C, '%' as %25) and read back through
// UnescapeArgument; a text title writes its commas as "\-k-".
#include "app/chess/gameheader.h"
#include "app/editor/hyperlink.h"

#include <cstdint>
#include <memory>
#include <vector>

class EditorLinkManager;
class EmbeddedGame;

class AHtmlLink : public MinLink {
public:
    // The link kinds.
    enum Kind {
        KindMinGameList = 0,
        KindEmpty = 1,
        KindPlayer = 3,
        KindTable = 4,
        KindText = 5,
        KindVideo = 6,
        KindAudio = 7,
        KindStream = 9,
        KindGame = 10,
        KindSearchMask = 11,
        KindOpeningReport = 13,
        KindKey = 14,
        KindGameList = 15
    };
    // Categories: document targets, keys and streams, embedded media.
    enum Category { CategoryDocument = 1, CategoryKey = 2, CategoryMedia = 3 };
    // Status of a media link without a file.
    static constexpr int kStatusNoFile = 19;
    // The text every link call begins with.
    static constexpr const char* kCallPrefix = "javascript:RZLink(";

    int GetKindCode() const { return kindCode; }
    int GetCategory() const { return category; }
    // The window that created the link from a click, or that handed it on; null otherwise.
    void* GetOwnerWindow() const { return ownerWindow; }
    void SetOwnerWindow(void* window) { ownerWindow = window; }
    // The frame that following the link opened; null until then.
    void* GetOpenedFrame() const { return openedFrame; }

    // Anchor open, the link call, anchor middle, the description, anchor close; the kinds that
    // write no anchor answer an empty text.
    SString WriteAnchor() const override;
    // The visible text of the anchor: interface text 1041 unless the kind has its own.
    virtual SString GetDescription() const;
    // True when following the link needs a database.
    virtual bool RequiresDatabase() const { return true; }
    // The media file of a stream link; empty for the other kinds.
    virtual SString GetFile() const { return SString(); }
    virtual void SetFile(const SString& /*file*/) {}
    // The link call; empty for the kinds the program only reads.
    virtual SString GetScriptCall() const { return SString(); }
    // Follows the link in the owner's database (the view's, or the text's); false when it
    // opened nothing. Failures are reported to the user.
    virtual bool OpenInDatabase(EditorLinkManager& owner);
    // False only for the empty link.
    virtual bool HasTarget() const { return true; }
    // Called by the view after the link was followed.
    virtual void AfterOpen(void* /*window*/) {}
    // The tournament of a table link (the caller owns it); null for the other kinds.
    virtual std::unique_ptr<RZTournament> CreateTournament() const { return nullptr; }

    // The argument text with '"' as %22, ',' as %2C and '%' as %25.
    static SString EscapeArgument(const SString& text);
    // The inverse of EscapeArgument; a '%' not followed by one of those codes stays.
    static SString UnescapeArgument(const SString& text);

protected:
    AHtmlLink(int kind, int linkCategory);

    void* ownerWindow = nullptr;
    void* openedFrame = nullptr;

private:
    int kindCode;
    int category;
};

// A link call whose tag word the program knows nothing to do for.
class CHtmlEmptyLink : public AHtmlLink {
public:
    CHtmlEmptyLink();
    bool HasTarget() const override { return false; }
};

class HtmlPlayerLink : public AHtmlLink {
public:
    explicit HtmlPlayerLink(const RZPlayer& player);
    const SString& GetFirstName() const { return firstName; }
    const SString& GetLastName() const { return lastName; }
    // First and last name; the one that is set when the other is empty.
    SString GetDescription() const override;
    // "tag_player," first name "," last name ")".
    SString GetScriptCall() const override;

private:
    SString firstName;
    SString lastName;
};

class HtmlTableLink : public AHtmlLink {
public:
    HtmlTableLink(const SString& title, const SString& place, int year);
    const SString& GetTitle() const { return title; }
    const SString& GetPlace() const { return place; }
    int GetYear() const { return year; }
    // Title, a space and the year.
    SString GetDescription() const override;
    // "tag_table," title "," place "," year ")", title and place escaped.
    SString GetScriptCall() const override;
    // Opens the tournament's cross table.
    bool OpenInDatabase(EditorLinkManager& owner) override;
    // The tournament of title, place and year (the year shifted left by 9).
    std::unique_ptr<RZTournament> CreateTournament() const override;

private:
    SString title;
    SString place;
    int year;
};

class HtmlTextLink : public AHtmlLink {
public:
    HtmlTextLink(const SString& title, const SString& tournamentTitle, const SString& place,
                 int year);
    const SString& GetTitle() const { return title; }
    const SString& GetTournamentTitle() const { return tournamentTitle; }
    const SString& GetPlace() const { return place; }
    int GetYear() const { return year; }
    // The title; with " (" tournament title, place ")" when either is set.
    SString GetDescription() const override;
    // "tag_text," the three texts with commas as "\-k-", the year, ")".
    SString GetScriptCall() const override;
    // False: the view follows a text link also without a database (it then opens nothing).
    bool RequiresDatabase() const override { return false; }
    // Opens the text; a text the database does not hold is reported with its title, its
    // tournament and message 1043.
    bool OpenInDatabase(EditorLinkManager& owner) override;

private:
    SString title;
    SString tournamentTitle;
    SString place;
    int year;
};

// Base of the video and audio links: the file's full path.
class HtmlMediaLink : public AHtmlLink {
public:
    const SString& GetPath() const { return file; }

protected:
    HtmlMediaLink(int kind, const SString& file);
    SString file;
};

class HtmlVideoLink : public HtmlMediaLink {
public:
    explicit HtmlVideoLink(const SString& file);
    // An embed element of the file.
    SString WriteAnchor() const override;
};

class HtmlAudioLink : public HtmlMediaLink {
public:
    explicit HtmlAudioLink(const SString& file);
    // An embed element of the file.
    SString WriteAnchor() const override;
};

class HtmlStreamLink : public AHtmlLink {
public:
    explicit HtmlStreamLink(const SString& file);
    HtmlStreamLink(const SString& file, std::uint16_t width, std::uint16_t height);
    SString GetFile() const override { return file; }
    void SetFile(const SString& value) override { file = value; }
    // "tag_stream," the file escaped ",)".
    SString GetScriptCall() const override;
    // No anchor of its own: see WriteAnchorWithPreview.
    SString WriteAnchor() const override { return SString(); }
    // An empty text.
    SString GetDescription() const override { return SString(); }
    // An anchor around the preview picture (picturePath when the link has none yet), sized
    // when width and height are set.
    SString WriteAnchorWithPreview(const SString& picturePath);
    // Opens the stream file of the page's folder with the media player; only files with a
    // known media extension inside the page's folder are opened. False when nothing opened.
    bool OpenStream(const SString& pageFolder);

private:
    SString file;
    SString picture;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

class HtmlGameLink : public AHtmlLink {
public:
    // A link to the game of the header (copied); number is the position to show.
    HtmlGameLink(const GameHeader& header, int number);
    // A link to a whole game carried in the link (copied).
    HtmlGameLink(const EmbeddedGame& game, int number);
    // A link with neither (the game call of a number alone).
    explicit HtmlGameLink(int number);
    ~HtmlGameLink() override;
    const GameHeader* GetHeader() const { return header.get(); }
    // The carried game, or null.
    const EmbeddedGame* GetGame() const { return game.get(); }
    int GetNumber() const { return number; }
    // White " - " black "  " result, the players as "Last,F"; empty without header or game.
    SString GetDescription() const override;
    // The header form, the stored-game form (Base64) or the number alone.
    SString GetScriptCall() const override;
    // Opens the game: the database's game of the header (message 1636 when it finds none),
    // or the stored game in a frame of its own.
    bool OpenInDatabase(EditorLinkManager& owner) override;

private:
    std::unique_ptr<GameHeader> header;
    std::unique_ptr<EmbeddedGame> game;
    int number;
};

class HtmlSearchMaskLink : public AHtmlLink {
public:
    // The most game numbers a link keeps.
    static constexpr std::size_t kMaxNumbers = 200;
    // The mask's stored text and the game numbers (kept only when at most 200).
    HtmlSearchMaskLink(const SString& maskText, const std::vector<std::int32_t>& numbers);
    const SString& GetMaskText() const { return maskText; }
    const std::vector<std::int32_t>& GetNumbers() const { return numbers; }

private:
    SString maskText;
    std::vector<std::int32_t> numbers;
};

class HtmlOpeningReportLink : public AHtmlLink {
public:
    // The serialised game with cursor and the description.
    HtmlOpeningReportLink(std::vector<std::uint8_t> record, const SString& description);
    const std::vector<std::uint8_t>& GetRecord() const { return record; }
    SString GetDescription() const override { return description; }
    // "tag_opening," the six-bit text of the record ")".
    SString GetScriptCall() const override;

private:
    std::vector<std::uint8_t> record;
    SString description;
};

class HtmlKeyLink : public AHtmlLink {
public:
    HtmlKeyLink(int number, std::int64_t keyId);
    int GetNumber() const { return number; }
    std::int64_t GetKeyId() const { return keyId; }
    // "tag_key," key id "," number ")".
    SString GetScriptCall() const override;
    // Shows "Not implemented yet".
    bool OpenInDatabase(EditorLinkManager& owner) override;

private:
    int number;
    std::int64_t keyId;
};

class HtmlMinGameListLink : public AHtmlLink {
public:
    explicit HtmlMinGameListLink(int id);
    int GetListId() const { return listId; }

protected:
    HtmlMinGameListLink(int kind, int id);

private:
    int listId;
};

class HtmlGameListLink : public HtmlMinGameListLink {
public:
    explicit HtmlGameListLink(int id);
};

class HtmlExternGameListLink : public HtmlMinGameListLink {
public:
    explicit HtmlExternGameListLink(int id);

protected:
    // The program's external links of other kinds (games, texts) share the game-list form.
    HtmlExternGameListLink(int kind, int id);
};
