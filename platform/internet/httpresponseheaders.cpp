/*
 * Turns the raw text of an HTTP response into a status code and a list of name and value pairs,
 * then reads a date or a length from that list. Parse cuts the text at line feeds and hands each
 * piece to AddLine, which either restarts the block at a status line or appends one field.
 * GetLastModified and HttpGetContentLength look their field up through Find and answer zeros when
 * it is absent or unreadable.
 */
#include "platform/internet/httpresponseheaders.h"

#include <array>
#include <cctype>
#include <charconv>

namespace plat {

namespace {

// Also takes off the CR that stays behind when the text is cut at LF. The casts keep bytes above
// 127 from reaching std::isspace as negative values, which is undefined.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The number at the start of text; false when there is none.
bool ReadNumber(std::string_view text, std::uint64_t& value) {
    // Stops at the first non-digit, so "200 OK" gives 200; a sign, a leading blank or a number
    // past 64 bits is an error and leaves value as it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data();
}

// The month of an English three-letter abbreviation, 1 to 12; 0 when unknown.
int MonthOf(std::string_view name) {
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::size_t i = 0; i < kMonths.size(); ++i)
        if (EqualNoCase(name, kMonths[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

// Splits text at blanks into its words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && text[start] == ' ')
            ++start;
        std::size_t end = start;
        while (end < text.size() && text[end] != ' ')
            ++end;
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

} // namespace

void HttpResponseHeaders::AddLine(std::string_view line) {
    line = Trim(line);
    if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
        fields.clear();
        status = 0;
        // "HTTP/1.1 404 Not Found" has its first blank at 8; the rest, trimmed, starts with 404. A
        // code of 1000 or more leaves the status 0.
        const std::size_t blank = line.find(' ');
        std::uint64_t code = 0;
        if (blank != std::string_view::npos && ReadNumber(Trim(line.substr(blank)), code) &&
            code < 1000)
            status = static_cast<int>(code);
        return;
    }
    const std::size_t colon = line.find(':');
    // The empty line that ends a header block has no colon and drops out here too.
    if (colon == std::string_view::npos || colon == 0)
        return;
    // Only the first colon splits, so a value such as a clock time keeps its own.
    fields.emplace_back(std::string(Trim(line.substr(0, colon))),
                        std::string(Trim(line.substr(colon + 1))));
}

HttpResponseHeaders HttpResponseHeaders::Parse(std::string_view text) {
    HttpResponseHeaders headers;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further line feed end is npos and substr takes the whole rest, so an
        // unfinished last line still counts.
        headers.AddLine(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return headers;
}

std::string HttpResponseHeaders::Find(std::string_view name) const {
    for (const auto& [key, value] : fields)
        if (EqualNoCase(key, name))
            return value;
    return {};
}

HttpDateTime GetLastModified(const HttpResponseHeaders& headers) {
    // "Wed, 21 Oct 2015 07:28:00 GMT"
    const std::string value = headers.Find("Last-Modified");
    // The words are views into value, which must stay alive and unchanged while they are used.
    const std::vector<std::string_view> words = Words(value);
    if (words.size() < 5)
        return {};
    std::uint64_t day = 0, year = 0, hour = 0, minute = 0, second = 0;
    const int month = MonthOf(words[2]);
    const std::string_view clock = words[4];
    if (!ReadNumber(words[1], day) || !ReadNumber(words[3], year) || month == 0 ||
        clock.size() != 8 || clock[2] != ':' || clock[5] != ':' ||
        !ReadNumber(clock.substr(0, 2), hour) || !ReadNumber(clock.substr(3, 2), minute) ||
        !ReadNumber(clock.substr(6, 2), second))
        return {};
    HttpDateTime stamp;
    // The example above gives 20151021 and 72800.
    stamp.date = static_cast<std::uint32_t>((year % 10000) * 10000 + month * 100 + day % 100);
    stamp.time =
        static_cast<std::uint32_t>((hour % 100) * 10000 + (minute % 100) * 100 + second % 100);
    return stamp;
}

std::uint64_t HttpGetContentLength(const HttpResponseHeaders& headers) {
    std::uint64_t length = 0;
    // The temporary string from Find lives until the whole expression ends, so the view into it
    // stays valid.
    return ReadNumber(headers.Find("Content-Length"), length) ? length : 0;
}

} // namespace plat
