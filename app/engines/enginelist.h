#pragma once
// The installed engines, found without starting them: single-entry engine libraries
// (*.engine), engine plug-ins (*.eng, probed by loading them briefly) and UCI engine
// descriptions (*.uci), one entry each, sorted by name. Built for one use by a dialog or a
// chooser; it does not follow later changes in the folders. The user's inactive engines are
// kept in the inactive-list file "Inactive Engines.list" of the user's engine folder:
// u32 byte count of the rest, i32 number of paths, then each path (full, in small letters)
// as an i32 length and its characters.
#include "app/engines/oneengine.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class EngineList {
public:
    // Where the list looks.
    struct Folders {
        SString userEngine;    // the inactive-list file
        SString commonEngine;  // single-entry libraries
        SString programEngine; // plug-ins, and UCI descriptions shipped with the program
        SString commonUci;     // UCI descriptions for all users
        SString userUci;       // the user's UCI descriptions; "Inactive Engines" below it
    };
    static constexpr const char* kInactiveListName = "Inactive Engines.list";
    static constexpr const char* kInactiveFolderName = "Inactive Engines";
    // A list file with more paths than this is read as empty.
    static constexpr std::int32_t kMaxInactivePaths = 99999;

    // What a plug-in's probe tells.
    struct PluginProbe {
        SString name;
        SString author;
        std::uint32_t infoFlags = 0;
        std::uint64_t variantWord = 0;
        bool initialised = false;
        bool hasEng21 = false;
        int error = 0; // 1 not loadable, 2 lacks Eng5, Eng6 or Eng7
    };
    // What a UCI description tells.
    struct UciEntry {
        SString program;
        SString name;
        SString author;
        std::uint32_t infoFlags = 0;
        std::uint64_t variantWord = 0;
    };

    // Loads the inactive list, builds the list (the active engines, or with inactive the
    // inactive ones; with keepSpecial also the special kinds) and removes the entries that
    // do not fit the processor.
    EngineList(bool keepSpecial, bool inactive, Folders folders);
    EngineList(const EngineList&) = delete;
    EngineList& operator=(const EngineList&) = delete;

    // The four scans.
    void Build(bool keepSpecial, bool inactive);
    // Removes entries for another processor: with MMX the names holding "NO MMX"; without,
    // the engines needing MMX.
    void KeepFitting(bool processorHasMmx);
    // Inserts before the first entry whose name sorts after the entry's.
    void InsertSorted(std::unique_ptr<OneEngine> entry);
    // Removes solvers and, unless keepSpecial, the special kinds; then the names "Mate" and,
    // unless keepSpecial, "Tablebase" and "CDRom".
    void Prune(bool keepSpecial);
    // Removes every entry of the name (any letter case).
    void RemoveByName(const SString& name);
    // Keeps the entries that play the variant kind.
    void KeepVariant(int kind);
    // Keeps the entries whose information flags have a bit of the mask.
    void KeepSolvers(std::uint32_t mask);
    void RemoveUciDescribed();
    // The first index whose name starts with the text; -1 when none.
    int FindByPrefix(const SString& text) const;
    // The first index whose name equals the text; -1 when none.
    int FindByName(const SString& text) const;
    // The first index whose file name (of the description for UCI entries) equals the name,
    // any letter case; -1 when none.
    int FindByFileName(const SString& name) const;
    bool HasName(const SString& name) const { return FindByName(name) >= 0; }
    // The entry of standard chess whose name holds the name with the highest version behind
    // it; -1 when none.
    int FindBestByName(const SString& name) const;
    // The entry of the variant with the highest version, names holding the name first; -1
    // when none.
    int FindBestForVariant(const SString& name, int kind) const;

    int Count() const { return static_cast<int>(entries.size()); }
    // The entry at the index, or null.
    const OneEngine* Entry(int index) const;
    SString GetPath(int index) const;
    SString GetName(int index) const;
    SString GetAuthor(int index) const;
    SString GetIniPath(int index) const;
    std::uint32_t GetInfoFlags(int index) const;
    std::uint64_t GetVariantWord(int index) const;
    bool IsUciDescribed(int index) const;
    bool IsEngine64(int index) const;

    // The inactive paths (full, in small letters).
    const std::vector<std::string>& InactivePaths() const { return inactive; }
    // Reads the inactive-list file of the folder; a missing, unreadable or oversized file
    // gives an empty list.
    static std::vector<std::string> LoadInactiveList(const SString& userEngineFolder);
    // Reads an inactive-list file by its full path, as LoadInactiveList.
    static std::vector<std::string> ReadInactiveListFile(const SString& file);
    // The paths of an inactive-list file's bytes; empty for bytes that are no such list.
    static std::vector<std::string> ParseInactiveList(std::span<const std::uint8_t> bytes);
    // Writes the inactive-list file, making the folders on the way; false when it cannot be
    // written.
    static bool SaveInactiveList(const SString& userEngineFolder,
                                 const std::vector<std::string>& paths);
    // Writes an inactive-list file by its full path, as SaveInactiveList.
    static bool WriteInactiveListFile(const SString& file, const std::vector<std::string>& paths);
    // Copies the UCI descriptions the program ships (in the folders) into the user's folder
    // when that folder does not exist yet, never over a file that exists, and only those whose
    // engine program exists on this machine; true when the folder was made.
    static bool CopyUciFilesOnFirstRun(const SString& userUciFolder,
                                       const std::vector<SString>& shippedFolders);
    // Loads the plug-in briefly and asks its exports; false (with the error) when it cannot
    // be loaded or lacks one of Eng5, Eng6, Eng7.
    static bool ProbePlugin(const SString& path, PluginProbe& probe);
    // Reads a UCI description; false when it lacks Name, Author or Filename.
    static bool ReadUciEntry(const SString& descriptionPath, UciEntry& entry);
    // The description of a single-entry library: from the loaded engine of the path, else
    // from a temporary engine; false when none can be had.
    static bool ReadLibraryDescription(const SString& path,
                                       ChessEngine64::EngineDescription& description);

private:
    bool TakesFile(const std::string& path, bool inactive) const;
    void ScanLibraries(bool inactive);
    void ScanPlugins(bool keepSpecial, bool inactive);
    void ScanUci(const SString& folder, bool inactive, bool testInactive, bool onlyNewNames);
    template <typename Keep> void KeepIf(Keep keep);

    Folders folders;
    std::vector<std::string> inactive;
    std::vector<std::unique_ptr<OneEngine>> entries;
};
