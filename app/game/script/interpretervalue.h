#pragma once
// The values and variables of the 3-D characters' script interpreter: the typed value family
// (undefined, boolean, integer, text, double), the named variable with its change link, the
// controller variable that a slider moves, and the argument list handed to script commands.
// Two values combine only when their type codes are equal; the operator codes are the
// interpreter's token codes (commandinterpreter.h).
#include "common/pointerlist.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <atomic>
#include <cstdint>
#include <memory>

class InterpreterValue {
public:
    static constexpr std::int32_t kUndefined = 0;
    // The operator codes Combine takes.
    enum Operator : std::int32_t {
        kAdd = 25,
        kSubtract = 26,
        kMultiply = 27,
        kDivide = 28,
        kRemainder = 29,
        kEqual = 30,
        kLess = 31,
        kGreater = 32,
        kLessOrEqual = 33,
        kGreaterOrEqual = 34,
    };

    // An undefined value.
    InterpreterValue() = default;
    virtual ~InterpreterValue() = default;
    InterpreterValue(const InterpreterValue&) = delete;
    InterpreterValue& operator=(const InterpreterValue&) = delete;

    // Applies the operator with this value on the left and other on the right, storing the
    // result here; false when the operator is not supported or the operation fails.
    virtual bool Combine(const InterpreterValue& other, std::int32_t code);
    // The value as text ("UNDEFVAL" for the undefined value).
    virtual SString ToText() const;
    // The value as a 32-bit integer (0 for the undefined value).
    virtual std::int32_t GetRaw() const;
    // A new value of the same class and payload, owned by the caller.
    virtual std::unique_ptr<InterpreterValue> Clone() const;
    // True when code is 0 or this value's type code.
    bool IsOfType(std::int32_t code) const { return code == kUndefined || code == type; }
    // Unary minus in place (nothing for values without a sign).
    virtual void Negate() {}

    std::int32_t GetType() const { return type; }
    // GetRaw under the name the character scripts use.
    std::int32_t ToInteger() const { return GetRaw(); }

protected:
    explicit InterpreterValue(std::int32_t type) : type(type) {}

private:
    std::int32_t type = kUndefined;
};

class BooleanValue : public InterpreterValue {
public:
    static constexpr std::int32_t kType = 1;
    explicit BooleanValue(bool value) : InterpreterValue(kType), value(value) {}
    bool Combine(const InterpreterValue&, std::int32_t) override { return false; }
    SString ToText() const override { return SString(value ? "true" : "false"); }
    std::int32_t GetRaw() const override { return value ? 1 : 0; }
    std::unique_ptr<InterpreterValue> Clone() const override;
    bool Get() const { return value; }

private:
    bool value;
};

class IntegerValue : public InterpreterValue {
public:
    static constexpr std::int32_t kType = 2;
    explicit IntegerValue(std::int32_t value) : InterpreterValue(kType), value(value) {}
    // Codes 25 to 34 with another integer. Arithmetic wraps; division and remainder by 0 leave
    // 0 and fail; the smallest integer divided by -1 stays itself with remainder 0.
    bool Combine(const InterpreterValue& other, std::int32_t code) override;
    SString ToText() const override { return SString(static_cast<int>(Get()), 0); }
    std::int32_t GetRaw() const override { return Get(); }
    std::unique_ptr<InterpreterValue> Clone() const override;
    void Negate() override;
    std::int32_t Get() const { return value.load(); }
    // Every store is an atomic exchange: the slider and the interpreter replace the integer
    // from different places.
    void Set(std::int32_t newValue) { value.exchange(newValue); }

private:
    std::atomic<std::int32_t> value;
};

class StringValue : public InterpreterValue {
public:
    static constexpr std::int32_t kType = 3;
    explicit StringValue(const SString& text) : InterpreterValue(kType), text(text) {}
    bool Combine(const InterpreterValue&, std::int32_t) override { return false; }
    SString ToText() const override { return text; }
    // The text read as an integer by the framework string's conversion.
    std::int32_t GetRaw() const override { return static_cast<int>(text); }
    std::unique_ptr<InterpreterValue> Clone() const override;
    SString GetText() const { return text; }

private:
    SString text;
};

class DoubleValue : public InterpreterValue {
public:
    static constexpr std::int32_t kType = 4;
    explicit DoubleValue(double value) : InterpreterValue(kType), value(value) {}
    // Codes 25 to 28 with another double; division by 0.0 leaves 0.0 and fails.
    bool Combine(const InterpreterValue& other, std::int32_t code) override;
    // Six decimals ("%f").
    SString ToText() const override { return SString(value); }
    // Plus 0.5, truncated toward zero (clamped to the 32-bit range).
    std::int32_t GetRaw() const override;
    std::unique_ptr<InterpreterValue> Clone() const override;
    void Negate() override { value *= -1.0; }
    double Get() const { return value; }

private:
    double value;
};

// A named variable owning exactly one value; its change link is called with the variable
// after every SetValue.
class InterpreterVariable {
public:
    // Holds a new undefined value.
    explicit InterpreterVariable(const SString& name)
        : name(name), value(std::make_unique<InterpreterValue>()) {}
    virtual ~InterpreterVariable() = default;
    InterpreterVariable(const InterpreterVariable&) = delete;
    InterpreterVariable& operator=(const InterpreterVariable&) = delete;

    const SString& GetName() const { return name; }
    InterpreterValue* GetValue() const { return value.get(); }
    // Replaces the value (a null value counts as undefined), then calls the change link.
    virtual void SetValue(std::unique_ptr<InterpreterValue> newValue);
    Link& GetChangeLink() { return changeLink; }

private:
    SString name;
    std::unique_ptr<InterpreterValue> value;
    Link changeLink;
};

// An integer variable with a range and a default, moved by a slider of the controller dialog.
class ControllerVariable : public InterpreterVariable {
public:
    explicit ControllerVariable(const SString& name) : InterpreterVariable(name) {}
    std::int32_t GetMinimum() const { return minimum; }
    std::int32_t GetMaximum() const { return maximum; }
    std::int32_t GetDefault() const { return defaultValue; }
    void SetMinimum(std::int32_t value) { minimum = value; }
    void SetMaximum(std::int32_t value) { maximum = value; }
    void SetDefault(std::int32_t value) { defaultValue = value; }
    // An integer value becomes the default, stored directly without the change link; any
    // other value stays.
    void ResetToDefault();
    // The integer of the value; 0 when it holds no integer.
    std::int32_t GetInteger() const;

private:
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    std::int32_t defaultValue = 0;
};

// The arguments of a script command: room for 16 values, owned.
class InterpreterArguments : public PointerList<InterpreterValue> {
public:
    InterpreterArguments() : PointerList<InterpreterValue>(16, true) {}
};
