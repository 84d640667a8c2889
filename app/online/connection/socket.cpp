/*
 * Translates socket error codes into readable names and lets a socket drop all links to its owner
 * in one step. The names sit in a table that is built once, and a code without an entry gets a
 * text made from its number.
 */
#include "app/online/connection/socket.h"

#include <map>

namespace {

const std::map<int, const char*>& ErrorNames() {
    // Built on the first call and shared by later ones; the language makes this initialisation
    // happen once even when threads race for it.
    static const std::map<int, const char*> names = {
        {0, "SocketOK"},
        {997, "IO PENDING"},
        {-1, "NOTIMPL"},
        {10004, "WSAEINTR"},
        {10009, "WSAEBADF"},
        {10013, "WSAEACCES"},
        {10014, "WSAEFAULT"},
        {10022, "WSAEINVAL"},
        {10024, "WSAEMFILE"},
        {10035, "WSAEWOULDBLOCK"},
        {10036, "WSAEINPROGRESS"},
        {10037, "WSAEALREADY"},
        {10038, "WSAENOTSOCK"},
        {10039, "WSAEDESTADDRREQ"},
        {10040, "WSAEMSGSIZE"},
        {10041, "WSAEPROTOTYPE"},
        {10042, "WSAENOPROTOOPT"},
        {10043, "WSAEPROTONOSUPPORT"},
        {10044, "WSAESOCKTNOSUPPORT"},
        {10045, "WSAEOPNOTSUPP"},
        {10046, "WSAEPFNOSUPPORT"},
        {10047, "WSAEAFNOSUPPORT"},
        {10048, "WSAEADDRINUSE"},
        {10049, "WSAEADDRNOTAVAIL"},
        {10050, "WSAENETDOWN"},
        {10051, "WSAENETUNREACH"},
        {10052, "WSAENETRESET"},
        {10053, "WSAECONNABORTED"},
        {10054, "WSAECONNRESET"},
        {10055, "WSAENOBUFS"},
        {10056, "WSAEISCONN"},
        {10057, "WSAENOTCONN"},
        {10058, "WSAESHUTDOWN"},
        {10059, "WSAETOOMANYREFS"},
        {10060, "WSAETIMEDOUT"},
        {10061, "WSAECONNREFUSED"},
        {10062, "WSAELOOP"},
        {10063, "WSAENAMETOOLONG"},
        {10064, "WSAEHOSTDOWN"},
        {10065, "WSAEHOSTUNREACH"},
        {10066, "WSAENOTEMPTY"},
        {10067, "WSAEPROCLIM"},
        {10068, "WSAEUSERS"},
        {10069, "WSAEDQUOT"},
        {10070, "WSAESTALE"},
        {10071, "WSAEREMOTE"},
        {10091, "WSASYSNOTREADY"},
        {10092, "WSAVERNOTSUPPORTED"},
        {10093, "WSANOTINITIALISED"},
        {10101, "WSAEDISCON"},
        {11001, "WSAHOST_NOT_FOUND"},
        {11002, "WSATRY_AGAIN"},
        {11003, "WSANO_RECOVERY"},
        {11004, "WSANO_DATA"},
    };
    return names;
}

} // namespace

// For example, 10061 gives "WSAECONNREFUSED", while 12345 has no entry and gives "Unknown WSA
// Error: 12345". The program's own code -2 for an unreadable frame has no entry either, so it also
// comes out as a number.
SString GetSocketErrorName(int code) {
    const auto found = ErrorNames().find(code);
    if (found != ErrorNames().end())
        return found->second;
    SString text = "Unknown WSA Error: ";
    text += code;
    return text;
}

// Replaces the five links with empty ones, so the socket no longer refers to its owner. An owner
// that wants events afterwards has to set its links again.
void Socket::ClearLinks() {
    acceptLink = Link();
    connectLink = Link();
    readEventLink = Link();
    receiveLink = Link();
    closedLink = Link();
}
