#pragma once
// The page generator a text and its links are written as HTML through: the options that decide
// how links are written, the bookkeeping a page collects before and while it is written (the
// games to publish, the anchors, the picture names, the font sizes of the text, the picture
// and page counters) and the page pieces (head, foot, escaped characters, picture files).
// The text page writer and the publishing generator derive from it; the pages of pinned notes
// are written by the derived class, which knows the document.
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class HtmlOutput;
class TextFragment;

// The characters of a text counted by font size: one entry per size, in the order the sizes
// first occurred.
class FontSizeManager {
public:
    struct Entry {
        std::int16_t size = 0;
        std::size_t count = 0;
    };

    // An entry with this size exists.
    bool Contains(std::int16_t size) const;
    // Adds the count to the entry of this size (nothing when there is none).
    void Add(std::int16_t size, std::size_t count);
    // Appends an entry.
    void Push(std::int16_t size, std::size_t count);
    const std::vector<Entry>& GetEntries() const { return entries; }

private:
    std::vector<Entry> entries;
};

class HtmlGenerator {
public:
    // How pictures are referred to: with "../" in front, with the folder name and "/" in
    // front, with no folder and without the "gif/" folder of the square images; any other
    // value: no prefix, with "gif/".
    enum PicturePathMode { PathsPlain = 0, PathsParent = 1, PathsFolder = 2, PathsFlat = 3 };

    struct Options {
        // Games are written into the publication instead of as link calls.
        bool publishGames = false;
        // Cross tables are written in full instead of as link calls.
        bool fullTables = false;
        // Diagrams are always written as pictures.
        bool diagramPictures = false;
        // The square images of diagrams are copied beside the page.
        bool copyPictures = false;
        int picturePathMode = PathsPlain;
        // What a background publication writes (see HtmlPublishJob): the games' pages, the
        // list pages, the live pages; the feature word the job makes of them, the time in
        // seconds the live publication began, and whether its owner is told when it is done.
        bool publishGamePages = false;
        bool publishListPages = false;
        bool publishLivePages = false;
        std::uint32_t features = 0;
        std::int64_t publishStart = 0;
        bool notifyWhenDone = false;
    };

    // A generator writing into the folder (its pictures and note pages go there) under the
    // page base name.
    HtmlGenerator(const std::string& outputFolder, const std::string& pageBaseName);
    HtmlGenerator(const HtmlGenerator&) = delete;
    HtmlGenerator& operator=(const HtmlGenerator&) = delete;
    virtual ~HtmlGenerator() = default;

    Options& GetOptions() { return options; }
    const Options& GetOptions() const { return options; }
    // The output folder, ending in "/".
    const std::string& GetOutputFolder() const { return outputFolder; }
    // The output folder's own name (without path), put in front of pictures in mode 2.
    std::string GetFolderName() const;
    // The image folder of the square images by the picture-path mode.
    std::string SquareImageFolder() const;
    // The prefix of files of the output folder as the page refers to them: empty, as the page
    // lies in that folder.
    virtual std::string RelativeFolderPrefix() const { return std::string(); }

    // Nesting levels: a note's page is written while the text's page is.
    void OpenLevel();
    // Drops the level by one while it is positive.
    void CloseLevel();
    int GetLevel() const { return level; }

    // Counts a game link of the current level and lists its game to publish (0 when the
    // database found none, -1 when the link held no header).
    void RegisterLinkedGame(int gameNumber);
    const std::vector<int>& GetGamesToPublish() const { return games; }
    // The game links counted at the current level.
    int GetGameLinkCount() const;

    // Places a named anchor at the character index (-1: the text occurs nowhere).
    void AddAnchor(std::int64_t index, const SString& text);
    // The anchor number at the character index, or -1.
    int FindAnchor(std::size_t index) const;

    // Lists a picture file by its name without folder.
    void RegisterPicture(const std::string& name);
    const std::vector<std::string>& GetPictureNames() const { return pictureNames; }
    // The next free picture base name ("<page base>p<counter>"); the counter rises only
    // through RaisePictureCounter.
    std::string NextPictureBaseName() const;
    void RaisePictureCounter() { ++pictureCounter; }
    int GetPictureCounter() const { return pictureCounter; }
    // The next note page's file name ("<page base>t<counter>.htm"); raises the page counter.
    std::string TakeNotePageName();

    // Adds a run of the height and length to the font-size statistics.
    void CountFontSize(std::int16_t height, std::size_t length);
    // Characters by font height.
    const FontSizeManager& GetFontSizes() const { return fontSizes; }

    // A diagram was written as square images: the page needs them beside it.
    void SetSquareImages() { squareImages = true; }
    bool UsesSquareImages() const { return squareImages; }

    // The text of the progress display.
    virtual void ShowProgress(const SString& text) { progress = text; }
    const SString& GetProgress() const { return progress; }

    // The byte as page text: the HTML entities of "&", "<", ">", '"' and "'", the bytes of
    // 128 and above as numeric references of the Latin-1 characters, control bytes dropped.
    virtual std::string EscapeChar(std::uint8_t c) const;
    // Every byte of the text escaped.
    std::string Escape(const SString& text) const;
    // The page head with the style sheet and the title, up to and with the body tag.
    virtual void WriteHead(HtmlOutput& out, const std::string& styleSheet, const SString& title);
    // The page foot.
    virtual void WriteFoot(HtmlOutput& out);
    // Copies the picture file into the output folder under the name; false when it fails.
    virtual bool ConvertPicture(const std::string& source, const std::string& name);
    // Writes the frame page of the game for the publication; the text page writer publishes
    // no games and writes nothing.
    virtual void WriteFramePage(HtmlOutput& /*out*/, int /*gameNumber*/) {}

    // Lets a note's fragment collect for HTML in turn.
    virtual void CollectNote(const TextFragment& note) = 0;
    // Writes the note's fragment as a whole page of the output folder, titled with its name.
    virtual bool WriteNotePage(const TextFragment& note, const std::string& pageName) = 0;

private:
    Options options;
    std::string outputFolder;
    std::string pageBaseName;
    int level = 0;
    std::vector<int> games;
    std::map<int, int> gameLinksByLevel;
    std::map<std::size_t, int> anchors;
    std::vector<SString> anchorTexts;
    std::vector<std::string> pictureNames;
    int pictureCounter = 0;
    int pageCounter = 0;
    FontSizeManager fontSizes;
    bool squareImages = false;
    SString progress;
};
