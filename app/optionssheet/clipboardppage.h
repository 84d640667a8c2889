#pragma once
// CClipboardPPage: the options page where the user chooses in which form games and positions
// go to the clipboard: games as PGN (with or without the evaluation and clock commands) or as
// text, positions as FEN, text or diagram, and games also as HTML. It stores on Apply and OK.
#include "app/optionssheet/optionspage.h"

#include <array>

class ClipboardParams;

class CClipboardPPage : public OptionsPage {
public:
    static constexpr unsigned kTemplate = 5110;
    static constexpr int kHelpContext = 531;
    // The radio groups, each in the order of its values.
    static constexpr std::array<int, 2> kGameTypes = {5112, 5113};
    static constexpr std::array<int, 2> kPgnTypes = {5117, 5116};
    static constexpr std::array<int, 3> kPositionTypes = {5120, 5121, 5122};
    static constexpr int kWithHtml = 5410;

    // The page over the clipboard settings (not owned), which outlive it.
    explicit CClipboardPPage(ClipboardParams& clipboard);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Stores the four choices; true.
    bool Apply() override;
    void StoreOnOk() override;

private:
    // The PGN forms are offered for games copied as PGN only.
    void EnablePgnTypes();

    ClipboardParams& clipboard;
    int gameType = -1;
    int pgnType = -1;
    int positionType = -1;
};
