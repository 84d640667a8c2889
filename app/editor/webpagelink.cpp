/*
 * Follows a web or mail address in steps: Activate marks the link visited, offers it to the
 * installed link manager, and only when that does not take it passes the address through
 * BrowserAddress to an opener. One replacement opener, shared by all links, can stand in for
 * xdg-open. Reading and storing keep the address as it is; the filter applies only on the way to
 * the opener.
 */
#include "app/editor/webpagelink.h"

#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/internaltextlink.h"
#include "platform/system/sysinfo.h"

#include <cctype>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Made on first use, so it exists whenever SetDesktopOpener is called; it starts empty, which
// selects xdg-open.
WebPageLink::DesktopOpener& InstalledOpener() {
    static WebPageLink::DesktopOpener opener;
    return opener;
}

} // namespace

void WebPageLink::SetDesktopOpener(DesktopOpener opener) {
    InstalledOpener() = std::move(opener);
}

WebPageLink::WebPageLink(CBuffer& reader) : AHyperLink(16, DisplayText) {
    reader.ReadString(address);
    SetReadStatus(reader);
}

WebPageLink::WebPageLink(const SString& webAddress) : AHyperLink(16, DisplayText) {
    address = webAddress;
    status = kStatusReady;
}

SString WebPageLink::BrowserAddress(const SString& text) {
    std::string address(text.GetStr(), text.Len());
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!address.empty() && blank(address.front()))
        address.erase(address.begin());
    while (!address.empty() && blank(address.back()))
        address.pop_back();
    std::string lower;
    for (const char c : address)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The empty test also guards lower.front() below, which needs at least one character.
    if (address.empty() || address.find_first_of(" \t\r\n") != std::string::npos)
        return SString();
    // A scheme with nothing after it, such as "mailto:", gives an empty result.
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (lower.rfind(scheme, 0) == 0)
            return lower.size() > std::strlen(scheme) ? SString(address.c_str()) : SString();
    // A bare host name is a web page's: "www.example.org" and the like.
    if (lower.find("://") == std::string::npos && lower.find(':') == std::string::npos &&
        std::isalnum(static_cast<unsigned char>(lower.front())) &&
        lower.find('.') != std::string::npos)
        return SString(("http://" + address).c_str());
    // Reached by "notes" (no dot), "/tmp/a.html" (starts with a slash) and "example.org:8080" (a
    // colon).
    return SString();
}

void WebPageLink::Activate() {
    SetVisited();
    LinkManager* program = LinkManager::GetInstalled();
    if (program != nullptr && owner != nullptr && program->ActivateLink(*this, *owner))
        return;
    // Only web and mail addresses go to the desktop's opener: a text from elsewhere must not
    // make it run a local file.
    const SString shown = BrowserAddress(address);
    if (shown.Len() == 0)
        return;
    const std::string browserAddress(shown.GetStr(), shown.Len());
    if (InstalledOpener())
        InstalledOpener()(browserAddress);
    else
        plat::StartDetachedProcess("xdg-open", {browserAddress});
}

void WebPageLink::Store(CBuffer& writer) const {
    writer.WriteString(address);
}

void WebPageLink::StoreCompanionData(CBuffer& writer) const {
    InternalTextLink::StoreCompanionText(writer);
}
