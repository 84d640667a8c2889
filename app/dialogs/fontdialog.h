#pragma once
// The program's font dialog and the shared font picker: the screen's font faces, a list of
// sizes, optional bold, italic and underline boxes and a live sample drawn with the figurine
// fonts, so that move texts look as they will in the panes. The caller's font changes only
// when the user confirms.
#include "app/dialogs/rzdialog.h"
#include "framework/draw/font.h"

#include <memory>
#include <string>
#include <vector>

class TextWindow;

class RZFontDialog : public RZDialog {
public:
    // The dialog's description (in the frame's resource library) and its controls.
    static constexpr unsigned TemplateId = 392;
    static constexpr int FaceList = 1000;
    static constexpr int SizeBox = 1048;
    static constexpr int BoldBox = 1311;
    static constexpr int ItalicBox = 1312;
    static constexpr int UnderlineBox = 1313;
    static constexpr int SamplePlace = 1166;
    // Catalog texts of the boxes and the title.
    static constexpr int BoldMessage = 493;
    static constexpr int UnderlineMessage = 494;
    static constexpr int ItalicMessage = 495;
    static constexpr int TitleMessage = 1091;

    // Edits a copy of the font; withStyles lets the user change bold, italic and underline.
    RZFontDialog(plat::CWnd* parent, const Font& font, bool withStyles);
    ~RZFontDialog() override;

    // A copy of the font as edited.
    Font GetFont() const { return font; }
    // Weight 700 when bold is checked (else 400), italic and underline as checked.
    void ApplyStyles(Font& target) const;
    // The sizes offered: 8 to 13, 14 to 30 by 2, 36 to 96 by 6.
    static const std::vector<int>& OfferedSizes();
    // The index of the offered size nearest to the height (the earlier one on a tie).
    static int NearestSizeIndex(int height);
    // The sample window; null before initialisation.
    TextWindow* GetSample() const { return sample; }

    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void UpdateSample();

    Font font;
    bool withStyles;
    std::string face;
    std::string sizeText;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    std::unique_ptr<Window> sampleSlot;
    TextWindow* sample = nullptr;
};

// Asks for a font over the active frame window; true on OK, when the font takes the choice.
bool PickFont(Font& font, bool withStyles);
