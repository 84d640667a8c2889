#pragma once
// libcurl, opened at run time on the first transfer instead of linked: the library brings some
// two dozen others along (TLS, Kerberos, LDAP, SSH, IDN, HTTP/2), which a program that never
// transfers a file does not load, and whose loading a start would wait for.
#include <curl/curl.h>

namespace plat {

// The libcurl functions the transfers call, each of the type libcurl declares.
struct CurlLibrary {
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
};

// The reason given for a transfer when libcurl cannot be opened.
constexpr const char* kCurlMissingError = "the transfer library libcurl cannot be loaded";

// libcurl, opened and initialised (curl_global_init) on the first call from any thread and kept
// for the rest of the run; null when the library or one of its functions is missing.
const CurlLibrary* Curl();

} // namespace plat
