#pragma once
// The eight print-setup pages: page layout, page numbers, header and footer lines, the parts of
// a printed game, diagram coordinates, diagrams, diagram captions and fonts. Each shows its part
// of the print settings when it opens and writes it back in the sheet's OK step; the
// coordinates and fonts pages also copy their values into the text-export settings.
#include "app/printing/textexportdialogs/textexportpages.h"

#include <string>

class ChessPrintParams;
class TextFileParams;

// A page over the print settings and the text-export settings (neither owned), with the
// helpers of spin fields.
class PrintSetupPage : public TextExportPage {
public:
    PrintSetupPage(unsigned templateId, int titleText, ChessPrintParams& print,
                   TextFileParams& text);

protected:
    // Sets the spin's range and the number of its field (the edit before it).
    void SetSpin(int spin, int low, int high, int value);
    // The number of the spin's field, held within the spin's range.
    int SpinValue(int spin);
    // Puts the catalog texts on the controls: pairs of control and text.
    void SetTexts(std::initializer_list<std::pair<int, int>> texts);

    ChessPrintParams& print;
};

// Columns, gap and borders, and the rules between columns.
class CPrintSetupLayout : public PrintSetupPage {
public:
    static constexpr unsigned TemplateId = 107;
    static constexpr int kColumns = 1415, kGap = 1418, kLeft = 1404, kRight = 1410, kTop = 1411;
    static constexpr int kBottom = 1412, kRules = 1419;

    CPrintSetupLayout(ChessPrintParams& print, TextFileParams& text);
    plat::BOOL OnInitDialog() override;
    void OnOK() override;
};

// Page numbers: on or off, top or bottom, the alignment and the first number.
class CPrintSetupNumbers : public PrintSetupPage {
public:
    static constexpr unsigned TemplateId = 444;
    static constexpr int kOn = 1431, kTop = 1420, kBottom = 1421, kLeft = 1425, kCentre = 1426;
    static constexpr int kRight = 1427, kFirstLabel = 1428, kFirst = 1429, kFirstSpin = 1430;

    CPrintSetupNumbers(ChessPrintParams& print, TextFileParams& text);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Bits 0x0F0 rebuilt: the place only with page numbers on, the alignment always.
    void OnOK() override;

private:
    void EnableControls();
};

// The header and footer lines with their alignment and texts.
class CPrintSetupTitle : public PrintSetupPage {
public:
    static constexpr unsigned TemplateId = 445;
    static constexpr int kHeader = 1432, kFooter = 1433, kHeaderLeft = 1434, kHeaderCentre = 1435;
    static constexpr int kHeaderRight = 1436, kHeaderText = 1437, kFooterLeft = 1438;
    static constexpr int kFooterCentre = 1439, kFooterRight = 1440, kFooterText = 1441;

    CPrintSetupTitle(ChessPrintParams& print, TextFileParams& text);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Bits 0xF00 rebuilt from the lines that are on; both texts stored as typed.
    void OnOK() override;

private:
    void EnableControls();
};

// The parts of a printed game.
class CPrintSetupGames : public PrintSetupPage {
public:
    static constexpr unsigned TemplateId = 446;
    static constexpr int kDiagrams = 1443, kEndColumn = 1451, kSmallVariations = 1046;
    static constexpr int kWholeGames = 1446, kMoveLimit = 1448, kLimit = 1449, kLimitSpin = 1450;

    CPrintSetupGames(ChessPrintParams& print, TextFileParams& text);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The notation status from the ticked boxes alone; the move limit only without whole games.
    void OnOK() override;

private:
    void EnableControls();
};

// Diagram coordinates and the sides they stand on.
class CPrintSetupCoordinates : public PrintSetupPage {
public:
    static constexpr unsigned TemplateId = 449;
    static constexpr int kOn = 1479, kAllSides = 1480, kLeftTop = 1481, kLeftBottom = 1482;
    static constexpr int kRightTop = 1483, kRightBottom = 1484;

    CPrintSetupCoordinates(ChessPrintParams& print, TextFileParams& text);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The chosen sides into the diagram status and the text-export diagram flags.
    void OnOK() override;

private:
    void EnableControls();
};

// Diagram options, kind, size and indent.
class CPrintSetupDiagrams : public PrintSetupPage {
public:
    static constexpr unsigned TemplateId = 450;
    static constexpr int kFlipped = 1481, kMarker = 1482, kNumbered = 1483, kColoured = 1496;
    static constexpr int kFromColumn = 1484, kIndent = 1487, kFontDiagrams = 1492;
    static constexpr int kBitmapDiagrams = 1493, kSize = 1486, kSizeSpin = 1490;
    static constexpr int kIndentValue = 1488, kIndentSpin = 1489;

    CPrintSetupDiagrams(ChessPrintParams& print, TextFileParams& text);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

private:
    void EnableControls();
};

// The captions above and below diagrams.
class CPrintSetupDiaTitle : public PrintSetupPage {
public:
    static constexpr unsigned TemplateId = 451;
    static constexpr int kAbove = 1506, kOwnAbove = 1505, kNames = 1509, kBelow = 1496;
    static constexpr int kPreviousMove = 1501, kNextMove = 1502, kComment = 1503, kOwnBelow = 1504;
    static constexpr int kAboveText = 1507, kBelowText = 1508;

    CPrintSetupDiaTitle(ChessPrintParams& print, TextFileParams& text);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

private:
    void EnableControls();
};

// The notation and diagram fonts and the diagram font type.
class CPrintSetupFonts : public PrintSetupPage {
public:
    static constexpr unsigned TemplateId = 452;
    static constexpr int kNotationButton = 1510, kDiagramButton = 1511, kNotationName = 1512;
    static constexpr int kDiagramName = 1513, kTypeLabel = 1514, kTypeList = 1516;
    static constexpr int kAddressButton = 1519, kOpponentButton = 1520, kAddressName = 1521;
    static constexpr int kOpponentName = 1522;

    CPrintSetupFonts(ChessPrintParams& print, TextFileParams& text);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Heights, type and faces into the print settings, notation and diagram also into the
    // text-export settings.
    void OnOK() override;

private:
    struct Choice {
        std::string face;
        int height;
    };
    void ChooseFont(Choice& choice, int nameId);

    Choice notation;
    Choice diagram;
    Choice address;
    Choice opponent;
};
