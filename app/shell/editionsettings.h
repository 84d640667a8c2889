#pragma once
// The settings map of the edition descriptor: key texts to value texts, made with the default
// entries and overlaid by the descriptor files ("shellversion.xml", then the edition file).
// A file changes only keys that have a default entry.
//
// Descriptor file (plain 8-bit text): its lines are joined without the line ends; a leading
// "<?xml ... ?>" declaration is skipped; the first element named "production" (the outermost
// one, else the first found depth first) holds the settings: each direct child is one
// setting, its tag name the key and its text the value, without leading blanks, tabs and line
// ends and without trailing blanks. Attributes and deeper children are not read; a later
// occurrence of a key wins.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <map>
#include <string>
#include <vector>

class EditionSettings {
public:
    // Longest text the text operations of the descriptor hand out.
    static constexpr unsigned kMaxValueText = 199;

    // The map with the default entries.
    EditionSettings();

    // Reads one descriptor file into the map; a missing or unreadable file, or one without a
    // "production" element, changes nothing.
    void LoadFile(const DirEntry& path);
    // LoadFile of the named file in the program's resource folder.
    void LoadProgramFile(const SString& name);
    // Reads descriptor text into the map (LoadFile after reading the lines).
    void LoadText(const std::string& text);

    // The value of the key, full length; empty (and reported) for a key without an entry.
    SString GetValue(const SString& key) const;
    // The value cut to its first 199 characters.
    SString GetValueText(const SString& key) const;

    // The keys in order.
    std::vector<SString> GetKeys() const;

private:
    std::map<std::string, std::string> values_;
};
