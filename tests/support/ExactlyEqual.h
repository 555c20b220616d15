#pragma once

#include <functional>

namespace TestSupport
{
    /** True when two values are the same number. The tests compare values that the code
        stored or copied, never ones it computed, so any difference at all is a fault;
        this says so where the compiler's float-equality warning expects computed values. */
    template <typename Value>
    constexpr bool exactlyEqual (Value a, Value b)
    {
        return std::equal_to<Value>() (a, b);
    }
}
