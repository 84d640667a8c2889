#pragma once
// The page and printer settings (group "Print"): the page layout every printout uses, and what
// printed games, diagrams, repertoires, correspondence forms and score sheets add to it. The
// numbers are stored as they are; the printing code gives the status bits their meaning.
#include "app/settings/params.h"
#include "framework/base/sstring.h"

#include <cstdint>

class RZConfig;

// The page layout: margins, columns, header and footer lines, first page number, status bits.
class PrintParams : public Params {
public:
    // Empty lines, then the defaults.
    PrintParams();
    // Reads group "Print" through ReadKeys; missing keys keep their values.
    void Load(const DirEntry& path) override;
    // Empties group "Print" and writes it through WriteKeys.
    void Save(const DirEntry& path) override;
    // The page defaults; header and footer are the edition's name, a blank, the catalog's page
    // word and ", @N, @D".
    void SetDefaults() override;
    // Writes the page keys in their fixed order into the open group.
    virtual void WriteKeys(RZConfig& config);
    // Reads the page keys from the open group.
    virtual void ReadKeys(const RZConfig& config);
    // The set's group in its settings file.
    static const char* GetGroup() { return "Print"; }
    // The default header and footer line: the edition's name, " ", the page word, ", @N, @D".
    static SString DefaultPageLine();

    std::int32_t PageStatus = 1;       // "PageStatus": page options of the printing code
    std::int32_t LeftBorder = 36;      // "LeftBorder"
    std::int32_t RightBorder = 36;     // "RightBorder"
    std::int32_t TopBorder = 36;       // "TopBorder"
    std::int32_t BottomBorder = 36;    // "BottomBorder"
    std::int32_t NumberOfColumns = 2;  // "NumberOfColumns": text columns per page
    std::int32_t GapWidth = 12;        // "GapWidth": gap between columns
    std::int32_t LayoutStatus = 0x190; // "LayoutStatus": layout options of the printing code
    std::int32_t FirstPage = 1;        // "FirstPage": number of the first page
    SString PageTopLine;               // "PageTopLine": "@N" page number, "@D" date
    SString PageBottomLine;            // "PageBottomLine"

protected:
    // A set that names itself to the trace hook with the class name given.
    explicit PrintParams(const char* traceName);
    // Sets the page fields (and not those of a derived set) to their defaults.
    void SetPageDefaults();
    // The class name the set reports to the trace hook.
    const char* traceName_;
};

// The program's global page set: the page layout plus fonts, notation, diagram, repertoire,
// correspondence and score-sheet options and the user's address.
class ChessPrintParams final : public PrintParams {
public:
    // Empty texts, then the defaults.
    ChessPrintParams();
    // The page defaults and the chess printing defaults.
    void SetDefaults() override;
    // The page keys, then the chess printing keys in their fixed order.
    void WriteKeys(RZConfig& config) override;
    // The page keys, then the chess printing keys.
    void ReadKeys(const RZConfig& config) override;

    SString NotaFont;                     // "NotaFont": face of the notation font
    std::int32_t NotaFontHeight = 14;     // "NotaFontHeight"
    SString DiaFont;                      // "DiaFont": face of the diagram font
    std::int32_t DiaFontType = 0;         // "DiaFontType": kind of diagram font
    std::int32_t DiaFontHeight = 20;      // "DiaFontHeight"
    SString AddrFont;                     // "AddrFont": face of the address block
    std::int32_t AddrFontHeight = 10;     // "AddrFontHeight"
    SString OppFont;                      // "OppFont": face of the opponent's address
    std::int32_t OppFontHeight = 14;      // "OppFontHeight"
    std::int32_t RepertoireStatus = 0x1E; // "RepertoireStatus"
    std::int32_t NumberOfLines = 15;      // "NumberOfLines": lines per repertoire entry
    std::int32_t MinLineLen = 6;          // "MinLineLen"
    std::int32_t LimitEmptyColumns = 6;   // "LimitEmptyColumns"
    std::int32_t MinMoveNumber = 4;       // "MinMoveNumber"
    std::int32_t NotationStatus = 0x4F3;  // "NotationStatus"
    std::int32_t MaxMoveNumber = 25;      // "MaxMoveNumber"
    std::int32_t DiagramStatus = 0xA82F;  // "DiagramStatus"
    std::int32_t DiaSize = 216;           // "DiaSize"
    std::int32_t DiaIndent = 0;           // "DiaIndent"
    SString DiaTopText;                   // "DiaTopText": text above diagrams
    SString DiaBottomText;                // "DiaBottomText": text below diagrams
    std::int32_t CorrStatus = 0xA5;       // "CorrStatus"
    std::int32_t MyAddressX = 10;         // "MyAddressX"
    std::int32_t MyAddressY = 20;         // "MyAddressY"
    std::int32_t OpponentAddressX = 70;   // "OpponentAddressX"
    std::int32_t OpponentAddressY = 150;  // "OpponentAddressY"
    SString UserAddress;                  // "UserAddress": several lines, stored on one
    SString UserEmail;                    // "UserEmail"
    std::int32_t ScoresheetStatus = 0;    // "ScoresheetStatus"

private:
    // Sets the chess printing fields to their defaults.
    void SetChessDefaults();
};
