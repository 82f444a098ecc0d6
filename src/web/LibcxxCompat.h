#pragma once
// Included before every file of the web build: its C++ library (libc++ 13)
// lacks std::bit_cast, which clang offers as a builtin.
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
