/*
 * Keeps the HTML publishing settings and moves them between the settings file, the members and the
 * record edited by the dialog. Load and Save each open their own RZConfig on the given path and
 * work in one group. The upload destinations are parallel lists: index i in each of them belongs
 * to the same destination, and NumberDestinations tells how many leading entries are in use.
 * Anything that moves an entry therefore has to move it in all of them.
 */
#include "app/settings/savedhtmlparams.h"

#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"

#include <algorithm>
#include <string>

namespace {

// The folder of GameRoot as text: GameRoot with a final separator when it is an existing
// folder, else its path without the last name; empty without chess settings.
SString GameRootFolderText() {
    const ChessParams* chess = GetChessSettings();
    if (!chess)
        return SString();
    const DirEntry& root = chess->GameRoot;
    // Existence alone would also accept a file, whose own name must not become part of the folder.
    // A path missing from the disk takes the other branch too and loses its last name.
    if (root.Exists() && !root.IsExistingFile())
        return root.GetFull(true);
    return root.GetPath().GetFull(true);
}

// The shortest URL a destination needs to be kept.
constexpr std::size_t kShortestUrl = 4;

} // namespace

// The lists get their empty texts and false flags from their own initialisers, as SetDefaults does
// not touch them.
SavedHTMLParams::SavedHTMLParams() {
    SetDefaults();
}

// Index 0 gets no number, so the keys run "Name", "Name1", "Name2"; Load and Save both build them
// here and so agree.
SString SavedHTMLParams::DestinationKey(const char* word, int index) {
    return index == 0 ? SString(word) : SString(word) + std::to_string(index).c_str();
}

void SavedHTMLParams::SetDefaults() {
    Trace("reset", "SavedHTMLParams");
    EmbaddedGames = true;
    EmbaddedTables = true;
    PlayableGames = true;
    // Taken from the chess settings at this moment; a later change of GameRoot does not reach
    // FolderRoot until the defaults are set again.
    FolderRoot = GameRootFolderText();
    BaseName = "base";
    GifLocation = 0;
    GifPath = SString();
    DownloadableGames = false;
    Animate = false;
    AutoUpdate = false;
    Title = SString();
    VariantWindow = false;
    BackColor = "#FEFDE8";
    GameColor = "#FEFDF0";
    TextColor = "#000000";
    Font = "Liberation Serif";
    FontSize = 12;
    UseFrames = true;
    SelectType = 0;
    NumberEntries = 1;
    NumberDestinations = 0;
    Dopublish = false;
    PublishOnce = false;
    Intervall = 3;
    XMLCode = false;
    JavaScript = true;
    JavaApplet = false;
    PublishClocks = false;
    PollingTime = 10;
    UploadClient = true;
}

// Expects NumberDestinations within 0..10, since it indexes the lists without a check of its own;
// Load bounds the count before calling.
void SavedHTMLParams::RemoveEmptyDestinations() {
    int at = 0;
    while (at < NumberDestinations) {
        // A URL of up to three characters counts as none: "ftp" alone does not keep an entry,
        // "ftp:" does. The Secure flag is not asked, so it cannot keep a destination by itself.
        const bool empty = Names[at].Len() == 0 && Subdirs[at].Len() == 0 &&
                           Extras[at].Len() == 0 && Urls[at].Len() < kShortestUrl;
        if (!empty) {
            ++at;
            continue;
        }
        // The rotation carries the empty entry to the end of the used range, where its slot is
        // cleared, and keeps the order of the rest. With A, empty, C and a count of 3, at is 1:
        // the lists become A, C, empty and the count 2. Since at stays put, C is tested next at
        // index 1.
        for (HtmlDestinationList* list : {&Names, &Subdirs, &Urls, &Extras}) {
            std::rotate(list->begin() + at, list->begin() + at + 1,
                        list->begin() + NumberDestinations);
            (*list)[NumberDestinations - 1] = SString();
        }
        // Secure holds flags, not texts, so it cannot join the loop above; it must shift by the
        // same step, or the flags would end up with other destinations.
        std::rotate(Secure.begin() + at, Secure.begin() + at + 1,
                    Secure.begin() + NumberDestinations);
        Secure[static_cast<std::size_t>(NumberDestinations - 1)] = false;
        --NumberDestinations;
    }
}

void SavedHTMLParams::Load(const DirEntry& path) {
    Trace("load", "SavedHTMLParams");
    RZConfig config(path);
    // Without the group in the binary file the reads come from the older text file's section;
    // with neither the settings stay as they are.
    if (!config.OpenGroupToRead(GetGroup()))
        return;
    config.ReadBool("EmbaddedGames", EmbaddedGames);
    config.ReadBool("EmbaddedTables", EmbaddedTables);
    config.ReadBool("PlayableGames", PlayableGames);
    config.ReadString("FolderRoot", FolderRoot);
    config.ReadString("BaseName", BaseName);
    config.ReadInt("GifLocation", GifLocation);
    config.ReadString("GifPath", GifPath);
    config.ReadBool("DownloadableGames", DownloadableGames);
    config.ReadBool("Animate", Animate);
    config.ReadBool("AutoUpdate", AutoUpdate);
    config.ReadString("Title", Title);
    config.ReadBool("VariantWindow", VariantWindow);
    config.ReadString("BackColor", BackColor);
    config.ReadString("GameColor", GameColor);
    config.ReadString("TextColor", TextColor);
    config.ReadString("Font", Font);
    config.ReadInt("FontSize", FontSize);
    config.ReadBool("UseFrames", UseFrames);
    config.ReadInt("SelectType", SelectType);
    config.ReadInt("NumberEntries", NumberEntries);
    config.ReadInt("NumberDestinations", NumberDestinations);
    // The lists hold ten destinations; a count outside 0..10 is bounded to them.
    NumberDestinations = std::clamp(NumberDestinations, 0, kHtmlDestinationCount);
    // Entry 0 is read even when the count is 0, matching Save, which writes it in that case.
    // RemoveEmptyDestinations then leaves it alone, because it looks only below the count.
    const int stored = std::max(NumberDestinations, 1);
    for (int i = 0; i < stored; ++i) {
        config.ReadString(DestinationKey("Name", i), Names[i]);
        config.ReadString(DestinationKey("Subdir", i), Subdirs[i]);
        config.ReadString(DestinationKey("URL", i), Urls[i]);
        config.ReadBool(DestinationKey("Secure", i), Secure[i]);
    }
    // Has to follow the reads of names, sub-folders and URLs, on which it decides. Extras has no
    // key, so its texts already in memory are what counts here.
    RemoveEmptyDestinations();
    config.ReadBool("Dopublish", Dopublish);
    config.ReadBool("PublishOnce", PublishOnce);
    config.ReadInt("Intervall", Intervall);
    // Zero is kept; only a value below it is replaced, so -1 becomes 3.
    if (Intervall < 0)
        Intervall = 3;
    config.ReadBool("XMLCode", XMLCode);
    config.ReadBool("JavaScript", JavaScript);
    config.ReadBool("JavaApplet", JavaApplet);
    config.ReadBool("PublishClocks", PublishClocks);
    config.ReadInt("PollingTime", PollingTime);
    config.ReadBool("UploadClient", UploadClient);
}

void SavedHTMLParams::Save(const DirEntry& path) {
    Trace("save", "SavedHTMLParams");
    RZConfig config(path);
    // Emptying the group first drops the keys of destinations no longer used: after going from
    // three to one, "Name1" and "Name2" would otherwise remain.
    config.ResetGroup(GetGroup());
    config.WriteBool("EmbaddedGames", EmbaddedGames);
    config.WriteBool("EmbaddedTables", EmbaddedTables);
    config.WriteBool("PlayableGames", PlayableGames);
    config.WriteString("FolderRoot", FolderRoot);
    config.WriteString("BaseName", BaseName);
    config.WriteInt("GifLocation", GifLocation);
    config.WriteString("GifPath", GifPath);
    config.WriteBool("DownloadableGames", DownloadableGames);
    config.WriteBool("Animate", Animate);
    config.WriteBool("AutoUpdate", AutoUpdate);
    config.WriteString("Title", Title);
    config.WriteBool("VariantWindow", VariantWindow);
    config.WriteString("BackColor", BackColor);
    config.WriteString("GameColor", GameColor);
    config.WriteString("TextColor", TextColor);
    config.WriteString("Font", Font);
    config.WriteInt("FontSize", FontSize);
    config.WriteBool("UseFrames", UseFrames);
    config.WriteInt("SelectType", SelectType);
    config.WriteInt("NumberEntries", NumberEntries);
    // Bounds a local copy, as the member is public and may hold any number; the member itself is
    // not changed.
    const int count = std::clamp(NumberDestinations, 0, kHtmlDestinationCount);
    config.WriteInt("NumberDestinations", count);
    // Destination 0 is always written; the others up to the count.
    for (int i = 0; i < std::max(count, 1); ++i) {
        config.WriteString(DestinationKey("Name", i), Names[i]);
        config.WriteString(DestinationKey("Subdir", i), Subdirs[i]);
        config.WriteString(DestinationKey("URL", i), Urls[i]);
        config.WriteBool(DestinationKey("Secure", i), Secure[i]);
    }
    config.WriteBool("Dopublish", Dopublish);
    config.WriteBool("PublishOnce", PublishOnce);
    config.WriteInt("Intervall", Intervall);
    config.WriteBool("XMLCode", XMLCode);
    config.WriteBool("JavaScript", JavaScript);
    config.WriteBool("JavaApplet", JavaApplet);
    config.WriteBool("PublishClocks", PublishClocks);
    config.WriteInt("PollingTime", PollingTime);
    config.WriteBool("UploadClient", UploadClient);
}

void SavedHTMLParams::FillPublishRecord(HtmlPublishRecord& record) const {
    record.embeddedGames = EmbaddedGames;
    record.embeddedTables = EmbaddedTables;
    record.playableGames = PlayableGames;
    record.folderRoot = FolderRoot;
    record.baseName = BaseName;
    record.gifLocation = GifLocation;
    record.gifPath = GifPath;
    record.downloadableGames = DownloadableGames;
    record.animate = Animate;
    record.autoUpdate = AutoUpdate;
    record.title = Title;
    record.variantWindow = VariantWindow;
    record.backColor = BackColor;
    record.gameColor = GameColor;
    record.textColor = TextColor;
    record.fontFace = Font;
    record.fontSize = FontSize;
    record.useFrames = UseFrames;
    record.selectType = SelectType;
    record.numberEntries = NumberEntries;
    record.numberDestinations = NumberDestinations;
    record.names = Names;
    record.subdirs = Subdirs;
    record.urls = Urls;
    record.extras = Extras;
    record.secure = Secure;
    record.doPublish = Dopublish;
    record.publishOnce = PublishOnce;
    record.interval = Intervall;
    record.xmlCode = XMLCode;
    record.javaScript = JavaScript;
    record.javaApplet = JavaApplet;
    record.publishClocks = PublishClocks;
    record.pollingTime = PollingTime;
    record.uploadClient = UploadClient;
}

void SavedHTMLParams::TakePublishRecord(const HtmlPublishRecord& record) {
    EmbaddedGames = record.embeddedGames;
    EmbaddedTables = record.embeddedTables;
    PlayableGames = record.playableGames;
    FolderRoot = record.folderRoot;
    BaseName = record.baseName;
    GifLocation = record.gifLocation;
    GifPath = record.gifPath;
    DownloadableGames = record.downloadableGames;
    Animate = record.animate;
    AutoUpdate = record.autoUpdate;
    Title = record.title;
    VariantWindow = record.variantWindow;
    BackColor = record.backColor;
    GameColor = record.gameColor;
    TextColor = record.textColor;
    Font = record.fontFace;
    FontSize = record.fontSize;
    UseFrames = record.useFrames;
    SelectType = record.selectType;
    NumberEntries = record.numberEntries;
    // A count of 12 becomes 10 and -1 becomes 0, so later loops stay inside the lists. Empty
    // entries are left in place here, unlike in Load.
    NumberDestinations = std::clamp(record.numberDestinations, 0, kHtmlDestinationCount);
    Names = record.names;
    Subdirs = record.subdirs;
    Urls = record.urls;
    Extras = record.extras;
    Secure = record.secure;
    Dopublish = record.doPublish;
    PublishOnce = record.publishOnce;
    Intervall = record.interval;
    XMLCode = record.xmlCode;
    JavaScript = record.javaScript;
    JavaApplet = record.javaApplet;
    PublishClocks = record.publishClocks;
    PollingTime = record.pollingTime;
    UploadClient = record.uploadClient;
}
