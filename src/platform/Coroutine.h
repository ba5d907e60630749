// The one place that names the compiler's coroutine header, so a toolchain that only ships
// <experimental/coroutine> needs a change here and nowhere else.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace gg::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace gg::co
#else
#include <experimental/coroutine>
namespace gg::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace gg::co
#endif
