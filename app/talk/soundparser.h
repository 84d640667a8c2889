#pragma once
// SoundParser: the store of the sound-name file "talk.cht", which names the recorded speech
// files of a situation:
//     SYMBOL { "what the recording says", 1023, 1024; }
// A variant's text is its sound names joined by "/" ("1023/1024"); each integer name n is the
// speech file "n.wav" in the sound folder ("TALK", else "CHATTER") of the talk folder.
#include "app/talk/chatparser.h"

class SoundParser : public ChatParser {
public:
    // The entry keys of the program's name and of the address.
    static constexpr std::int16_t kProgramNameKey = 255;
    static constexpr std::int16_t kAddressKey = 155;

    // Reads the scrambled sound-name file with the symbol file.
    SoundParser(const std::string& symbolPath, const std::string& path);
    // A store of a text already unscrambled (path names it in reports and gives the folders).
    SoundParser(const std::string& symbolPath, const std::string& text, const std::string& path);

    // The speech files of a variant of the key's first entry, chosen by the least use, in
    // order; false (paths empty) without an entry. Names that are not integers are skipped:
    // they name no file.
    bool FindSound(std::int32_t key, std::vector<std::string>& paths);

    const PhraseEntry* GetProgramNameSound() const { return programNameSound; }
    const PhraseEntry* GetAddressSound() const { return addressSound; }
    const std::string& GetSoundFolder() const { return soundFolder; }
    const std::string& GetNameListPath() const { return nameListPath; }

protected:
    void Parse(IncFileParser& parser, const std::string& path) override;

private:
    void SetFolders(const std::string& path);
    void RememberSpecialEntries();

    const PhraseEntry* programNameSound = nullptr;
    const PhraseEntry* addressSound = nullptr;
    std::string soundFolder;
    std::string nameListPath;
};
