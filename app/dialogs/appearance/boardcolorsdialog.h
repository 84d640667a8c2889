#pragma once
// CBoardColorsDialog: one set of flat-board settings: the board design (a library board, a
// classic design, the user's colours or the user's pictures), the piece font and its size, the
// margin, coordinates, animation speed, rounded and smoothed pieces, shadows, the background
// behind the board and the replay controls. Apply stores and announces the change at once; OK
// stores and closes, and RunBoardColorsDialog announces it.
#include "app/dialogs/rzdialog.h"

#include <functional>
#include <vector>

class BoardParams;
class Color;
class DirEntry;

class CBoardColorsDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 369;
    static constexpr int kDesign = 1247;
    static constexpr int kWhiteColour = 1241;
    static constexpr int kBlackColour = 1242;
    static constexpr int kLightColour = 1243;
    static constexpr int kDarkColour = 1244;
    static constexpr int kFont = 1251;
    static constexpr int kProportion = 1249;
    static constexpr int kAnimation = 1246;
    static constexpr int kMargin = 1253;
    static constexpr int kCoordinates = 1245;
    static constexpr int kFixed = 1317;
    static constexpr int kShadows = 1318;
    static constexpr int kRounded = 1319;
    static constexpr int kAntiAlias = 1321;
    static constexpr int kTransparent = 1322;
    static constexpr int kBackground = 1252;
    static constexpr int kReplayLabel = 5436;
    static constexpr int kReplayNone = 5437;
    static constexpr int kReplayStrip = 5438;
    static constexpr int kReplayButtons = 5439;
    static constexpr int kReplayShown = 1051;
    static constexpr int kApply = 1316;
    // The classic design that forces the fixed pieces, the user's colours and pictures.
    static constexpr int kFixedDesign = 104;
    static constexpr int kUserColoursDesign = 107;
    static constexpr int kUserPicturesDesign = 108;
    // The background entries after the library's: a colour, a picture file.
    static constexpr int kColourBackground = 100;
    static constexpr int kPictureBackground = 101;
    // The design change the dialog announces (event 17): the board designs.
    static constexpr std::int32_t kDesignEvent = 17;
    static constexpr std::int32_t kBoardBits = 0x20;
    // The prefix of the diagram fonts the font list offers.
    static constexpr const char* kDiagramPrefix = "DiagramTT";

    // What the dialog asks of the user besides its own controls, and of the screen; the
    // defaults are the program's colour picker, picture chooser and user-pictures dialog and
    // the screen's colour depth.
    struct Choosers {
        std::function<bool(Color&)> pickColour;
        std::function<bool(plat::HWND, DirEntry&, const SString&)> pickPicture;
        // Runs the user board pictures dialog over the window; true after OK.
        std::function<bool(plat::CWnd*, BoardParams&)> userPictures;
        // The screen's bits per pixel.
        std::function<int()> colourDepth;
    };

    // The dialog over the parent on the board settings (not owned).
    CBoardColorsDialog(plat::CWnd* parent, BoardParams& board, Choosers choosers = {});

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // "Frame" of a margin: a fifth of it, 3 to 6.
    static int FrameOfMargin(int margin);
    // The design id of a list position and back, for a library of the count.
    static int DesignAt(int position, int libraryCount);
    static int PositionOfDesign(int design, int libraryCount);
    // The fonts whose name begins with the prefix, the prefix cut off.
    static std::vector<SString> DiagramFonts();
    // Stores the controls into the board settings.
    void Store();

private:
    void FillLists();
    void LoadValues();
    void ApplyFixedRule();
    void DesignChanged();
    void BackgroundChanged();
    void PickDesignColour(int button);
    void Apply();
    int SelectedDesign() const;
    int Slider(int id) const;
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    void SetSlider(int id, int low, int high, int position);

    BoardParams& board;
    Choosers choosers;
    bool initialising = false;
    int boardCount = 0;
    int backgroundCount = 0;
};

// Runs the board colours dialog over the active frame on the board settings; after OK
// announces the design change of the board designs with the settings as its data. True after
// OK.
bool RunBoardColorsDialog(BoardParams& board);
// The same with other choosers (tests).
bool RunBoardColorsDialog(BoardParams& board, const CBoardColorsDialog::Choosers& choosers);
