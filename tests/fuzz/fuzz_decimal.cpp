// SPDX-License-Identifier: MIT
// Decimal text from outside: whatever parses prints back to text that parses to the same
// value, and rounds to an integer or refuses with an overflow.
#include "platform/runtime/decimal.h"
#include "platform/runtime/exceptions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<Runtime::Decimal> value = Runtime::Decimal::Parse(text);
    if (!value)
        return 0;
    const std::optional<Runtime::Decimal> again = Runtime::Decimal::Parse(value->ToString());
    if (!again || *again != *value || again->ToString() != value->ToString())
        std::abort();
    try {
        (void)value->ToInt64RoundHalfEven();
        (void)value->ToInt32RoundHalfEven();
    } catch (const Runtime::OverflowException &) {
    }
    return 0;
}
