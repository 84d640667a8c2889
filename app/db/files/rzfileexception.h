#pragma once
// The file exception: a failure the caller cannot ignore, naming the code and the file.
#include "app/core/system/rzexception.h"
#include "framework/base/sstring.h"

#include <cstdint>

// Thrown by value; keeps the text it was built with (as the base's message), the status code
// and the file's path.
class RZFileException : public RZException {
public:
    // Keeps text, code (one of the EC_ codes) and the full path of the file concerned.
    RZFileException(std::uint32_t code, const SString& path, const SString& text);
    // Copies text, code and path.
    RZFileException(const RZFileException& other) = default;
    RZFileException& operator=(const RZFileException& other) = default;
    ~RZFileException() override = default;

    // The text followed by " in " and the path.
    virtual SString GetText() const;
    // The message of the file exception is GetText.
    SString GetMessage() const override { return GetText(); }
    // GetText as C text, for handlers that catch std::exception.
    const char* what() const noexcept override { return full_.GetStr(); }
    // The status code.
    std::uint32_t GetCode() const { return code_; }
    // The full path of the file.
    const SString& GetPath() const { return path_; }

private:
    std::uint32_t code_;
    SString path_;
    SString full_;
};
