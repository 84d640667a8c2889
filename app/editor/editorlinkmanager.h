#pragma once
// The owner of the links of one text: the database they point into (may be absent), the media
// files its links copied in while the text is edited, and the factory that builds a link from
// a stored record. Every link it creates keeps it as owner.
#include "app/core/events/appeventbus.h"
#include "app/editor/hyperlink.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class FileBasedLink;
class LinkDatabaseSource;
class TextLinkDatabase;

// The program's link classes: the factory of the kinds the application overrides and what
// following a link does in the program. One instance is installed at start-up; without one
// links build as their plain kinds and following them only marks them visited.
class LinkManager {
public:
    LinkManager() = default;
    LinkManager(const LinkManager&) = delete;
    LinkManager& operator=(const LinkManager&) = delete;
    virtual ~LinkManager() = default;

    // Builds the link of the type from its record data, or null to leave it to the plain
    // kinds.
    virtual std::unique_ptr<AHyperLink> CreateLink(int type, EditorLinkManager& owner,
                                                   CBuffer& reader, bool copyFiles,
                                                   bool dropped) = 0;
    // Follows the link in the program; false when the program has nothing to do for it.
    virtual bool ActivateLink(AHyperLink& link, EditorLinkManager& owner) = 0;
    // The links a paste into a text of the owner inserts instead of the clipboard's text: the
    // program's own copied items (games) that the text can link to; none by default.
    virtual std::vector<std::unique_ptr<AHyperLink>> ClipboardLinks(EditorLinkManager& /*owner*/) {
        return {};
    }

    // The installed instance, or null.
    static LinkManager* GetInstalled();
    // Installs the program's instance (null removes it); the caller keeps it alive.
    static void Install(LinkManager* manager);
};

// A manager hears the program's events: while its database is rewritten (events 74 and 75)
// it gives the database up and takes it back from its source afterwards; when the program
// replaces a database object (event 70) it follows the replacement.
class EditorLinkManager : public AppEventBusDevice {
public:
    // The most media files one manager keeps track of.
    static constexpr int kMaxFiles = 500;
    // The last file index at which file-owning links are refused.
    static constexpr int kFileListFull = 499;
    // The events: a database object replaced by another; a database about to be rewritten,
    // and rewritten (both carry its main file's path).
    static constexpr std::int32_t kEventDatabaseReplaced = 70;
    static constexpr std::int32_t kEventDatabaseClosing = 74;
    static constexpr std::int32_t kEventDatabaseReopened = 75;

    // A manager without database.
    EditorLinkManager();
    // A manager for the database (borrowed; may be null).
    explicit EditorLinkManager(TextLinkDatabase* database);
    EditorLinkManager(const EditorLinkManager&) = delete;
    EditorLinkManager& operator=(const EditorLinkManager&) = delete;
    // Deletes every media file that is still provisional and no saved text uses.
    virtual ~EditorLinkManager();

    // The reader stands at the record's size word: reads the size and the size bytes, then
    // builds the link of the type from those bytes, owned by this manager; the reader ends
    // after the record whatever the link read. For a type that no factory builds, or a
    // record that runs past the data, it answers an EmptyLink.
    virtual std::unique_ptr<AHyperLink> CreateLink(int type, CBuffer& reader);

    // The database, or null.
    TextLinkDatabase* GetDatabase() const { return database; }
    // Takes another database, borrowed (null for none); a database the manager owned goes.
    void SetDatabase(TextLinkDatabase* value);
    // Takes another database and owns it (null for none).
    void TakeDatabase(std::unique_ptr<TextLinkDatabase> value);
    // Where the manager gets its database back after a rewrite; without a source it stays
    // without one.
    void SetDatabaseSource(std::unique_ptr<LinkDatabaseSource> value);
    // The main file of the database given up while it is rewritten; empty otherwise.
    const SString& GetSavedDatabasePath() const { return savedDatabasePath; }
    // The database object the manager's database stands for; null for none.
    const void* GetIdentifier() const { return identifier; }
    // A replacement of the manager's database object moves the identifier to the new object
    // (answers true); the start of a rewrite of its database gives the database up, the end
    // opens it again from the source.
    bool HandleAppEvent(AppEvent& event);
    void OnAppEvent(AppEvent& event) override { HandleAppEvent(event); }
    // False when links of this manager loaded media files and the database is another one.
    bool AcceptsDatabase(const TextLinkDatabase* other) const;

    // Adds a provisional media file; its index becomes the last file index.
    void AddFile(const SString& path);
    // Takes the path off the provisional list (see the class comment); answers true only when
    // the file is still listed and used.
    bool ReleaseFile(const SString& path);
    // Marks a provisional file as used by a saved text.
    void MarkFileUsed(const SString& path);
    // The index the most recent AddFile gave; -1 before any.
    int GetLastFileIndex() const { return lastFileIndex; }
    // Sets the last file index (the file list's fill level as the links see it).
    void SetLastFileIndex(int index) { lastFileIndex = index; }
    // The provisional files.
    const std::vector<SString>& GetFiles() const { return files; }
    // The paths released while the provisional flag was set.
    const std::vector<SString>& GetReleasedPaths() const { return released; }
    // Set at construction; the editor clears it while it replaces a whole text.
    void SetProvisional(bool value) { provisional = value; }
    // While set, the picture, sound and video links that own their file and are read copy
    // it to a new file of the media folder, which becomes theirs and provisional: a text
    // pasted into another text gets files of its own.
    void SetCopyingFiles(bool value) { copyingFiles = value; }
    bool IsCopyingFiles() const { return copyingFiles; }

    // True once a picture, sound or video link of this manager loaded its file.
    bool GetMediaFlag() const { return mediaFlag; }
    void SetMediaFlag(bool value) { mediaFlag = value; }

    // The path of the media file of the key and media type inside the database's media
    // folder, or an empty text when there is no database or the key could leave that folder
    // (separators, "..", drive letters).
    SString ResolveMediaPath(const SString& key, int mediaType) const;
    // True when the key names a file inside a folder and nothing else.
    static bool IsConfinedMediaKey(const SString& key);
    // The database that the stored relative path names beside the main file (see
    // ExternGameListLink).
    static SString ResolveRelativeDatabasePath(const SString& mainFile, const SString& stored);

private:
    // Checks and resolves a link just read from its record against this manager.
    void Resolve(AHyperLink& link);
    // Copies the media link's file to the next new file of its kind, which the link then
    // names and the manager lists as provisional; the link keeps its file when the copy fails.
    void CopyFileOf(FileBasedLink& media);

    TextLinkDatabase* database = nullptr;
    std::unique_ptr<TextLinkDatabase> ownedDatabase;
    std::unique_ptr<LinkDatabaseSource> source;
    const void* identifier = nullptr;
    SString savedDatabasePath;
    std::vector<SString> files;
    std::vector<bool> used;
    std::vector<bool> referenced;
    std::vector<SString> released;
    int lastFileIndex = -1;
    bool provisional = true;
    bool copyingFiles = false;
    bool mediaFlag = false;
};
