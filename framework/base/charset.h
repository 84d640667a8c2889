#pragma once
// The eight single-byte character sets of older files and foreign systems, the table
// conversion between them, and the library's choice of a Cyrillic or Greek alphabet.
//
// Every byte 128-255 of a set maps to a 16-bit character code: for characters at
// U+0000..U+017F the code is the Unicode value; every other character of the eight sets
// (typographic quotes, box drawing, Greek and mathematical signs...) has a private code
// from 0x0193 to 0x02AF. So every code lies in 0..0x02AF.

// An 8-bit character set; the values are stored in files and settings.
enum CharSet : int {
    CharSetUnknown = 0, // no particular set; never converted
    CharSetWindows = 1, // Windows Latin 1 (code page 1252)
    CharSetMac = 2,     // Macintosh Roman
    CharSetDos437 = 3,  // DOS US
    CharSetDos850 = 4,  // DOS Western European
    CharSetDos860 = 5,  // DOS Portuguese
    CharSetDos861 = 6,  // DOS Icelandic
    CharSetDos863 = 7,  // DOS Canadian French
    CharSetDos865 = 8,  // DOS Nordic
    CharSetSystem = 9,  // the system's set, replaced by GetSystemCharSet()
    CharSetRaw = 10     // bytes that are never converted
};

// Number of real sets (CharSetWindows..CharSetDos865), the columns of the tables.
inline constexpr int CharSetTableColumns = 8;
// Number of 16-bit character codes (0..0x02AF), the rows of CodeToByteTable.
inline constexpr int CharCodeCount = 0x02B0;

// Code of each byte 128..255 (row byte - 128) in each real set (column set - 1).
extern const unsigned short ByteToCodeTable[128][CharSetTableColumns];
// Byte of each code in each real set (column set - 1); 0 when the set lacks it.
extern const unsigned char CodeToByteTable[CharCodeCount][CharSetTableColumns];

// The system's character set: CharSetWindows.
CharSet GetSystemCharSet();

// Converts a zero-terminated text in place between two real sets (1..8); a byte without
// counterpart in the target set is kept. Does nothing for any other set value.
void ImpStringConvert(char* text, CharSet from, CharSet to);

// Converts one byte between two sets (CharSetSystem allowed); 0 for a byte of 128 or more
// that the target set lacks or when either set is CharSetUnknown or CharSetRaw.
char ImpCharConvert(char c, CharSet from, CharSet to);

// The 16-bit code of byte c in a real set; a byte below 128 is its own code.
unsigned short ImpCharToChar16(char c, CharSet set);

// The byte of a code (0..0x02AF) in a real set; 0 when the set lacks the character.
char ImpChar16ToChar(unsigned short code, CharSet set);

// Whether the user works with Cyrillic (code page 1251) or Greek (code page 1253) text:
// which bytes are letters of that alphabet, and the code page to read such text with.
class TranscriptData {
public:
    // The "none" state: no alphabet, code page 0 (the system's ANSI code page).
    TranscriptData();
    // Copies language, table and code page.
    TranscriptData(const TranscriptData& other) = default;
    // Copies language, table and code page.
    TranscriptData& operator=(const TranscriptData& other) = default;

    // Back to the "none" state.
    void Disable();
    // Cyrillic letters of code page 1251.
    void SetToCyrillic();
    // Greek letters of code page 1253.
    void SetToGreek();
    // 1 Cyrillic, 2 Greek, anything else none.
    void SetToLanguage(int language);

    // True for Cyrillic or Greek.
    bool IsTranscript() const { return language == 1 || language == 2; }
    // True for Cyrillic.
    bool IsCyrillic() const { return language == 1; }
    // True for Greek.
    bool IsGreek() const { return language == 2; }
    // Whether byte c is a letter of the alphabet (always false in the "none" state).
    bool IsTranscriptChar(unsigned char c) const { return table[c]; }

    // 0 none, 1 Cyrillic, 2 Greek.
    int GetLanguage() const { return language; }
    // 0 (system ANSI code page), 1251 or 1253.
    unsigned GetCodePage() const { return codePage; }
    // The 256 letter flags of the alphabet.
    const bool* GetPLanguageTable() const { return table; }

    // All bytes false.
    static const bool m_cNullTable[256];
    // 0xA8, 0xB8 and 0xC0..0xFF of code page 1251.
    static const bool m_cCyrillicTable[256];
    // 0xB8..0xBA, 0xBC, 0xBE..0xD1, 0xD3..0xFE of code page 1253.
    static const bool m_cGreekTable[256];

private:
    const bool* table;
    int language;
    unsigned codePage;
};
