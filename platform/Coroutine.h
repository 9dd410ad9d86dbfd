#pragma once
// The standard coroutine types. The web build's standard library (libc++ 14) has them only as
// <experimental/coroutine>, in std::experimental; there they are brought into std, so that the
// rest of the game spells them the standard way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
