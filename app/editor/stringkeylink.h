#pragma once
// Links whose stored fields are two strings: a key (for media links the file's name in the
// database's media folder) and a second text.
#include "app/editor/hyperlink.h"

class StringKeyLink : public AHyperLink {
public:
    // The key.
    const SString& GetKey() const { return key; }
    // The second text.
    const SString& GetSecondText() const { return secondText; }
    // The key, then the second text.
    void Store(CBuffer& writer) const override;

protected:
    // Reads the key, and from version 700 on the second text.
    StringKeyLink(int type, int display, CBuffer& reader, int version);

    SString key;
    SString secondText;
};

// A string-key link that the editor shows as a picture.
class StringKeyBitmapRepLink : public StringKeyLink {
public:
    // Media links show no text.
    SString GetText() const override { return SString(); }

protected:
    // A string-key link with the picture display kind.
    StringKeyBitmapRepLink(int type, CBuffer& reader, int version);
};
