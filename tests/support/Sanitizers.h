#pragma once
// Whether the tests run under a sanitizer: gcc names it with a macro, clang
// answers __has_feature.

namespace Sanitizers {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool address = true;
#else
inline constexpr bool address = false;
#endif
#else
inline constexpr bool address = false;
#endif

#if defined(__SANITIZE_THREAD__)
inline constexpr bool thread = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool thread = true;
#else
inline constexpr bool thread = false;
#endif
#else
inline constexpr bool thread = false;
#endif

#if defined(__has_feature)
#if __has_feature(memory_sanitizer)
inline constexpr bool memory = true;
#else
inline constexpr bool memory = false;
#endif
#else
inline constexpr bool memory = false;
#endif

} // namespace Sanitizers
