#pragma once
// Whether this test program runs under AddressSanitizer: its shadow memory needs more address space than
// a `ulimit -v` allows, and its quarantine holds freed memory, so memory ceilings and "memory stays flat"
// checks only mean something in the other builds.
namespace vapra::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

} // namespace vapra::test
