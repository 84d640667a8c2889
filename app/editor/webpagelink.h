#pragma once
// A link to a web address (type 16). Followed, it opens the address in the desktop's browser
// unless the program's link manager takes it.
#include "app/editor/hyperlink.h"

#include <functional>
#include <string>

class WebPageLink : public AHyperLink, public RZ7Link {
public:
    // Reads the address.
    explicit WebPageLink(CBuffer& reader);
    // A link to the address, ready.
    explicit WebPageLink(const SString& address);
    // The address.
    SString GetText() const override { return address; }
    // The address.
    const SString& GetAddress() const { return address; }
    // Marks the link visited; the program's link manager follows it, else the desktop's
    // opener (xdg-open) shows the address when it is a web or mail address.
    void Activate() override;
    // The address as the browser gets it: without surrounding blanks, "http://" before a
    // bare host name ("www.example.org/page"); empty for anything but an http, https or mailto
    // address (a local file, another scheme, blanks inside).
    static SString BrowserAddress(const SString& text);
    // What stands in the desktop's opener's place: it gets the address as the browser would;
    // an empty one gives the desktop's opener back.
    using DesktopOpener = std::function<void(const std::string& address)>;
    static void SetDesktopOpener(DesktopOpener opener);
    void Store(CBuffer& writer) const override;
    // Always true.
    bool IsNewFormat() const override { return true; }

protected:
    std::uint16_t GetCompanionType() const override { return 12; }
    void StoreCompanionData(CBuffer& writer) const override;

private:
    SString address;
};
