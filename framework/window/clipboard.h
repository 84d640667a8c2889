#pragma once
// The clipboard: Exchange keeps the table of exchange formats (the library's own numbers for
// the platform clipboard formats); Clipboard copies and pastes texts, bitmaps and raw data
// through static operations; OleClipboard puts data through a data source, also rendered on
// demand, and reads the clipboard's data object.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"

#include <vector>

class RZOleDataSource;

// One row of the exchange-format table.
struct ExchangeFormat {
    unsigned long number = 0;         // the library's number
    SString name;                     // "Text", "Bitmap", ... or a registered name
    unsigned long platformFormat = 0; // the platform clipboard format
};

// The exchange-format table, kept in the library globals from first use to library end.
struct ExchangeFormatTable {
    std::vector<ExchangeFormat> formats;
};

// The library's numbers of the exchange formats it names itself.
enum ExchangeNumber : unsigned long {
    ExchangeText = 1,
    ExchangeBitmap = 2,
    ExchangeMetaFile = 3,
    ExchangePrivate = 4,
    ExchangeFile = 5,
};

class Exchange {
public:
    // No request handler.
    Exchange();
    // Copies the request handler.
    Exchange(const Exchange& other);
    // Copies the request handler.
    Exchange& operator=(const Exchange& other);
    // Nothing to free.
    virtual ~Exchange();

    // The handler Request calls.
    const Link& GetRequestHdl() const { return requestHdl; }
    // Replaces the request handler; answers the previous one.
    Link ChangeRequestHdl(const Link& handler);
    // Calls the request handler with the object itself (asked to render a requested format).
    virtual void Request();

    // The number of the first table entry of that name; a new name is registered with the
    // platform and appended with its platform format as number. 0 before library start.
    static unsigned long RegisterFormatName(const SString& name);
    // The name of the first entry with that number, else the platform's name of that format.
    static SString GetFormatName(unsigned long number);
    // The platform format of the number (the number itself when no entry has it).
    static unsigned long GetPlatformFormat(unsigned long number);
    // The number of the platform format (the format itself when no entry has it).
    static unsigned long GetExchangeNumber(unsigned long platformFormat);

private:
    Link requestHdl;
};

class Clipboard : public Exchange {
public:
    // Enters the object in the globals' list of clipboard objects.
    Clipboard();
    // Copies the handlers and enters the copy in the list.
    Clipboard(const Clipboard& other);
    // Copies the handlers.
    Clipboard& operator=(const Clipboard& other);
    // Takes the object out of the list.
    ~Clipboard() override;

    // The handler Cleared calls.
    const Link& GetClearedHdl() const { return clearedHdl; }
    // Replaces the cleared handler; answers the previous one.
    Link ChangeClearedHdl(const Link& handler);
    // Calls the cleared handler with the object itself, then forgets marked private data.
    virtual void Cleared();

    // Empties the clipboard and forgets the private data.
    static void Clear();
    // Puts the text with its terminating NUL as plain text; 1, or 0 without the clipboard.
    static int CopyString(const SString& text);
    // Puts a copy of the bitmap; 1 when the platform took it, 0 after a failure message.
    static int CopyBitmap(const Bitmap& bitmap);
    // Puts a one-byte block under the private format and keeps the pointer; 1.
    static int CopyPrivateData(void* pointer);
    // Puts a copy of the bytes under the number's platform format; 1, or 0 on failure.
    static int CopyData(const void* data, unsigned long length, unsigned long number,
                        unsigned short unused = 0);
    // Announces the number's format for rendering on demand (number 2 the DIB as well); 1.
    // When it is asked for, every Clipboard object's Request runs with GetRequestFormat set.
    static int CopyRequest(unsigned long number);
    // The plain text on the clipboard; empty when there is none.
    static SString PasteString();
    // The bitmap on the clipboard (from the bitmap or the device-independent bitmap); empty
    // when there is none.
    static Bitmap PasteBitmap();
    // The pointer kept by CopyPrivateData.
    static void* PastePrivateData();
    // Copies the number's data into the target, at most length bytes and at most the block;
    // 1, or 0 when there is no such data.
    static int PasteData(void* target, unsigned long length, unsigned long number);
    // The size of the number's block (number 2: the DIB); 0 when there is none.
    static unsigned long GetDataLen(unsigned long number);
    // The number of formats offered, the bitmap pair counted once.
    static unsigned short GetFormatCount();
    // The exchange number at that position of the clipboard's formats (the bitmap pair one
    // position); 0 past the end or without the clipboard.
    static unsigned long GetFormat(unsigned short index);
    // Whether the number's data is offered (2: either bitmap; 4: private data marked).
    static bool HasFormat(unsigned long number);
    // Whether plain text is offered.
    static bool HasString();
    // The exchange number of the format being rendered on demand; that of 0 otherwise.
    static unsigned long GetRequestFormat();

private:
    Link clearedHdl;
};

// Closes the platform clipboard when the library holds it open; the router calls it when each
// routed message ends.
void ReleaseHeldClipboard();

class OleClipboard {
public:
    // Clears m_bPutDone.
    OleClipboard();

    // Offers a copy of the bytes under the format in the current (or a new) data source.
    void Put(void* data, unsigned int length, unsigned short format);
    // Offers the text with its terminating NUL as plain text.
    void Put(const SString& text);
    // Offers the format for rendering on demand through the link (called with a
    // RenderRequest).
    void PutDelayed(unsigned short format, const Link& render);
    // Hands the data source to the clipboard; data put afterwards goes to a new source.
    void DoClip();
    // Empties the clipboard through an empty data source.
    static void Clear();
    // Renders every format still offered on demand, so the data outlives the program.
    static void Flush();
    // Whether the clipboard's data offers the format.
    bool HasFormat(unsigned short format);
    // The plain text of the clipboard; empty when there is none.
    SString GetString();
    // Copies length bytes of the format's data into the target (less when the data is
    // shorter); false when the format is not offered.
    bool Get(void* target, unsigned int length, unsigned short format);

    // The data source being filled (owned here until the next one replaces it).
    static RZOleDataSource* m_pDataSource;
    // That source was handed to the clipboard.
    static bool m_bClipDone;
    // Data was put since construction.
    static bool m_bPutDone;

private:
    static RZOleDataSource& FreshSource();
};
