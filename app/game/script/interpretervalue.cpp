/*
 * Computes on the script's typed values in place: the left operand takes the result, and the
 * answer tells whether the operation worked. A type mismatch or an unsupported operator leaves the
 * left value as it was, while division or remainder by zero sets it to zero and still answers
 * false. Variables own their value and hand out plain pointers to it, so replacing a value ends
 * the old object.
 */
#include "app/game/script/interpretervalue.h"

#include <cmath>
#include <limits>

namespace {

// 32-bit two's-complement arithmetic: computed unsigned, so overflow wraps without undefined
// behaviour.
std::int32_t WrapInteger(std::uint32_t bits) {
    return static_cast<std::int32_t>(bits);
}

} // namespace

bool InterpreterValue::Combine(const InterpreterValue&, std::int32_t) {
    return false;
}

SString InterpreterValue::ToText() const {
    return SString("UNDEFVAL");
}

std::int32_t InterpreterValue::GetRaw() const {
    return 0;
}

std::unique_ptr<InterpreterValue> InterpreterValue::Clone() const {
    return std::make_unique<InterpreterValue>();
}

std::unique_ptr<InterpreterValue> BooleanValue::Clone() const {
    return std::make_unique<BooleanValue>(value);
}

bool IntegerValue::Combine(const InterpreterValue& other, std::int32_t code) {
    if (other.GetType() != kType)
        return false;
    const std::int32_t left = Get();
    const std::int32_t right = other.GetRaw();
    const auto leftBits = static_cast<std::uint32_t>(left);
    const auto rightBits = static_cast<std::uint32_t>(right);
    switch (code) {
    case kAdd:
        Set(WrapInteger(leftBits + rightBits));
        return true;
    case kSubtract:
        Set(WrapInteger(leftBits - rightBits));
        return true;
    case kMultiply:
        Set(WrapInteger(leftBits * rightBits));
        return true;
    case kDivide:
    case kRemainder:
        if (right == 0) {
            Set(0);
            return false;
        }
        // The one quotient that does not fit: the smallest integer by -1 stays itself.
        if (right == -1 && left == std::numeric_limits<std::int32_t>::min()) {
            Set(code == kDivide ? left : 0);
            return true;
        }
        // Both work toward zero: 7 / 2 is 3, -7 / 2 is -3 and -7 % 2 is -1.
        Set(code == kDivide ? left / right : left % right);
        return true;
    case kEqual:
        Set(left == right ? 1 : 0);
        return true;
    case kLess:
        Set(left < right ? 1 : 0);
        return true;
    case kGreater:
        Set(left > right ? 1 : 0);
        return true;
    case kLessOrEqual:
        Set(left <= right ? 1 : 0);
        return true;
    case kGreaterOrEqual:
        Set(left >= right ? 1 : 0);
        return true;
    default:
        return false;
    }
}

std::unique_ptr<InterpreterValue> IntegerValue::Clone() const {
    return std::make_unique<IntegerValue>(Get());
}

void IntegerValue::Negate() {
    // The smallest integer has no positive counterpart and stays itself, since the unsigned
    // subtraction wraps.
    Set(WrapInteger(0U - static_cast<std::uint32_t>(Get())));
}

std::unique_ptr<InterpreterValue> StringValue::Clone() const {
    return std::make_unique<StringValue>(text);
}

bool DoubleValue::Combine(const InterpreterValue& other, std::int32_t code) {
    if (other.GetType() != kType)
        return false;
    // The cast relies on the type code compared above.
    const double right = static_cast<const DoubleValue&>(other).Get();
    switch (code) {
    case kAdd:
        value += right;
        return true;
    case kSubtract:
        value -= right;
        return true;
    case kMultiply:
        value *= right;
        return true;
    case kDivide:
        if (right == 0.0) {
            value = 0.0;
            return false;
        }
        value /= right;
        return true;
    default:
        return false;
    }
}

std::int32_t DoubleValue::GetRaw() const {
    // 2.5 becomes 3, but -2.5 and -2.7 both become -2, because the cut after the addition goes
    // toward zero.
    const double shifted = std::trunc(value + 0.5);
    // NaN would fail both range tests below and reach the integer cast, which is undefined for it.
    if (std::isnan(shifted))
        return 0;
    if (shifted <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (shifted >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(shifted);
}

std::unique_ptr<InterpreterValue> DoubleValue::Clone() const {
    return std::make_unique<DoubleValue>(value);
}

void InterpreterVariable::SetValue(std::unique_ptr<InterpreterValue> newValue) {
    // With null turned into an undefined value, GetValue never answers null. The old value is
    // destroyed here, before the link is called, so the link sees the new value and pointers taken
    // earlier from GetValue no longer hold.
    value = newValue ? std::move(newValue) : std::make_unique<InterpreterValue>();
    changeLink.Call(this);
}

void ControllerVariable::ResetToDefault() {
    if (auto* integer = dynamic_cast<IntegerValue*>(GetValue()))
        integer->Set(GetDefault());
}

std::int32_t ControllerVariable::GetInteger() const {
    const auto* integer = dynamic_cast<const IntegerValue*>(GetValue());
    return integer ? integer->Get() : 0;
}
