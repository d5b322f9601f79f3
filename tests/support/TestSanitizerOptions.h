#pragma once
// The sanitizer settings every test program is built with; included once per program, by its main.
// Sanitizer settings of every test program (read before main runs). The leak check's record of
// the thread-local blocks of libraries loaded at run time (the embedded Firebird engine) can go
// stale, and its thread tracer then crashes at exit after every test passed, depending only on
// how the program happens to be laid out; without that record those blocks are not scanned.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:intercept_tls_get_addr=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// A race report makes the test program fail at its end (exit code 66), after the test ran.
extern "C" const char* __tsan_default_options() { return "second_deadlock_stack=1:exitcode=66"; }
// The libraries whose own workings the thread sanitizer leaves out, each with its reason:
// tests/support/tsan.supp, built in.
extern "C" const char* __tsan_default_suppressions()
{
    return
#include "TsanSuppressions.inc"
        ;
}
#if defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
// The sanitizer stops a program whose suppressed library is unloaded, as the database client
// unloads its engine at its end: the engine is loaded here once more and kept to the end.
[[maybe_unused]] static void* const KeptDatabaseEngine =
    dlopen("/usr/lib/x86_64-linux-gnu/firebird/3.0/plugins/libEngine12.so", RTLD_LAZY | RTLD_NODELETE);
#endif
// Leaks inside system libraries that we cannot free (Qt itself needs none: the suite runs
// clean without any suppression of Qt Core or Gui). mdbtools' SQL parser leaks token
// texts when a statement does not parse; glib has no frame pointers, so that stack ends in
// glib. The Firebird client keeps its character converters and big-number tables.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libfbclient\n"
           "leak:libEngine12\n"
           "leak:libtommath\n"
           "leak:iconv_open\n"
           "leak:__gconv_lookup_cache\n"
           "leak:libmdbsql\n"
           "leak:libglib-2.0.so\n";
}
