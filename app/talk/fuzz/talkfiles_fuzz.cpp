// The talking opponent's files on any bytes: the first byte picks the reader (a phrase file, the
// sound-name file, the ECO comment file, or a scrambled file's unscrambling), the rest is the
// file's text. Every reader must stop at the first error and keep what it read, never read out of
// bounds.
#include "app/talk/chatparser.h"
#include "app/talk/ecosoundtable.h"
#include "app/talk/soundparser.h"
#include "app/talk/talkscrambler.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// A symbol file of this process, written once.
const std::string& SymbolPath() {
    static const std::string path = [] {
        const std::string file = fuzz::ScratchFolder() + "symbols.inc";
        std::ofstream(file) << "enum { ZERO, GREETING, FAREWELL, CHECK, MATE, B20 };";
        return file;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0: {
        ChatParser store;
        store.LoadText(SymbolPath(), text, "fuzz.strings");
        std::string out;
        for (const PhraseEntry& entry : store.GetEntries())
            store.GetText(entry.key, out);
        break;
    }
    case 1: {
        SoundParser store(SymbolPath(), text, "/nonexistent/talk.cht");
        std::vector<std::string> paths;
        for (const PhraseEntry& entry : store.GetEntries())
            store.FindSound(entry.key, paths);
        break;
    }
    case 2: {
        EcoSoundTable table(text, "/nonexistent/ecosnd.cht");
        for (int slot = 0; slot < EcoSoundTable::kSlots; ++slot)
            table.GetSoundFile(slot);
        break;
    }
    default: {
        std::string plain;
        TalkScrambler::Unscramble(text, plain);
        break;
    }
    }
    return 0;
}
