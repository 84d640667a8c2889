/*
 * Keeps the page and printing options in memory, gives them their defaults and moves them to and
 * from group "Print" of a settings file. Load and Save of the base class do the file work and hand
 * an opened RZConfig to the virtual ReadKeys and WriteKeys, so the derived set stores its extra
 * fields in the same group without a Load or Save of its own. The defaults come in two halves, one
 * per class, which the constructors and SetDefaults share. A new field needs a default, a write
 * and a read under one key name and one value type.
 */
#include "app/settings/printparams.h"

#include "app/core/texts/charclass.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/rzconfig.h"

namespace {

// The product's name, which opens the default page lines.
constexpr const char* kEditionName = "Ardenix";
// The catalog's word for a printed page, between the name and the placeholders.
constexpr std::int32_t kPageLineText = 1006;

} // namespace

PrintParams::PrintParams() : PrintParams("PrintParams") {}

// Calls the non-virtual half and not SetDefaults, because a virtual call made here would not reach
// a derived class and would trace a reset for a mere construction. Only the pointer is kept, so
// the name must outlive the set; the callers here pass literals.
PrintParams::PrintParams(const char* traceName) : traceName_(traceName) {
    SetPageDefaults();
}

// The page word is fetched at each call, so the line follows the catalog as it stands when a set
// is built or reset. With the word "Page" it would read "Ardenix Page, @N, @D".
SString PrintParams::DefaultPageLine() {
    return SString(kEditionName) + " " + GetMessageText(kPageLineText) + ", @N, @D";
}

// These values replace the header's member initialisers as soon as a set is constructed, so a
// changed default has to be changed here.
void PrintParams::SetPageDefaults() {
    PageStatus = 1;
    LeftBorder = 36;
    RightBorder = 36;
    TopBorder = 36;
    BottomBorder = 36;
    NumberOfColumns = 2;
    GapWidth = 12;
    LayoutStatus = 0x190;
    FirstPage = 1;
    PageTopLine = DefaultPageLine();
    PageBottomLine = PageTopLine;
}

void PrintParams::SetDefaults() {
    Trace("reset", traceName_);
    SetPageDefaults();
}

void PrintParams::Load(const DirEntry& path) {
    Trace("load", traceName_);
    RZConfig config(path);
    if (config.OpenGroup(GetGroup()))
        ReadKeys(config);
}

// The reset must come before the writing: RZConfig keeps the old value of a key that is already
// there, so without it a LeftBorder changed from 36 to 40 would stay 36. The file itself is saved
// when config goes out of scope.
void PrintParams::Save(const DirEntry& path) {
    Trace("save", traceName_);
    RZConfig config(path);
    config.ResetGroup(GetGroup());
    WriteKeys(config);
}

void PrintParams::WriteKeys(RZConfig& config) {
    config.WriteInt("PageStatus", PageStatus);
    config.WriteInt("LeftBorder", LeftBorder);
    config.WriteInt("RightBorder", RightBorder);
    config.WriteInt("TopBorder", TopBorder);
    config.WriteInt("BottomBorder", BottomBorder);
    config.WriteInt("NumberOfColumns", NumberOfColumns);
    config.WriteInt("GapWidth", GapWidth);
    config.WriteInt("LayoutStatus", LayoutStatus);
    config.WriteInt("FirstPage", FirstPage);
    config.WriteString("PageTopLine", PageTopLine);
    config.WriteString("PageBottomLine", PageBottomLine);
}

// A key that is missing, or stored under another value type, leaves its field as it was, so a file
// with some of the keys changes just those fields.
void PrintParams::ReadKeys(const RZConfig& config) {
    config.ReadInt("PageStatus", PageStatus);
    config.ReadInt("LeftBorder", LeftBorder);
    config.ReadInt("RightBorder", RightBorder);
    config.ReadInt("TopBorder", TopBorder);
    config.ReadInt("BottomBorder", BottomBorder);
    config.ReadInt("NumberOfColumns", NumberOfColumns);
    config.ReadInt("GapWidth", GapWidth);
    config.ReadInt("LayoutStatus", LayoutStatus);
    config.ReadInt("FirstPage", FirstPage);
    config.ReadString("PageTopLine", PageTopLine);
    config.ReadString("PageBottomLine", PageBottomLine);
}

// The base constructor has already set the page half, so only the chess half is left to do.
ChessPrintParams::ChessPrintParams() : PrintParams("ChessPrintParams") {
    SetChessDefaults();
}

// A reset through SetDefaults also empties the user's address and e-mail, as they belong to this
// half.
void ChessPrintParams::SetChessDefaults() {
    NotaFont = "Ardenix Figurine";
    NotaFontHeight = 14;
    DiaFont = "DiagramTTArdenix";
    DiaFontType = 0;
    DiaFontHeight = 20;
    AddrFont = "Liberation Sans";
    AddrFontHeight = 10;
    OppFont = "Liberation Sans";
    OppFontHeight = 14;
    RepertoireStatus = 0x1E;
    NumberOfLines = 15;
    MinLineLen = 6;
    LimitEmptyColumns = 6;
    MinMoveNumber = 4;
    NotationStatus = 0x4F3;
    MaxMoveNumber = 25;
    DiagramStatus = 0xA82F;
    DiaSize = 216;
    DiaIndent = 0;
    DiaTopText = SString();
    DiaBottomText = SString();
    CorrStatus = 0xA5;
    MyAddressX = 10;
    MyAddressY = 20;
    OpponentAddressX = 70;
    OpponentAddressY = 150;
    UserAddress = SString();
    UserEmail = SString();
    ScoresheetStatus = 0;
}

// Repeats the steps of the base method and does not call it; a step added there must be added here
// too.
void ChessPrintParams::SetDefaults() {
    Trace("reset", traceName_);
    SetPageDefaults();
    SetChessDefaults();
}

// Both halves go into one group, so a key name may not occur in both: the second write of a name
// would be ignored.
void ChessPrintParams::WriteKeys(RZConfig& config) {
    PrintParams::WriteKeys(config);
    config.WriteString("NotaFont", NotaFont);
    config.WriteInt("NotaFontHeight", NotaFontHeight);
    config.WriteString("DiaFont", DiaFont);
    config.WriteInt("DiaFontType", DiaFontType);
    config.WriteInt("DiaFontHeight", DiaFontHeight);
    config.WriteString("AddrFont", AddrFont);
    config.WriteInt("AddrFontHeight", AddrFontHeight);
    config.WriteString("OppFont", OppFont);
    config.WriteInt("OppFontHeight", OppFontHeight);
    config.WriteInt("RepertoireStatus", RepertoireStatus);
    config.WriteInt("NumberOfLines", NumberOfLines);
    config.WriteInt("MinLineLen", MinLineLen);
    config.WriteInt("LimitEmptyColumns", LimitEmptyColumns);
    config.WriteInt("MinMoveNumber", MinMoveNumber);
    config.WriteInt("NotationStatus", NotationStatus);
    config.WriteInt("MaxMoveNumber", MaxMoveNumber);
    config.WriteInt("DiagramStatus", DiagramStatus);
    config.WriteInt("DiaSize", DiaSize);
    config.WriteInt("DiaIndent", DiaIndent);
    config.WriteString("DiaTopText", DiaTopText);
    config.WriteString("DiaBottomText", DiaBottomText);
    config.WriteInt("CorrStatus", CorrStatus);
    config.WriteInt("MyAddressX", MyAddressX);
    config.WriteInt("MyAddressY", MyAddressY);
    config.WriteInt("OpponentAddressX", OpponentAddressX);
    config.WriteInt("OpponentAddressY", OpponentAddressY);
    // Line breaks and backslashes escaped, so the address keeps to one line of the file.
    config.WriteString("UserAddress", EscapeControlChars(UserAddress));
    config.WriteString("UserEmail", UserEmail);
    config.WriteInt("ScoresheetStatus", ScoresheetStatus);
}

void ChessPrintParams::ReadKeys(const RZConfig& config) {
    PrintParams::ReadKeys(config);
    config.ReadString("NotaFont", NotaFont);
    config.ReadInt("NotaFontHeight", NotaFontHeight);
    config.ReadString("DiaFont", DiaFont);
    config.ReadInt("DiaFontType", DiaFontType);
    config.ReadInt("DiaFontHeight", DiaFontHeight);
    config.ReadString("AddrFont", AddrFont);
    config.ReadInt("AddrFontHeight", AddrFontHeight);
    config.ReadString("OppFont", OppFont);
    config.ReadInt("OppFontHeight", OppFontHeight);
    config.ReadInt("RepertoireStatus", RepertoireStatus);
    config.ReadInt("NumberOfLines", NumberOfLines);
    config.ReadInt("MinLineLen", MinLineLen);
    config.ReadInt("LimitEmptyColumns", LimitEmptyColumns);
    config.ReadInt("MinMoveNumber", MinMoveNumber);
    config.ReadInt("NotationStatus", NotationStatus);
    config.ReadInt("MaxMoveNumber", MaxMoveNumber);
    config.ReadInt("DiagramStatus", DiagramStatus);
    config.ReadInt("DiaSize", DiaSize);
    config.ReadInt("DiaIndent", DiaIndent);
    config.ReadString("DiaTopText", DiaTopText);
    config.ReadString("DiaBottomText", DiaBottomText);
    config.ReadInt("CorrStatus", CorrStatus);
    config.ReadInt("MyAddressX", MyAddressX);
    config.ReadInt("MyAddressY", MyAddressY);
    config.ReadInt("OpponentAddressX", OpponentAddressX);
    config.ReadInt("OpponentAddressY", OpponentAddressY);
    // Unescapes only what was just read. When the key is missing, the field still holds plain
    // text, and a backslash in it must not be taken for an escape.
    if (config.ReadString("UserAddress", UserAddress))
        UserAddress = UnescapeControlChars(UserAddress);
    config.ReadString("UserEmail", UserEmail);
    config.ReadInt("ScoresheetStatus", ScoresheetStatus);
}
