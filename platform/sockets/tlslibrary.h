#pragma once
// The OpenSSL functions the stream sockets use, taken from the system's libssl when the first
// TLS link starts, so that a program that never speaks TLS does not load OpenSSL at start.
#include <openssl/ssl.h>

#include <cstdint>

namespace plat {

struct TlsLibrary {
    const SSL_METHOD* (*clientMethod)();
    SSL_CTX* (*contextNew)(const SSL_METHOD*);
    void (*contextFree)(SSL_CTX*);
    long (*contextControl)(SSL_CTX*, int, long, void*);
    std::uint64_t (*contextSetOptions)(SSL_CTX*, std::uint64_t);
    void (*contextSetVerify)(SSL_CTX*, int, SSL_verify_cb);
    int (*contextDefaultPaths)(SSL_CTX*);
    int (*contextLoadLocations)(SSL_CTX*, const char*, const char*);
    SSL* (*create)(SSL_CTX*);
    void (*free)(SSL*);
    long (*control)(SSL*, int, long, void*);
    int (*setDescriptor)(SSL*, int);
    int (*setHost)(SSL*, const char*);
    void (*setConnectState)(SSL*);
    int (*connect)(SSL*);
    int (*getError)(const SSL*, int);
    int (*read)(SSL*, void*, int);
    int (*write)(SSL*, const void*, int);
    int (*pending)(const SSL*);
    int (*shutdown)(SSL*);
    void (*clearErrors)();

    // The functions, loaded on the first call; null when the system's libssl cannot be opened.
    static const TlsLibrary* Get();
};

} // namespace plat
