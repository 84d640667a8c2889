#pragma once
// CLanguagePPage: the options page of the languages: the program language (which is also the
// first text language), the second language of multilingual texts, how texts in several
// languages are shown, and the transliteration of Cyrillic or Greek text. A new program
// language takes effect at once: the message catalogs of that language are loaded.
#include "app/optionssheet/optionspage.h"

#include <array>
#include <functional>
#include <vector>

class ChessParams;
class FrameParams;
class TranscriptData;

class CLanguagePPage : public OptionsPage {
public:
    static constexpr int kHelpContext = 12;
    static constexpr unsigned kTemplate = 529;
    static constexpr int kProgramLanguage = 1687;
    static constexpr int kSecondLanguage = 1688;
    // Display modes 0, 1, 2, and transliteration none, Cyrillic, Greek.
    static constexpr std::array<int, 3> kDisplayModes = {1659, 1196, 1197};
    static constexpr std::array<int, 3> kTransliterations = {5406, 5407, 5408};
    // The change bit of the page: the languages changed.
    static constexpr std::uint32_t kChangeBit = 0x80;

    // What the page changes besides the settings: the transliteration tables (null: none) and
    // the reload of the catalogs after a change of the program language.
    struct Languages {
        TranscriptData* transcription;
        std::function<void()> reloadCatalogs;
    };

    // The page over the settings (not owned), which outlive it.
    CLanguagePPage(FrameParams& frame, ChessParams& chess, Languages languages);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Stores the page once it was changed; true. The change bit stays for the sheet.
    bool Apply() override;
    void StoreOnOk() override;

private:
    void Store();
    int CodeAt(int list) const;

    FrameParams& frame;
    ChessParams& chess;
    Languages languages;
    std::vector<int> codes;
    int displayMode = -1;
    int transliteration = -1;
};
