#pragma once
// EcoSoundTable: the recorded comments on the openings, read from the scrambled file
// "ecosnd.cht". The file is a sequence of blocks, each a list of opening codes (single codes or
// ranges such as B20-B25) and the comments that go with them:
//     A00, B20-B25 { "what the recording says", 17; }
// The table has one slot per code from A00 (slot 0) to E99 (slot 499); an earlier block keeps
// its slots. A comment names the file "<number>.wav" in the folder "ECO" of the talk folder.
#include "app/talk/phraseentry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class IncFileParser;

class EcoSoundTable {
public:
    static constexpr int kSlots = 500;

    // Reads the scrambled file; a file that cannot be read leaves the table empty.
    explicit EcoSoundTable(const std::string& path);
    // A table of a text already unscrambled; path gives the talk folder and names reports.
    EcoSoundTable(const std::string& text, const std::string& path);

    // The path of a comment file of the slot, chosen by the least use; empty when the slot is
    // empty or the file does not exist.
    std::string GetSoundFile(int slot);
    // The entry of the slot, or null.
    const PhraseEntry* GetEntry(int slot) const;
    // The slot of a three-character code ("B20" or "b20" gives 120), or -1.
    static int CodeSlot(const std::string& code);

    const std::vector<std::string>& GetReports() const { return reports; }

private:
    void Parse(IncFileParser& parser);
    // Reads a code list up to its "{"; false when the list is not accepted.
    bool ECOList(IncFileParser& parser, std::vector<int>& slots);
    // Reads the comments of a block; answers whether it ended with "}".
    bool ReadComments(IncFileParser& parser, PhraseEntry& entry);
    void Store(std::unique_ptr<PhraseEntry> entry, const std::vector<int>& slots);

    std::string path;
    std::array<PhraseEntry*, kSlots> slots{};
    std::vector<std::unique_ptr<PhraseEntry>> owned;
    std::vector<std::string> reports;
};
