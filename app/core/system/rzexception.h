#pragma once
// The program's exception: a message text, thrown by value and caught at command, message
// handler and operation boundaries.
#include "framework/base/sstring.h"

#include <exception>

class RZException : public std::exception {
public:
    // Keeps a copy of the text.
    explicit RZException(const SString& text);
    RZException(const RZException& other) = default;
    RZException& operator=(const RZException& other) = default;
    ~RZException() override = default;

    // A copy of the message text.
    virtual SString GetMessage() const { return text_; }
    // The message text as C text, for handlers that catch std::exception.
    const char* what() const noexcept override { return text_.GetStr(); }

private:
    SString text_;
};

// The exception of the script interpreter: an RZException of its own type, so that the
// interpreter catches its errors in one place and lets others pass.
class InterpreterException : public RZException {
public:
    using RZException::RZException;
};
