// SPDX-License-Identifier: MIT
#pragma once
// std::bit_cast where the C++ library has it; the compiler's own builtin where it does not
// (the browser build's library predates it). Both compilers the game is built with have it.
#include <type_traits>
#if __has_include(<bit>)
#include <bit>
#endif

namespace platform {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
#ifdef __cpp_lib_bit_cast
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace platform
