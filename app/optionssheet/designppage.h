#pragma once
// CDesignPPage: the options page of the program's look: the backgrounds of its windows and of
// the board windows (a library background, a colour or a picture of the user's choice), the
// system's colours, large toolbar buttons, pane titles, colour gradients, high-quality text and
// the splitter width; its buttons open the board colours and the 3D board options. Apply stores
// and announces what changed as a design change.
#include "app/optionssheet/optionspage.h"
#include "framework/base/direntry.h"

#include <functional>
#include <string>
#include <vector>

class BoardParams;
class Color;
class LayoutParams;

class CDesignPPage : public OptionsPage {
public:
    static constexpr unsigned kTemplate = 520;
    static constexpr int kHelpContext = 61;
    static constexpr int kWindowBackgrounds = 1252;
    static constexpr int kBoardBackgrounds = 1253;
    static constexpr int kSystemColours = 1309;
    static constexpr int kLargeToolBar = 1046;
    static constexpr int kPaneTitles = 1047;
    static constexpr int kGradients = 1048;
    static constexpr int kHighQualityText = 1049;
    static constexpr int kSplitter = 1673;
    static constexpr int kSplitterSpin = 1004;
    static constexpr int kBoardColours = 1637;
    static constexpr int kBoard3DOptions = 5089;
    // What each control changes, as bits of the design change.
    static constexpr std::uint32_t kWindowBackgroundBit = 0x2;
    static constexpr std::uint32_t kSplitterBit = 0x4;
    static constexpr std::uint32_t kLargeToolBarBit = 0x8;
    static constexpr std::uint32_t kSystemColoursBit = 0x10;
    static constexpr std::uint32_t kBoardBackgroundBit = 0x20;
    static constexpr std::uint32_t kGradientsBits = 0x62;
    static constexpr std::uint32_t kHighQualityTextBit = 0x400;
    static constexpr std::uint32_t kPaneTitlesBit = 0x4000;
    // The framework's named colour of window text (the system's colours).
    static constexpr int kWindowTextColour = 20;

    // The backgrounds the lists offer and the user's own choices.
    struct Backgrounds {
        std::vector<SString> windows; // the library's window backgrounds
        std::vector<SString> boards;  // the library's board backgrounds
        // Asks for a colour; true when the user confirmed one.
        std::function<bool(Color&)> pickColour;
        // Asks for a picture file; true when the user chose one.
        std::function<bool(DirEntry&)> pickPicture;
        // Switches the framework's own drawing of controls on (visual styles off).
        std::function<void()> drawControlsOwn;
        // Runs the board colours dialog on the board's settings; true after OK.
        std::function<bool(BoardParams&)> boardColours;
        // Runs the 3D board options on the board's 3-D settings; true after OK.
        std::function<bool(BoardParams&)> board3DOptions;
    };

    // The page over the window design and the board's settings (not owned), which outlive it.
    CDesignPPage(LayoutParams& layout, BoardParams& board, Backgrounds backgrounds);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Stores and, with changes, announces them as a design change; clears the bits.
    bool Apply() override;
    void StoreOnOk() override;

    // The background code of a list position (the library's count first, then 100 and 101),
    // and the position of a code.
    static int CodeAt(int position, int libraryCount);
    static int PositionOf(int code, int libraryCount);
    // The splitter width of the text: 3 to 20, 3 for a text without a number.
    static int SplitterWidth(const std::string& text);

private:
    void FillList(int list, const std::vector<SString>& names, int code);
    void ChooseWindowBackground();
    void ChooseBoardBackground();
    void RunBoardColours();
    void RunBoard3DOptions();
    int Selection(int list) const;
    void Store();

    LayoutParams& layout;
    BoardParams& board;
    Backgrounds backgrounds;
    bool filling = false;
};
