// The native database's member file of whole tag texts ("rzn"), read and extended through the
// database: a sound database whose games keep long Site, White, Event and Black values is made
// once; each input takes the member's place in a fresh copy. The database is opened and every
// header read (which looks each game's texts up in the file), then a game with four new whole
// texts is appended. After the database is opened again, every text the appended game's
// extension names must come back as it was given, whatever the file held before.
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/members/filerzn.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "common/fuzz/scratchfile.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Values longer than their fields: games that share the first characters share a cut text and
// are told apart by their index.
const std::string kSite = "Palma de Mallorca (GMA) 49/649 round ";
const std::string kName = "Galliamova-Ivanchuk Alisa (IM) (UKR) ";
const std::string kEvent = "Interzonal Tournament of the World Chess Federation, section ";

// A short game whose four tags hold whole values ending in the suffix.
RZGame GameWithWholeTexts(unsigned seed, const std::string& suffix) {
    RZGame game = rzgtest::MakeGame(seed, 6, false);
    GameHeader& header = game.header;
    header.record.kindWord = HeaderRecord::KindGame;
    const std::array<std::string, HeaderWholeTexts::kTagCount> whole = {
        kName + suffix, "Black " + kName + suffix, kEvent + suffix, kSite + suffix};
    header.whitePlayer.SetLastName(SString(whole[HeaderWholeTexts::kWhite].c_str()));
    header.blackPlayer.SetLastName(SString(whole[HeaderWholeTexts::kBlack].c_str()));
    header.tournament.SetTitle(SString(whole[HeaderWholeTexts::kEvent].c_str()));
    header.tournament.SetPlace(SString(whole[HeaderWholeTexts::kSite].c_str()));
    header.wholeTexts.texts = whole;
    return game;
}

const fs::path& SoundDatabase() {
    static const fs::path folder = [] {
        const fs::path made = fs::path(fuzz::ScratchFolder()) / "sound";
        fs::create_directories(made);
        RzgDatabase db(SString((made / "db.rzh").string().c_str()), true, false);
        for (unsigned seed = 1; seed <= 4; ++seed) {
            RZGame game = GameWithWholeTexts(seed, std::to_string(seed));
            db.AppendGame(&game);
        }
        db.CloseFiles();
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& sound = SoundDatabase();
    const fs::path work = fs::path(fuzz::ScratchFolder()) / "work";
    fs::remove_all(work);
    fuzz::CopyScratchFolder(sound, work);
    fuzz::WriteScratch("work/db.rzn", data, size);
    const SString path((work / "db.rzh").string().c_str());
    RZGame appended = GameWithWholeTexts(9, "appended");
    int number = 0;
    {
        RzgDatabase db(path, false, false);
        const int count = db.GetGameCount();
        for (int n = 1; n <= count && n <= 12; ++n) {
            GameHeader header;
            db.LoadHeader(n, &header);
        }
        if (db.AppendGame(&appended) != 0)
            return 0;
        number = db.GetGameCount();
        db.CloseFiles();
    }
    RzgDatabase reopened(path, false, false);
    GameHeader loaded;
    if (reopened.LoadHeader(number, &loaded) != 0)
        return 0;
    for (int t = 0; t < HeaderWholeTexts::kTagCount; ++t) {
        const auto tag = static_cast<HeaderWholeTexts::Tag>(t);
        if (FileRzn::IndexOf(loaded.extension, tag) != 0 &&
            loaded.wholeTexts.texts[std::size_t(t)] !=
                appended.header.wholeTexts.texts[std::size_t(t)])
            std::abort();
    }
    return 0;
}
