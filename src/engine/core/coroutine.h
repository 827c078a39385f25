#pragma once
// The standard coroutine names for every toolchain we build with. The web toolchain's C++
// library predates <coroutine> but its <experimental/coroutine> works in C++20 mode; this
// brings those names into std so the rest of the code says std:: everywhere.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
}  // namespace std
#endif
