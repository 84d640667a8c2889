#pragma once
// The HTML publishing settings (group "HTML"): the page look, the replay features and up to ten
// upload destinations, and the record the publishing dialog edits.
#include "app/settings/params.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

// How many upload destinations the lists hold.
inline constexpr int kHtmlDestinationCount = 10;

using HtmlDestinationList = std::array<SString, kHtmlDestinationCount>;
// Per destination: whether its uploads go over TLS (explicit FTPS).
using HtmlSecureList = std::array<bool, kHtmlDestinationCount>;

// The values the HTML publishing works on: every value of the settings, the four destination
// lists and the font as face and size.
struct HtmlPublishRecord {
    bool embeddedGames = true;
    bool embeddedTables = true;
    bool playableGames = true;
    SString folderRoot;
    SString baseName;
    std::int32_t gifLocation = 0;
    SString gifPath;
    bool downloadableGames = false;
    bool animate = false;
    bool autoUpdate = false;
    SString title;
    bool variantWindow = false;
    SString backColor;
    SString gameColor;
    SString textColor;
    SString fontFace;
    std::int32_t fontSize = 12;
    bool useFrames = true;
    std::int32_t selectType = 0;
    std::int32_t numberEntries = 1;
    std::int32_t numberDestinations = 0;
    HtmlDestinationList names, subdirs, urls, extras;
    HtmlSecureList secure{};
    bool doPublish = false;
    bool publishOnce = false;
    std::int32_t interval = 3;
    bool xmlCode = false;
    bool javaScript = true;
    bool javaApplet = false;
    bool publishClocks = false;
    std::int32_t pollingTime = 10;
    bool uploadClient = true;
};

class SavedHTMLParams final : public Params {
public:
    // The defaults; the destination lists empty.
    SavedHTMLParams();
    // Reads group "HTML": the destinations counted by NumberDestinations (bounded to 0..10),
    // the empty ones removed (see RemoveEmptyDestinations), a negative Intervall read as 3.
    void Load(const DirEntry& path) override;
    // Empties "HTML" and writes every key; destination i's keys carry i from 1 on, and those
    // past NumberDestinations - 1 are not written.
    void Save(const DirEntry& path) override;
    // The values' defaults; the destination lists keep their texts.
    void SetDefaults() override;
    // The set's group in its settings file.
    static const char* GetGroup() { return "HTML"; }
    // Copies every value and the four lists into the record.
    void FillPublishRecord(HtmlPublishRecord& record) const;
    // Copies them back from the record.
    void TakePublishRecord(const HtmlPublishRecord& record);

    bool EmbaddedGames = true;           // "EmbaddedGames"
    bool EmbaddedTables = true;          // "EmbaddedTables"
    bool PlayableGames = true;           // "PlayableGames"
    SString FolderRoot;                  // "FolderRoot": the folder of GameRoot, with a separator
    SString BaseName;                    // "BaseName"
    std::int32_t GifLocation = 0;        // "GifLocation"
    SString GifPath;                     // "GifPath"
    bool DownloadableGames = false;      // "DownloadableGames"
    bool Animate = false;                // "Animate"
    bool AutoUpdate = false;             // "AutoUpdate"
    SString Title;                       // "Title"
    bool VariantWindow = false;          // "VariantWindow"
    SString BackColor;                   // "BackColor": an HTML colour text
    SString GameColor;                   // "GameColor"
    SString TextColor;                   // "TextColor"
    SString Font;                        // "Font": face of the pages' font
    std::int32_t FontSize = 12;          // "FontSize"
    bool UseFrames = true;               // "UseFrames"
    std::int32_t SelectType = 0;         // "SelectType"
    std::int32_t NumberEntries = 1;      // "NumberEntries"
    std::int32_t NumberDestinations = 0; // "NumberDestinations": used destinations, 0..10
    HtmlDestinationList Names;           // "Name", "Name1", ...
    HtmlDestinationList Subdirs;         // "Subdir", "Subdir1", ...
    HtmlDestinationList Urls;            // "URL", "URL1", ...
    HtmlDestinationList Extras;          // the fourth text per destination, never stored
    HtmlSecureList Secure{};             // "Secure", "Secure1", ...: uploads over TLS
    bool Dopublish = false;              // "Dopublish"
    bool PublishOnce = false;            // "PublishOnce"
    std::int32_t Intervall = 3;          // "Intervall": never negative after a load
    bool XMLCode = false;                // "XMLCode"
    bool JavaScript = true;              // "JavaScript"
    bool JavaApplet = false;             // "JavaApplet"
    bool PublishClocks = false;          // "PublishClocks"
    std::int32_t PollingTime = 10;       // "PollingTime"
    bool UploadClient = true;            // "UploadClient"

private:
    // Removes from the front each destination whose name, sub-folder and fourth text are empty
    // and whose URL has fewer than 4 characters; those behind move up and the count drops.
    void RemoveEmptyDestinations();
    // The destination's key: the word, followed by the index from 1 on.
    static SString DestinationKey(const char* word, int index);
};
