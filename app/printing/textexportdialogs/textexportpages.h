#pragma once
// The six pages of the text export sheet: format and file, fonts, RTF, HTML, plain text and
// PGN. Each shows its part of the text-export settings when it opens and writes it back in
// the sheet's OK step; a cancelled sheet changes nothing.
#include "app/dialogs/rzpropertysheet.h"
#include "app/printing/textexportdialogs/textexportchoices.h"

#include <string>
#include <vector>

class TextFileParams;

// A page of the sheet over the settings (not owned), with the button helpers the pages share.
class TextExportPage : public RZPropertyPage {
public:
    TextExportPage(unsigned templateId, TextFileParams& params)
        : RZPropertyPage(templateId), params(params) {}

protected:
    bool IsChecked(int id);
    void SetChecked(int id, bool checked);
    void Enable(int id, bool enabled);
    // Adds a group of radios (ids in order) with the index checked; answers the group's number.
    // The page keeps each group's choice itself and shows all of them after every radio click,
    // so the groups of a page never clear one another.
    int AddRadioGroup(std::vector<int> ids, int index);
    // The chosen index of the group.
    int RadioChoice(int group) const { return radioGroups[static_cast<std::size_t>(group)].index; }
    // When the clicked control is a radio of a group, makes it the group's choice, shows every
    // group's choice and answers true.
    bool TakeRadioClick(int id);
    // Puts the catalog text on the control, followed by the suffix.
    void SetCatalogText(int id, int text, const char* suffix = "");

    TextFileParams& params;

private:
    struct RadioGroup {
        std::vector<int> ids;
        int index = 0;
    };
    void ShowRadioChoices();

    std::vector<RadioGroup> radioGroups;
};

// Format and file: the writer, the export file and the variation style.
class CTextfileFormat : public TextExportPage {
public:
    static constexpr unsigned TemplateId = 102;
    static constexpr int kCaption = 1150, kRtf = 1151, kHtml = 1152, kPlain = 1153, kPgn = 1154;
    static constexpr int kPath = 1149, kBrowse = 1148, kStyleCaption = 5322;
    static constexpr int kNormal = 1155, kDeep = 1156;
    // The radio groups of the page.
    static constexpr int kFormatGroup = 0, kStyleGroup = 1;

    explicit CTextfileFormat(TextFileParams& params);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // "FormatStatus" from the radios (0x200 with deep brackets), "FileName" from the path.
    void OnOK() override;
    // The page names the export file: the cursor goes into the file field, its text selected,
    // so that a name typed replaces it.
    void OnEnterPage() override;

private:
    // Puts the format's extension on the path in the field.
    void ChangeExtension(TextExportFormat format);
    void Browse();
};

// The notation and diagram fonts.
class CTextfileFonts : public TextExportPage {
public:
    static constexpr unsigned TemplateId = 877;
    static constexpr int kNotationButton = 1164, kDiagramButton = 1165, kNotationName = 1168;
    static constexpr int kDiagramName = 1169, kTypeCaption = 1166, kTypeList = 1167;
    // The diagram font kinds of the list, in order.
    static constexpr const char* kFontTypes[] = {"Ardenix Standard", "Ardenix Alternate",
                                                 "Ardenix DTP", "Linares/Zurich/Hastings",
                                                 "Chess OLE"};

    explicit CTextfileFonts(TextFileParams& params);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

private:
    // The font chooser on the face and height; a confirmed choice replaces both.
    void ChooseFont(std::string& face, int& height, int nameId);

    std::string notationFace;
    int notationHeight;
    std::string diagramFace;
    int diagramHeight;
};

// The RTF diagram options and the plain document.
class CTextfileRTF : public TextExportPage {
public:
    static constexpr unsigned TemplateId = 874;
    static constexpr int kDiagrams = 1163, kFlipped = 1164, kBorder = 1165, kCoordinates = 1155;
    static constexpr int kCoordinateCaption = 1156, kPlain = 1166;
    static constexpr int kAllSides = 1158, kLeftTop = 1159, kLeftBottom = 1160, kRightTop = 1161;
    static constexpr int kRightBottom = 1162;

    explicit CTextfileRTF(TextFileParams& params);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // "RTFStatus": 0x100, the ticked boxes' bits and the coordinate choice's bits.
    void OnOK() override;

private:
    // Each switch enables what lies below it; a cleared switch disables everything below.
    void EnableControls();
};

// The HTML diagram options.
class CTextfileHTML : public TextExportPage {
public:
    static constexpr unsigned TemplateId = 875;
    static constexpr int kDiagrams = 1176, kFlipped = 1177, kTable = 1180, kKindCaption = 1797;
    static constexpr int kFont = 1179, kGif = 1181, kJpeg = 1182;

    explicit CTextfileHTML(TextFileParams& params);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // "HTMLStatus" rebuilt from the page alone (the figurine-font bit cleared).
    void OnOK() override;

private:
    void EnableControls();
};

// The plain-text layout.
class CTextfilePlaintext : public TextExportPage {
public:
    static constexpr unsigned TemplateId = 876;
    static constexpr int kWrap = 1170, kWidth = 1171, kWidthSpin = 1172, kIndent = 1173;
    static constexpr int kDiagrams = 1177, kKindCaption = 1174, kFen = 1175, kPieceList = 1176;
    static constexpr int kMinWidth = 20, kMaxWidth = 9999;

    explicit CTextfilePlaintext(TextFileParams& params);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // A width outside 20 to 9999 keeps the page open.
    void DoDataExchange(plat::CDataExchange* exchange) override;
    // "TextStatus" rebuilt and "MaxWidth" from the field.
    void OnOK() override;

private:
    void EnableControls();

    int width;
};

// The PGN options: evaluations and times as plain text, and the export options that change
// the tags of games as they were read (PgnWriteOptions).
class CTextfilePGN : public TextExportPage {
public:
    static constexpr unsigned TemplateId = 878;
    static constexpr int kPlainComments = 1183;
    static constexpr int kEventFromSite = 1184, kPlyCountAlways = 1185, kCompleteDates = 1186;
    static constexpr int kInitialsWithDot = 1187, kCrLf = 1188;

    explicit CTextfilePGN(TextFileParams& params);
    plat::BOOL OnInitDialog() override;
    // "PGNStatus": 1 for plain evaluations, and the bit of each ticked export option.
    void OnOK() override;
};
