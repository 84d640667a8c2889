/*
 * Implements a rich edit control by hand: a window procedure that keeps text with one format per
 * byte, paints it, edits it, and reads and writes a subset of RTF. RichEditProc finds the window's
 * RichState in a map and passes each message to Handle, which changes the state through a few
 * helpers. Nearly all edits meet in ReplaceSelection, which replaces the selected bytes, moves the
 * caret and notifies the parent. Painting and mouse hits both lay the text out afresh with LayOut,
 * so no layout is stored that could go stale. The CRichEditCtrl methods hold no state besides the
 * window handle; they turn calls into messages, so the window must be created before they are
 * used.
 */
#include "platform/controls/richeditcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/system/messagequeue.h"
#include "platform/window/accessibility.h"
#include "platform/window/clipboard.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat {

namespace {

// Pixels left free at the left of each line and above the first visible one; LayOut and the caret
// drawing in Paint must use the same value.
constexpr int RichEditMargin = 2;
// The most bytes handed to or asked from a stream callback in one call.
constexpr std::size_t StreamChunk = 4096;
// Sizes are kept in half points, the unit of the RTF word \fs, so 20 means 10 points.
constexpr int DefaultHalfPoints = 20;
// Upper bound for sizes coming from \fs and from WM_SETFONT; the lower bound is 1, so a size is
// never zero or negative.
constexpr int MaxHalfPoints = 3276;
// Caps the font and the colour table of the reader, so that long input cannot grow them without
// end. Entries past the cap are dropped.
constexpr std::size_t MaxTableEntries = 4096;

// How a run of characters looks.
struct CharFormat {
    std::string face = "Arial";
    int halfPoints = DefaultHalfPoints;
    // Zero doubles as the automatic colour: Paint draws it in the window text colour and
    // DescribeFormat reports it with CFE_AUTOCOLOR.
    COLORREF color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Layout, painting and RTF writing join neighbouring characters into runs by this comparison.
    // Being defaulted, it takes in a newly added field by itself.
    bool operator==(const CharFormat&) const = default;
};

// The text ("\r\n" between lines) and the format of each of its characters.
struct Document {
    std::string text;
    // Must stay as long as the text, one entry for each byte, the '\r' and '\n' included; code
    // elsewhere indexes both with the same position.
    std::vector<CharFormat> formats;

    // Replaces the half-open range from start to end in both members, which keeps them the same
    // length. Needs start <= end <= size and as many formats as inserted bytes. Replacing 1 to 3
    // of "abcd" with "X" leaves "aXd" and three formats.
    void Replace(std::size_t start, std::size_t end, const std::string& insert,
                 const std::vector<CharFormat>& insertFormats) {
        text.replace(start, end - start, insert);
        formats.erase(formats.begin() + static_cast<std::ptrdiff_t>(start),
                      formats.begin() + static_cast<std::ptrdiff_t>(end));
        formats.insert(formats.begin() + static_cast<std::ptrdiff_t>(start), insertFormats.begin(),
                       insertFormats.end());
    }
};

// What a rich edit keeps besides its window.
struct RichState {
    Document document;
    CharFormat base; // the format of typed and plain text
    // The format set on an empty selection: what is typed there next takes it.
    std::optional<CharFormat> insertion;
    // The end of the selection that stays put while it is extended. It may lie before or after the
    // caret, so use SelStart and SelEnd where order matters; equal values mean an empty selection.
    std::size_t anchor = 0;
    std::size_t caret = 0;
    // Zero-based index of the line drawn at the top of the window.
    int firstLine = 0;
    // Zero until the parent sets it, so neither EN_CHANGE nor EN_SELCHANGE is sent before that.
    DWORD eventMask = 0;
    DWORD options = 0;
    COLORREF background = 0xFFFFFF;
    // Kept to answer WM_GETFONT. Drawing does not use this handle; it builds its fonts from the
    // character formats.
    HFONT font = nullptr;
};

// One entry per live control, added on WM_CREATE and erased on WM_DESTROY. A std::map keeps
// references to its elements valid while other entries come and go, which Handle relies on as it
// holds a reference while parents are being notified.
std::map<HWND, RichState>& RichStates() {
    static std::map<HWND, RichState> states;
    return states;
}

std::size_t SelStart(const RichState& state) {
    // With the anchor at 7 and the caret at 3 the selection runs from 3 up to, but not including,
    // 7.
    return std::min(state.anchor, state.caret);
}

std::size_t SelEnd(const RichState& state) {
    return std::max(state.anchor, state.caret);
}

// ---- RTF reading ----

// Reads the RTF subset into text and formats; never fails: what it cannot read it skips.
class RtfReader {
public:
    // Keeps a reference to the source, which must outlive the reader. Text before the first
    // formatting word takes the base format.
    RtfReader(const std::string& source, const CharFormat& base) : in(source), current(base) {}

    // Walks the source once, byte by byte, and sends each to the group, control word or text
    // handling. Raw line breaks in the source are passed over, because in RTF only words such as
    // \par end a line.
    Document Read() {
        while (pos < in.size()) {
            const char c = in[pos++];
            if (c == '{') {
                // A group inherits the format and destination and gives both back when it closes,
                // so "{\b x}y" makes only the x bold. The font and colour tables are not saved
                // here, so they outlast the group that defines them.
                stack.push_back(Group{current, destination});
            } else if (c == '}') {
                EndGroup();
            } else if (c == '\\') {
                ControlWord();
            } else if (c != '\r' && c != '\n') {
                Text(c);
            }
        }
        return result;
    }

private:
    enum class Destination { Body, FontTable, ColorTable, Skip };
    struct Group {
        CharFormat format;
        Destination destination;
    };

    // Restores what was in force before the matching '{'. A closing brace without an opening one
    // changes nothing, since the stack is then empty.
    void EndGroup() {
        // A font name that was not ended by ';' is stored here, and this has to happen before the
        // destination is restored to that of the outer group.
        if (destination == Destination::FontTable && !fontName.empty())
            StoreFont();
        if (stack.empty())
            return;
        current = stack.back().format;
        destination = stack.back().destination;
        stack.pop_back();
    }

    // Files the collected name under the number last given by \f inside the font table, without
    // trailing semicolons and spaces.
    void StoreFont() {
        std::string name = fontName;
        while (!name.empty() && (name.back() == ';' || name.back() == ' '))
            name.pop_back();
        if (fonts.size() < MaxTableEntries)
            fonts[fontNumber] = name;
        // Cleared even when the table is full, or the next name would be glued to this one.
        fontName.clear();
    }

    // Gives one character its meaning by destination: document text, part of a font name, the end
    // of a colour entry, or nothing.
    void Text(char c) {
        switch (destination) {
        case Destination::Body:
            Append(std::string(1, c));
            break;
        case Destination::FontTable:
            if (c == ';')
                StoreFont();
            else
                fontName += c;
            break;
        case Destination::ColorTable:
            // The semicolon closes a colour entry, even one without components. For "{\colortbl
            // ;\red255;}" entry 0 becomes black and entry 1 red, so \cf1 selects the red.
            if (c == ';' && colors.size() < MaxTableEntries) {
                // COLORREF has red in the low byte: red 255, green 128, blue 0 gives 0x0080FF.
                colors.push_back(red | (green << 8) | (blue << 16));
                // Reset so that a component left out of the next entry counts as 0 and does not
                // carry over.
                red = green = blue = 0;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    // The check matters for words such as \par, which call this directly and must add nothing
    // while a table or a skipped group is being read.
    void Append(const std::string& text) {
        if (destination != Destination::Body)
            return;
        result.text += text;
        // One copy of the format for each byte, so a "\r\n" adds two.
        result.formats.insert(result.formats.end(), text.size(), current);
    }

    // A control word or symbol after the backslash.
    void ControlWord() {
        // A lone backslash at the end of the source is ignored.
        if (pos >= in.size())
            return;
        const char first = in[pos];
        // Anything but a letter forms a one-character control symbol, which has no number and no
        // delimiting space.
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            ++pos;
            ControlSymbol(first);
            return;
        }
        // Splits a word into letters, an optional signed number and one delimiter: "\fs24 Hi"
        // yields the word "fs", the value 24, and leaves "Hi" as text.
        std::string word;
        while (pos < in.size() && std::isalpha(static_cast<unsigned char>(in[pos])))
            word += in[pos++];
        bool hasValue = false;
        long value = 0;
        bool negative = false;
        if (pos < in.size() && in[pos] == '-') {
            negative = true;
            ++pos;
        }
        while (pos < in.size() && std::isdigit(static_cast<unsigned char>(in[pos]))) {
            hasValue = true;
            // Capped at each digit so that a long row of digits cannot overflow; the largest step
            // is 1000000 * 10 + 9, which fits a 32-bit long.
            value = std::min(value * 10 + (in[pos++] - '0'), 1000000L);
        }
        if (negative)
            value = -value;
        // Just one space belongs to the word. A second one is text and is kept.
        if (pos < in.size() && in[pos] == ' ')
            ++pos;
        Apply(word, hasValue, value);
    }

    void ControlSymbol(char symbol) {
        if (symbol == '\'') {
            // Two characters must remain for the hex form: "\'e9" becomes the byte 0xE9.
            if (pos + 2 <= in.size()) {
                const std::string hex = in.substr(pos, 2);
                pos += 2;
                char* end = nullptr;
                const long code = std::strtol(hex.c_str(), &end, 16);
                // Only a pair that strtol reads to its end counts. With "\'4g" it stops after the
                // 4, and the pair is dropped.
                if (end == hex.c_str() + 2)
                    Text(static_cast<char>(code));
            }
        } else if (symbol == '*') {
            // Marks the group as optional; its text is skipped until EndGroup restores the outer
            // destination.
            destination = Destination::Skip;
        } else if (symbol == '\\' || symbol == '{' || symbol == '}') {
            Text(symbol);
        } else if (symbol == '~') {
            // The non-breaking space is kept as an ordinary space.
            Text(' ');
        }
    }

    // Carries out one control word. In the font table \f names the number being defined, elsewhere
    // it selects a face, and an unknown number leaves the face as it was. A colour index outside
    // the table gives 0, the automatic colour. A word not listed here has no effect, and the text
    // after it is read as before.
    void Apply(const std::string& word, bool hasValue, long value) {
        // A switch such as \b is on when bare or with a nonzero value, so \b and \b1 turn bold on
        // and \b0 turns it off.
        const bool on = !hasValue || value != 0;
        // A destination set here lasts until the enclosing group ends, as each '{' saved the
        // former one.
        if (word == "fonttbl")
            destination = Destination::FontTable;
        else if (word == "colortbl")
            destination = Destination::ColorTable;
        else if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" ||
                 word == "footer")
            destination = Destination::Skip;
        else if (word == "f" && destination == Destination::FontTable)
            fontNumber = static_cast<int>(value);
        else if (word == "f")
            current.face = fonts.count(static_cast<int>(value)) ? fonts[static_cast<int>(value)]
                                                                : current.face;
        else if (word == "fs" && hasValue)
            current.halfPoints = std::clamp(static_cast<int>(value), 1, MaxHalfPoints);
        else if (word == "cf")
            current.color = (value >= 0 && static_cast<std::size_t>(value) < colors.size())
                                ? colors[static_cast<std::size_t>(value)]
                                : 0;
        else if (word == "red")
            red = static_cast<COLORREF>(std::clamp(value, 0L, 255L));
        else if (word == "green")
            green = static_cast<COLORREF>(std::clamp(value, 0L, 255L));
        else if (word == "blue")
            blue = static_cast<COLORREF>(std::clamp(value, 0L, 255L));
        else if (word == "b")
            current.bold = on;
        else if (word == "i")
            current.italic = on;
        else if (word == "ul")
            current.underline = on;
        else if (word == "ulnone")
            current.underline = false;
        else if (word == "plain")
            Plain();
        else if (word == "par" || word == "line")
            Append("\r\n");
        else if (word == "tab")
            Text('\t');
        else if (word == "u")
            UnicodeCharacter(value);
    }

    void Plain() {
        // Resets to the defaults of CharFormat, 10 points, automatic colour and no effects, rather
        // than to the base format; only the face survives.
        const std::string face = current.face;
        current = CharFormat{};
        current.face = face;
    }

    // A \uN character: kept when it fits Windows-1252's Latin-1 part, else '?'; the
    // replacement character that follows is skipped.
    void UnicodeCharacter(long value) {
        // RTF writes the number as a signed 16-bit value, so codes above 32767 arrive negative:
        // -3913 stands for 61623, which becomes '?'. A value of 233 is kept as the byte 0xE9.
        const long code = value < 0 ? value + 65536 : value;
        Text(code >= 0 && code < 256 ? static_cast<char>(code) : '?');
        // The replacement is either a hex form of four characters, as in "\'3f", or one plain
        // character. A brace or another control word is left in place, because swallowing it would
        // upset the groups.
        if (pos < in.size() && in[pos] == '\\' && pos + 1 < in.size() && in[pos + 1] == '\'')
            pos = std::min(in.size(), pos + 4);
        else if (pos < in.size() && in[pos] != '\\' && in[pos] != '{' && in[pos] != '}')
            ++pos;
    }

    const std::string& in;
    std::size_t pos = 0;
    // The format for the next body text; saved and restored with the groups.
    CharFormat current;
    Destination destination = Destination::Body;
    std::vector<Group> stack;
    std::map<int, std::string> fonts;
    // The key under which StoreFont files the next name.
    int fontNumber = 0;
    std::string fontName;
    std::vector<COLORREF> colors;
    // The components of the colour entry being read, complete only at its semicolon.
    COLORREF red = 0;
    COLORREF green = 0;
    COLORREF blue = 0;
    Document result;
};

// ---- RTF writing ----

std::string EscapeText(const std::string& text) {
    // Escapes what the reader would otherwise take for markup, so that RtfReader gives back the
    // same bytes.
    std::string out;
    for (char c : text) {
        // Compared as unsigned, because where char is signed a byte such as 0xE9 is negative and
        // would fail the test for 0x80 and above.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            // The trailing space ends the word; without it a following "le" would read as part of
            // a word "table".
            out += "\\tab ";
        } else if (byte >= 0x80 || byte < 0x20) {
            // Room for the four characters of a form like "\'e9" and the terminating zero.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string WriteRtf(const Document& document, std::size_t start, std::size_t end) {
    // Writes the half-open range from start to end in two passes: first the distinct faces and
    // colours, in order of appearance, then the text that refers to them by index. The range must
    // lie inside the document. An empty one still gives a complete RTF group with empty text.
    std::vector<std::string> faces;
    std::vector<COLORREF> colors;
    for (std::size_t i = start; i < end; ++i) {
        const CharFormat& format = document.formats[i];
        if (std::find(faces.begin(), faces.end(), format.face) == faces.end())
            faces.push_back(format.face);
        if (std::find(colors.begin(), colors.end(), format.color) == colors.end())
            colors.push_back(format.color);
    }
    std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (std::size_t f = 0; f < faces.size(); ++f)
        out += "{\\f" + std::to_string(f) + "\\fnil " + EscapeText(faces[f]) + ";}";
    // The bare semicolon makes entry 0 the automatic colour, so the collected colours are numbered
    // from 1; this is why the runs below write color + 1.
    out += "}{\\colortbl ;";
    for (COLORREF color : colors)
        out += "\\red" + std::to_string(GetRValue(color)) + "\\green" +
               std::to_string(GetGValue(color)) + "\\blue" + std::to_string(GetBValue(color)) + ";";
    out += "}\r\n";
    // Points into the document's formats, which do not change during the loop.
    const CharFormat* previous = nullptr;
    for (std::size_t i = start; i < end; ++i) {
        const CharFormat& format = document.formats[i];
        if (!previous || !(*previous == format)) {
            // Always found, since the first pass went over the same range.
            const auto face = std::find(faces.begin(), faces.end(), format.face) - faces.begin();
            const auto color =
                std::find(colors.begin(), colors.end(), format.color) - colors.begin();
            out += "\\plain\\f" + std::to_string(face) + "\\fs" +
                   std::to_string(format.halfPoints) + "\\cf" + std::to_string(color + 1) +
                   (format.bold ? "\\b" : "") + (format.italic ? "\\i" : "") +
                   (format.underline ? "\\ul" : "") + " ";
            previous = &format;
        }
        // A "\r\n" becomes one \par and both bytes are consumed. If the range ends between the
        // two, the '\r' goes out in hex form instead.
        if (document.text[i] == '\r' && i + 1 < end && document.text[i + 1] == '\n') {
            out += "\\par\r\n";
            ++i;
        } else {
            out += EscapeText(std::string(1, document.text[i]));
        }
    }
    return out + "}";
}

// ---- Streaming ----

std::string ReadStream(EDITSTREAM& stream) {
    // Asks the callback for chunks until it reports an error or delivers nothing. Data received
    // before an error is kept and returned. Without a callback the result is empty.
    std::string data;
    std::vector<BYTE> buffer(StreamChunk);
    while (stream.pfnCallback) {
        LONG done = 0;
        const DWORD error = stream.pfnCallback(stream.dwCookie, buffer.data(),
                                               static_cast<LONG>(buffer.size()), &done);
        if (error != 0) {
            // The only place where reading writes dwError; on success it stays as the caller left
            // it.
            stream.dwError = error;
            break;
        }
        if (done <= 0)
            break;
        // The reported count is limited to the buffer size, so a callback that claims more cannot
        // cause a read past the buffer.
        data.append(
            reinterpret_cast<const char*>(buffer.data()),
            static_cast<std::size_t>(std::min<LONG>(done, static_cast<LONG>(buffer.size()))));
    }
    return data;
}

// Returns how many bytes the callback took, which is less than the data's size after an error or
// when it stops accepting.
long WriteStream(EDITSTREAM& stream, const std::string& data) {
    std::size_t written = 0;
    while (stream.pfnCallback && written < data.size()) {
        const LONG size = static_cast<LONG>(std::min(StreamChunk, data.size() - written));
        // Copied because the callback takes a writable buffer while the data is const.
        std::vector<BYTE> chunk(data.begin() + static_cast<std::ptrdiff_t>(written),
                                data.begin() + static_cast<std::ptrdiff_t>(written) + size);
        LONG done = 0;
        const DWORD error = stream.pfnCallback(stream.dwCookie, chunk.data(), size, &done);
        if (error != 0) {
            stream.dwError = error;
            break;
        }
        if (done <= 0)
            break;
        // A callback may take only part of a chunk. Of 5000 bytes the first call offers 4096; if
        // it takes 4000, the next offers the remaining 1000.
        written += static_cast<std::size_t>(std::min(done, size));
    }
    return static_cast<long>(written);
}

// Plain text with every line end made "\r\n".
std::string NormaliseLineEnds(const std::string& text) {
    // A lone '\r', a lone '\n' and the pair each give one "\r\n": "a\nb\rc" becomes "a\r\nb\r\nc".
    // Zero bytes are left out.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else if (text[i] != '\0') {
            out += text[i];
        }
    }
    return out;
}

// ---- Editing ----

void Changed(HWND hwnd, RichState& state) {
    // To be called after the document has changed, so that a parent handling EN_CHANGE finds the
    // new text in place.
    SetWindowText(hwnd, state.document.text);
    NotifyWinEvent(EVENT_OBJECT_TEXTCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    if (state.eventMask & ENM_CHANGE)
        NotifyParentCommand(hwnd, EN_CHANGE);
}

// Tells the parent the selection (EN_SELCHANGE) when the event mask asks for it.
void NotifySelection(HWND hwnd, const RichState& state) {
    if (!(state.eventMask & ENM_SELCHANGE))
        return;
    // Lives on the stack for the duration of the call only; the parent must copy what it wants to
    // keep.
    SELCHANGE block;
    block.nmhdr.hwndFrom = hwnd;
    block.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    block.nmhdr.code = EN_SELCHANGE;
    block.chrg.cpMin = static_cast<LONG>(SelStart(state));
    block.chrg.cpMax = static_cast<LONG>(SelEnd(state));
    SendMessage(GetParent(hwnd), WM_NOTIFY, block.nmhdr.idFrom, reinterpret_cast<LPARAM>(&block));
}

// The user or the program moved the selection: a format set for the old place is forgotten.
void SelectionMoved(HWND hwnd, RichState& state) {
    state.insertion.reset();
    NotifySelection(hwnd, state);
    InvalidateRect(hwnd, nullptr, 1);
    NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, hwnd, OBJID_CARET, CHILDID_SELF);
}

// Puts the new text in place of the selection, or at the caret when the selection is empty, and
// leaves the caret behind it. An empty insert deletes. It calls NotifySelection and not
// SelectionMoved, so a format set on an empty selection survives and further typed letters keep
// it.
void ReplaceSelection(HWND hwnd, RichState& state, const Document& insert) {
    const std::size_t size = state.document.text.size();
    // Positions are limited to the text before they reach Document::Replace, which does no
    // checking itself.
    const std::size_t start = std::min(SelStart(state), size);
    const std::size_t end = std::min(SelEnd(state), size);
    state.document.Replace(start, end, insert.text, insert.formats);
    // With 1 to 3 of "hello" selected, inserting "XY" gives "hXYlo" and the caret at 3.
    state.anchor = state.caret = start + insert.text.size();
    Changed(hwnd, state);
    NotifySelection(hwnd, state);
}

// The format the next typed character takes.
const CharFormat& TypingFormat(const RichState& state) {
    // The result refers into the state, so copy it before altering the state. Without an insertion
    // format it is the base format, whatever the neighbouring characters look like.
    return state.insertion ? *state.insertion : state.base;
}

// The parts of the format in the mask take the block's values.
void ApplyCharFormat(CharFormat& format, const CHARFORMAT& change) {
    // Only bold, italic, underline and colour are taken over; a part whose mask bit is missing
    // stays as it is.
    if (change.dwMask & CFM_BOLD)
        format.bold = (change.dwEffects & CFE_BOLD) != 0;
    if (change.dwMask & CFM_ITALIC)
        format.italic = (change.dwEffects & CFE_ITALIC) != 0;
    if (change.dwMask & CFM_UNDERLINE)
        format.underline = (change.dwEffects & CFE_UNDERLINE) != 0;
    if (change.dwMask & CFM_COLOR)
        format.color = (change.dwEffects & CFE_AUTOCOLOR) ? 0 : change.crTextColor;
}

CHARFORMAT DescribeFormat(const CharFormat& format) {
    CHARFORMAT block;
    // The same four parts that ApplyCharFormat understands. A colour of 0 is reported as
    // automatic, so black set explicitly reads back that way too.
    block.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR;
    block.dwEffects = (format.bold ? CFE_BOLD : 0) | (format.italic ? CFE_ITALIC : 0) |
                      (format.underline ? CFE_UNDERLINE : 0) |
                      (format.color == 0 ? CFE_AUTOCOLOR : 0);
    block.crTextColor = format.color;
    return block;
}

// The selection's format: the parts that differ inside it leave the mask.
CHARFORMAT SelectionFormat(const RichState& state) {
    const std::size_t size = state.document.formats.size();
    const std::size_t start = std::min(SelStart(state), size);
    const std::size_t end = std::min(SelEnd(state), size);
    // Nothing is selected, so the answer is the format typing would use.
    if (start == end)
        return DescribeFormat(TypingFormat(state));
    const CharFormat& first = state.document.formats[start];
    // Starts from the first character and only ever takes mask bits away. For a bold letter
    // followed by a plain one CFM_BOLD goes, and the effects still describe the first letter, so
    // the mask must be read before them.
    CHARFORMAT block = DescribeFormat(first);
    for (std::size_t i = start + 1; i < end; ++i) {
        const CharFormat& other = state.document.formats[i];
        if (other.bold != first.bold)
            block.dwMask &= ~CFM_BOLD;
        if (other.italic != first.italic)
            block.dwMask &= ~CFM_ITALIC;
        if (other.underline != first.underline)
            block.dwMask &= ~CFM_UNDERLINE;
        if (other.color != first.color)
            block.dwMask &= ~CFM_COLOR;
    }
    return block;
}

// Sets the format on the selection, on the place of the next typed character when the
// selection is empty, or (without SCF_SELECTION) on the text's base format.
void SetCharFormat(HWND hwnd, RichState& state, WPARAM scope, const CHARFORMAT& change) {
    if (!(scope & SCF_SELECTION)) {
        // Only the base format changes: existing characters keep theirs, while text typed or set
        // later takes the new one.
        ApplyCharFormat(state.base, change);
        return;
    }
    const std::size_t size = state.document.formats.size();
    const std::size_t start = std::min(SelStart(state), size);
    const std::size_t end = std::min(SelEnd(state), size);
    if (start == end) {
        // Built on the current typing format so that successive changes add up: bold and then
        // italic gives both.
        CharFormat next = TypingFormat(state);
        ApplyCharFormat(next, change);
        state.insertion = next;
        return;
    }
    for (std::size_t i = start; i < end; ++i)
        ApplyCharFormat(state.document.formats[i], change);
    Changed(hwnd, state);
    InvalidateRect(hwnd, nullptr, 1);
}

Document PlainDocument(const std::string& text, const CharFormat& format) {
    Document document;
    // Normalised first, as this may change the length: "a\nb" grows from three bytes to four, and
    // the formats must match the result.
    document.text = NormaliseLineEnds(text);
    document.formats.assign(document.text.size(), format);
    return document;
}

bool RichEditReadOnly(HWND hwnd) {
    // The window style is the deciding place for read-only; the option bit in the state is brought
    // into line with it.
    return (GetWindowStyle(hwnd) & ES_READONLY) != 0;
}

std::string Selected(const RichState& state) {
    const std::size_t size = state.document.text.size();
    const std::size_t start = std::min(SelStart(state), size);
    // Both ends are cut to the text size in the same way, so the length cannot go below zero.
    return state.document.text.substr(start, std::min(SelEnd(state), size) - start);
}

void CopySelection(HWND hwnd, const RichState& state) {
    const std::string text = Selected(state);
    // The text is tested first, so copying an empty selection leaves the clipboard's content
    // alone.
    if (text.empty() || !OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    // The size includes the terminating zero that CF_TEXT data carries.
    SetClipboardData(CF_TEXT, text.c_str(), text.size() + 1);
    CloseClipboard();
}

void PasteText(HWND hwnd, RichState& state) {
    ByteBlock data;
    // The style is tested first, so a read-only control does not open the clipboard at all.
    if (RichEditReadOnly(hwnd) || !OpenClipboard(hwnd))
        return;
    const bool found = GetClipboardData(CF_TEXT, data);
    // Closed before the text is inserted, because inserting notifies the parent, whose handler may
    // want the clipboard itself.
    CloseClipboard();
    if (found)
        ReplaceSelection(
            hwnd, state,
            PlainDocument(std::string(data.begin(), std::find(data.begin(), data.end(), 0)),
                          TypingFormat(state)));
}

int LineCount(const RichState& state) {
    // Counts the '\n' bytes and adds one: empty text has one line, and "a\r\n" has two, the second
    // empty.
    return 1 + static_cast<int>(
                   std::count(state.document.text.begin(), state.document.text.end(), '\n'));
}

// Reads the whole stream before touching the document. The result is the length of the converted
// text, not the number of bytes streamed: RTF markup is not counted, and plain text may have grown
// by its line ends.
long StreamIn(HWND hwnd, RichState& state, WPARAM format, EDITSTREAM* stream) {
    if (!stream)
        return 0;
    const std::string data = ReadStream(*stream);
    const Document document =
        (format & SF_RTF) ? RtfReader(data, state.base).Read() : PlainDocument(data, state.base);
    // Without SFF_SELECTION everything is selected first, so the replacement below swaps out the
    // whole text.
    if (!(format & SFF_SELECTION)) {
        state.anchor = 0;
        state.caret = state.document.text.size();
    }
    ReplaceSelection(hwnd, state, document);
    InvalidateRect(hwnd, nullptr, 1);
    return static_cast<long>(document.text.size());
}

// Writes the selection or the whole text, as RTF or as plain bytes, and returns how many bytes the
// callback accepted.
long StreamOut(const RichState& state, WPARAM format, EDITSTREAM* stream) {
    if (!stream)
        return 0;
    const bool selection = (format & SFF_SELECTION) != 0;
    const std::size_t start = selection ? SelStart(state) : 0;
    const std::size_t end = selection ? SelEnd(state) : state.document.text.size();
    const std::string data = (format & SF_RTF) ? WriteRtf(state.document, start, end)
                                               : state.document.text.substr(start, end - start);
    return WriteStream(*stream, data);
}

// ---- Painting ----

HFONT MakeFont(const CharFormat& format) {
    LOGFONT description;
    // Half points to pixels at 96 per inch: 20 * 96 / 144 rounds to 13. The negative sign asks for
    // character height rather than cell height. The caller owns the font and must delete it.
    description.lfHeight = -MulDiv(format.halfPoints, 96, 144);
    description.lfWeight = format.bold ? 700 : 400;
    description.lfItalic = format.italic ? 1 : 0;
    description.lfUnderline = format.underline ? 1 : 0;
    // Copies at most one byte less than the field holds, so a longer face name is cut off.
    std::strncpy(description.lfFaceName, format.face.c_str(), sizeof description.lfFaceName - 1);
    return CreateFontIndirect(&description);
}

// Where each character stands: its left edge, width and line, and each line's top and height.
// Line ends stand at the end of their line with no width.
struct RichLayout {
    // The first three have one entry for each byte of the text, the last two one for each line.
    std::vector<int> left;
    std::vector<int> width;
    std::vector<int> line;
    std::vector<int> lineTop;
    std::vector<int> lineHeight;
};

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Places everything in two passes: the first measures runs of equal format from left to right, the
// second stacks the lines. The device context is needed for measuring, and each font selected into
// it is taken out again. Lines are not wrapped; only line ends in the text start a new one.
RichLayout LayOut(HDC dc, const RichState& state) {
    const Document& document = state.document;
    RichLayout layout;
    layout.left.resize(document.text.size());
    layout.width.resize(document.text.size());
    layout.line.resize(document.text.size());
    int line = 0;
    int x = RichEditMargin;
    int height = 0;
    // Closes a line with the height of its tallest run and resets it, or a large font would
    // stretch the lines after it too.
    const auto endLine = [&layout, &height] {
        layout.lineHeight.push_back(std::max(height, 1));
        height = 0;
    };
    for (std::size_t i = 0; i < document.text.size();) {
        if (IsLineEnd(document.text[i])) {
            const std::size_t next =
                i + ((document.text[i] == '\r' && i + 1 < document.text.size()) ? 2 : 1);
            for (std::size_t at = i; at < next; ++at) {
                layout.left[at] = x;
                layout.line[at] = line;
            }
            i = next;
            endLine();
            ++line;
            x = RichEditMargin;
            continue;
        }
        std::size_t end = i;
        while (end < document.text.size() && !IsLineEnd(document.text[end]) &&
               document.formats[end] == document.formats[i])
            ++end;
        const HFONT font = MakeFont(document.formats[i]);
        // The former font has to be selected back before DeleteObject, as a font must not be
        // deleted while a device context uses it.
        const HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC metrics;
        GetTextMetrics(dc, &metrics);
        height = std::max<int>(height, metrics.tmHeight);
        for (std::size_t at = i; at < end; ++at) {
            SIZE size;
            // Measured one by one, since hit testing and the caret need an edge for each
            // character.
            GetTextExtentPoint32A(dc, &document.text[at], 1, &size);
            layout.left[at] = x;
            layout.width[at] = size.cx;
            layout.line[at] = line;
            x += size.cx;
        }
        SelectObject(dc, old);
        DeleteObject(font);
        i = end;
    }
    // The last line has no line end to close it. Thus even empty text has one line, where the
    // caret can stand.
    endLine();
    int top = RichEditMargin;
    for (std::size_t row = 0; row < layout.lineHeight.size(); ++row) {
        layout.lineTop.push_back(top);
        // Scrolled-away lines take no space, so the first visible one starts at the margin. With
        // three lines of height 16 and firstLine 1, the tops end up as -16, 2 and 18.
        if (static_cast<int>(row) >= state.firstLine)
            top += layout.lineHeight[row];
    }
    // Lines scrolled away stand above the window.
    for (std::size_t row = 0;
         row < layout.lineTop.size() && static_cast<int>(row) < state.firstLine; ++row)
        layout.lineTop[row] = -layout.lineHeight[row];
    return layout;
}

// The character position nearest to the point.
std::size_t HitTest(const RichState& state, const RichLayout& layout, int x, int y) {
    const Document& document = state.document;
    // A point below all lines counts for the last one. The search starts at the first visible
    // line, so a point above it counts for that line.
    int row = static_cast<int>(layout.lineTop.size()) - 1;
    for (int candidate = state.firstLine; candidate < static_cast<int>(layout.lineTop.size());
         ++candidate)
        if (y < layout.lineTop[candidate] + layout.lineHeight[candidate]) {
            row = candidate;
            break;
        }
    // Used for a point right of the last line, which has no line end of its own.
    std::size_t lineEnd = document.text.size();
    for (std::size_t i = 0; i < document.text.size(); ++i) {
        if (layout.line[i] != row)
            continue;
        if (IsLineEnd(document.text[i])) {
            // A point right of the text gives the position before the line end, so the caret stays
            // on the clicked line.
            lineEnd = i;
            break;
        }
        // The middle of a character decides. At left edge 10 with width 8, an x of 13 lands before
        // it and 14 after it.
        if (x < layout.left[i] + layout.width[i] / 2)
            return i;
    }
    return lineEnd;
}

// Draws in layers: background, then runs with their highlight, then the caret. The order matters,
// as each covers what lies below.
void Paint(HWND hwnd, HDC dc, const RichState& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH back = CreateSolidBrush(state.background);
    FillRect(dc, client, back);
    DeleteObject(back);
    // Keeps the text from painting its own background over the highlight.
    SetBkMode(dc, TRANSPARENT);
    const Document& document = state.document;
    const RichLayout layout = LayOut(dc, state);
    const std::size_t selStart = SelStart(state);
    const std::size_t selEnd = SelEnd(state);
    const auto selected = [selStart, selEnd](std::size_t at) {
        return at >= selStart && at < selEnd;
    };
    for (std::size_t i = 0; i < document.text.size();) {
        const int row = layout.line[i];
        if (IsLineEnd(document.text[i]) || row < state.firstLine) {
            ++i;
            continue;
        }
        const int top = layout.lineTop[row];
        // Positions run down the window, so the first line starting below the client area ends the
        // loop.
        if (top >= client.bottom)
            break;
        std::size_t end = i;
        // A run also ends where the selection begins or ends, so each piece has a single text
        // colour.
        while (end < document.text.size() && !IsLineEnd(document.text[end]) &&
               document.formats[end] == document.formats[i] && selected(end) == selected(i))
            ++end;
        // The run holds at least the character at i, so end - 1 is valid.
        const int right = layout.left[end - 1] + layout.width[end - 1];
        // Black is the automatic colour: the window's text colour.
        COLORREF colour = document.formats[i].color == 0 ? GetSysColor(COLOR_WINDOWTEXT)
                                                         : document.formats[i].color;
        if (selected(i)) {
            const HBRUSH mark = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, RECT{layout.left[i], top, right, top + layout.lineHeight[row]}, mark);
            DeleteObject(mark);
            // Selected text gives up its own colour, which might not be readable on the highlight.
            colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        const HFONT font = MakeFont(document.formats[i]);
        const HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, colour);
        const std::string run = document.text.substr(i, end - i);
        TextOutA(dc, layout.left[i], top, run.c_str(), static_cast<int>(run.size()));
        SelectObject(dc, old);
        DeleteObject(font);
        i = end;
    }
    // The caret of an editable control that has the focus.
    if (GetFocus() != hwnd || RichEditReadOnly(hwnd) || selStart != selEnd)
        return;
    const std::size_t caret = std::min(state.caret, document.text.size());
    // These defaults serve empty text and a caret behind a final line end: the left margin of the
    // last line.
    int x = RichEditMargin;
    int row = static_cast<int>(layout.lineTop.size()) - 1;
    // A caret before a line end is drawn at the end of that line, as LayOut places line-end bytes
    // there.
    if (caret < document.text.size()) {
        x = layout.left[caret];
        row = layout.line[caret];
    } else if (caret > 0 && !IsLineEnd(document.text[caret - 1])) {
        x = layout.left[caret - 1] + layout.width[caret - 1];
        row = layout.line[caret - 1];
    }
    if (row < state.firstLine)
        return;
    // The caret in the text colour of the window (black on the classic white).
    const HBRUSH ink = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
    FillRect(dc, RECT{x, layout.lineTop[row], x + 1, layout.lineTop[row] + layout.lineHeight[row]},
             ink);
    DeleteObject(ink);
}

// The caret moves to the position; with the shift key the selection grows or shrinks to it.
void MoveCaret(HWND hwnd, RichState& state, std::size_t position, bool extend) {
    // With anchor 2 and caret 5, moving to 8 selects 2 to 8 when extending; otherwise both become
    // 8 and the selection is empty.
    state.caret = std::min(position, state.document.text.size());
    if (!extend)
        state.anchor = state.caret;
    SelectionMoved(hwnd, state);
}

std::size_t PositionAt(HWND hwnd, const RichState& state, LPARAM point) {
    // Lays out in the same way as Paint does, so a click meets the character drawn under it. The
    // context is needed only for measuring and is released before the search.
    const HDC dc = GetDC(hwnd);
    const RichLayout layout = LayOut(dc, state);
    ReleaseDC(hwnd, dc);
    return HitTest(state, layout, PointParamX(point), PointParamY(point));
}

bool ShiftHeld() {
    // The high bit of the 16-bit result tells that the key is down, which makes the value
    // negative.
    return GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
}

// Keys that move the caret: left, right, the text's start and end.
void KeyDown(HWND hwnd, RichState& state, WPARAM key) {
    // Left at the start and right at the end reach the final return like an unknown key, so no
    // EN_SELCHANGE is sent for a caret that did not move.
    const std::size_t size = state.document.text.size();
    std::size_t target = state.caret;
    if (key == VK_LEFT && state.caret > 0)
        target = state.caret - 1;
    else if (key == VK_RIGHT && state.caret < size)
        target = state.caret + 1;
    else if (key == VK_HOME)
        target = 0;
    else if (key == VK_END)
        target = size;
    else
        return;
    MoveCaret(hwnd, state, target, ShiftHeld());
}

// Returns the combined value without storing it. From current 3 and options 1, OR gives 3, AND
// gives 1 and XOR gives 2; an unknown operation leaves the current value.
DWORD ApplyOptions(DWORD current, WPARAM operation, DWORD options) {
    switch (operation) {
    case ECOOP_SET:
        return options;
    case ECOOP_OR:
        return current | options;
    case ECOOP_AND:
        return current & options;
    case ECOOP_XOR:
        return current ^ options;
    default:
        return current;
    }
}

void SetReadOnlyStyle(HWND hwnd, bool on) {
    const DWORD style = GetWindowStyle(hwnd) & ~WS_VISIBLE;
    SetWindowStyle(hwnd, on ? (style | ES_READONLY) : (style & ~ES_READONLY));
}

CharFormat FormatOfFont(HFONT font, const CharFormat& base) {
    LOGFONT description;
    // With no font, or one that cannot be read, the base comes back unchanged.
    if (!font || !GetObject(font, &description))
        return base;
    CharFormat format = base;
    format.face = description.lfFaceName;
    // The inverse of MakeFont: a height of -13 gives 13 * 144 / 96 = 19.5, rounded to 20 half
    // points. Zero means no stated height and keeps the base size. The colour is not part of a
    // font and stays that of the base.
    if (description.lfHeight != 0)
        format.halfPoints =
            std::clamp(MulDiv(std::abs(description.lfHeight), 144, 96), 1, MaxHalfPoints);
    format.bold = description.lfWeight >= 600;
    format.italic = description.lfItalic != 0;
    format.underline = description.lfUnderline != 0;
    return format;
}

// A rich edit reads as its text, with its caret and selection; it is always of many lines.
void DescribeRichEdit(HWND hwnd, const RichState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::EditableText;
    query.name = AccessibleLabelOf(hwnd);
    query.hasText = true;
    query.text = state.document.text;
    query.editable = !RichEditReadOnly(hwnd);
    query.multiLine = true;
    // Positions are limited to the text handed out with them, so a reader can index it directly.
    const std::size_t size = query.text.size();
    query.caret = static_cast<int>(std::min(state.caret, size));
    query.selectionStart = static_cast<int>(std::min(SelStart(state), size));
    query.selectionEnd = static_cast<int>(std::min(SelEnd(state), size));
}

LRESULT Handle(HWND hwnd, RichState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // Destroys the object the state parameter refers to; nothing may use it after this line.
        RichStates().erase(hwnd);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeRichEdit(hwnd, state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        Paint(hwnd, dc, state);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as done, since Paint fills it; erasing as well would make the
        // window flicker.
        return 1;
    case WM_SETTEXT:
        // A null pointer counts as empty text. The whole text takes the base format, and caret and
        // scroll position go back to the start, as the old ones may lie outside the new text.
        state.document =
            PlainDocument(lParam ? reinterpret_cast<const char*>(lParam) : "", state.base);
        state.anchor = state.caret = 0;
        state.firstLine = 0;
        Changed(hwnd, state);
        InvalidateRect(hwnd, nullptr, 1);
        return 1;
    case WM_CHAR: {
        const auto character = static_cast<unsigned char>(wParam);
        // Control characters: 3 is Ctrl+C and 22 is Ctrl+V. Copying is tested before the read-only
        // check so that it works in a read-only control too.
        if (character == 3)
            CopySelection(hwnd, state);
        else if (RichEditReadOnly(hwnd))
            return 0;
        else if (character == 22)
            PasteText(hwnd, state);
        else if (character == '\b' && (SelStart(state) != SelEnd(state) || state.caret > 0)) {
            // Backspace takes the selection away; without one, the letter before the caret, or
            // the whole line end.
            if (SelStart(state) == SelEnd(state)) {
                const std::string& text = state.document.text;
                // Selects the byte to delete and lets the replacement below remove it. In "a\r\nb"
                // with the caret at 3 the anchor goes to 2, the '\n', and then to 1, so both bytes
                // go and "ab" remains.
                state.anchor = state.caret - 1;
                if (state.anchor > 0 && text[state.anchor] == '\n' &&
                    text[state.anchor - 1] == '\r')
                    --state.anchor;
            }
            ReplaceSelection(hwnd, state, Document{});
        } else if (character == '\r' || character >= 0x20 || character == '\t')
            ReplaceSelection(
                hwnd, state,
                PlainDocument(std::string(1, static_cast<char>(character)), TypingFormat(state)));
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    }
    case WM_KEYDOWN:
        KeyDown(hwnd, state, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        // With the capture, the drag goes on when the pointer leaves the window.
        SetCapture(hwnd);
        MoveCaret(hwnd, state, PositionAt(hwnd, state, lParam), ShiftHeld());
        return 0;
    case WM_MOUSEMOVE:
        // Extends only while this window holds the capture, so a drag begun elsewhere selects
        // nothing here. The anchor stays where the button went down.
        if ((wParam & MK_LBUTTON) && GetCapture() == hwnd)
            MoveCaret(hwnd, state, PositionAt(hwnd, state, lParam), true);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The caret is painted only with the focus, so it has to appear or vanish now.
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case EM_GETSEL:
    case EM_EXGETSEL:
        if (message == EM_EXGETSEL && lParam) {
            auto* range = reinterpret_cast<CHARRANGE*>(lParam);
            range->cpMin = static_cast<LONG>(SelStart(state));
            range->cpMax = static_cast<LONG>(SelEnd(state));
        } else {
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart(state));
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd(state));
        }
        return static_cast<LRESULT>(SelStart(state));
    case EM_SETSEL:
    case EM_EXSETSEL: {
        // Narrowed to 32 bits so that -1 is seen as negative even if it arrived as 0xFFFFFFFF in a
        // 64-bit parameter.
        long start = static_cast<std::int32_t>(wParam);
        long end = static_cast<std::int32_t>(lParam);
        if (message == EM_EXSETSEL) {
            const auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
            start = range ? range->cpMin : 0;
            end = range ? range->cpMax : 0;
        }
        const std::size_t size = state.document.text.size();
        // A negative start collapses the selection at the caret and ignores the end. A negative
        // end means the end of the text, so 0 and -1 select everything. Values past the text are
        // cut to its size.
        state.anchor =
            start < 0 ? state.caret : std::min<std::size_t>(static_cast<std::size_t>(start), size);
        if (start >= 0)
            state.caret =
                end < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(end), size);
        SelectionMoved(hwnd, state);
        return static_cast<LRESULT>(state.caret);
    }
    case EM_GETSELTEXT: {
        const std::string text = Selected(state);
        // The caller's buffer needs room for the selection and a terminating zero; the returned
        // length leaves the zero out.
        if (lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    // Text inserted by the program takes the base format, whereas typed and pasted text takes the
    // typing format.
    case EM_REPLACESEL:
        if (!RichEditReadOnly(hwnd))
            ReplaceSelection(
                hwnd, state,
                PlainDocument(lParam ? reinterpret_cast<const char*>(lParam) : "", state.base));
        return 0;
    case EM_STREAMIN:
        return StreamIn(hwnd, state, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT:
        return StreamOut(state, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_SETOPTIONS: {
        // The read-only option is the read-only style, however it was set.
        const DWORD current =
            (state.options & ~ECO_READONLY) | (RichEditReadOnly(hwnd) ? ECO_READONLY : 0);
        state.options = ApplyOptions(current, wParam, static_cast<DWORD>(lParam));
        // Carries the option over to the style, which is what the editing code asks.
        SetReadOnlyStyle(hwnd, (state.options & ECO_READONLY) != 0);
        return state.options;
    }
    case EM_GETOPTIONS:
        return state.options | (RichEditReadOnly(hwnd) ? ECO_READONLY : 0);
    case EM_SETREADONLY:
        SetReadOnlyStyle(hwnd, wParam != 0);
        state.options = wParam ? (state.options | ECO_READONLY) : (state.options & ~ECO_READONLY);
        return 1;
    case EM_SETBKGNDCOLOR: {
        // The former colour is returned so that the caller can put it back.
        const COLORREF before = state.background;
        state.background = wParam ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, 1);
        return before;
    }
    case EM_SETEVENTMASK: {
        const DWORD before = state.eventMask;
        state.eventMask = static_cast<DWORD>(lParam);
        return before;
    }
    case EM_GETEVENTMASK:
        return state.eventMask;
    case EM_GETCHARFORMAT:
        if (lParam)
            *reinterpret_cast<CHARFORMAT*>(lParam) =
                (wParam & SCF_SELECTION) ? SelectionFormat(state) : DescribeFormat(state.base);
        return 0;
    case EM_SETCHARFORMAT:
        if (!lParam)
            return 0;
        SetCharFormat(hwnd, state, wParam, *reinterpret_cast<const CHARFORMAT*>(lParam));
        return 1;
    case EM_CANPASTE:
        // A format of 0 asks whether the clipboard holds anything at all.
        return (wParam == 0 ? CountClipboardFormats() > 0
                            : IsClipboardFormatAvailable(static_cast<UINT>(wParam)) != 0)
                   ? 1
                   : 0;
    case EM_GETLINECOUNT:
        return LineCount(state);
    case EM_GETFIRSTVISIBLELINE:
        return state.firstLine;
    case EM_LINESCROLL:
        state.firstLine = std::clamp(state.firstLine + static_cast<int>(lParam), 0,
                                     std::max(0, LineCount(state) - 1));
        InvalidateRect(hwnd, nullptr, 1);
        return 1;
    case EM_LIMITTEXT:
        return 0;
    case WM_COPY:
        CopySelection(hwnd, state);
        return 0;
    case WM_CUT:
        if (!RichEditReadOnly(hwnd)) {
            // Copied before the replacement removes the text.
            CopySelection(hwnd, state);
            ReplaceSelection(hwnd, state, Document{});
            InvalidateRect(hwnd, nullptr, 1);
        }
        return 0;
    case WM_PASTE:
        PasteText(hwnd, state);
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        state.base = FormatOfFont(state.font, state.base);
        // A new font applies to the whole text: formats set on single characters are overwritten,
        // their colours included.
        std::fill(state.document.formats.begin(), state.document.formats.end(), state.base);
        if (lParam)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT RichEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Assigns a fresh state, so nothing is left over if the system hands out a handle value
        // again.
        RichState& state = RichStates()[hwnd] = RichState{};
        state.background = GetSysColor(COLOR_WINDOW);
        return 0;
    }
    const auto found = RichStates().find(hwnd);
    // Messages that come before WM_CREATE or after WM_DESTROY have no state and get the default
    // treatment.
    if (found == RichStates().end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    return Handle(hwnd, found->second, message, wParam, lParam);
}

} // namespace

void RegisterRichEditClass() {
    // Checked first, so the function can be called before each creation.
    if (!IsClassRegistered(RICHEDIT_CLASS))
        RegisterClass(WNDCLASS{RICHEDIT_CLASS, &RichEditProc});
}

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The class has to exist before CreateWindowEx can find it by name.
    RegisterRichEditClass();
    m_hWnd =
        CreateWindowEx(0, RICHEDIT_CLASS, "", style, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id);
    return m_hWnd ? 1 : 0;
}

long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream) {
    // The stream goes by address and the call returns when reading is over, so the caller can then
    // look at dwError in its own object.
    return static_cast<long>(SendMessage(m_hWnd, EM_STREAMIN, static_cast<WPARAM>(format),
                                         reinterpret_cast<LPARAM>(&stream)));
}

long CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream) {
    return static_cast<long>(SendMessage(m_hWnd, EM_STREAMOUT, static_cast<WPARAM>(format),
                                         reinterpret_cast<LPARAM>(&stream)));
}

DWORD CRichEditCtrl::SetOptions(WORD operation, DWORD options) {
    return static_cast<DWORD>(SendMessage(m_hWnd, EM_SETOPTIONS, operation, options));
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL useSystemColor, COLORREF color) {
    return static_cast<COLORREF>(
        SendMessage(m_hWnd, EM_SETBKGNDCOLOR, static_cast<WPARAM>(useSystemColor), color));
}

BOOL CRichEditCtrl::CanPaste(UINT format) const {
    return static_cast<BOOL>(SendMessage(m_hWnd, EM_CANPASTE, format, 0));
}

void CRichEditCtrl::GetSel(long& start, long& end) const {
    CHARRANGE range;
    SendMessage(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    start = range.cpMin;
    end = range.cpMax;
}

void CRichEditCtrl::SetSel(long start, long end) {
    // Passing 0 and -1 selects the whole text.
    CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(end)};
    SendMessage(m_hWnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

std::string CRichEditCtrl::GetSelText() const {
    long start = 0;
    long end = 0;
    GetSel(start, end);
    // One byte more than the selection, because EM_GETSELTEXT also writes a terminating zero. A
    // selection from 2 to 5 needs 4 bytes, and the resize below cuts the string to 3.
    std::string text(static_cast<std::size_t>(std::max(0L, end - start)) + 1, '\0');
    const LRESULT length =
        SendMessage(m_hWnd, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(0, length)));
    return text;
}

int CRichEditCtrl::GetLineCount() const {
    return static_cast<int>(SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0));
}

BOOL CRichEditCtrl::LineScroll(int lines, int characters) {
    // The order turns round here: the lines travel in lParam and the characters in wParam.
    return static_cast<BOOL>(SendMessage(m_hWnd, EM_LINESCROLL, static_cast<WPARAM>(characters),
                                         static_cast<LPARAM>(lines)));
}

int CRichEditCtrl::GetFirstVisibleLine() const {
    return static_cast<int>(SendMessage(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
}

void CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& format) const {
    SendMessage(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(const CHARFORMAT& format) {
    // With an empty selection this sets the format of what is typed next at the caret, until the
    // selection moves.
    return static_cast<BOOL>(
        SendMessage(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}

void CRichEditCtrl::Copy() {
    SendMessage(m_hWnd, WM_COPY, 0, 0);
}

void CRichEditCtrl::Cut() {
    SendMessage(m_hWnd, WM_CUT, 0, 0);
}

void CRichEditCtrl::Paste() {
    SendMessage(m_hWnd, WM_PASTE, 0, 0);
}

} // namespace plat
