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
// Qt and the glib and font libraries below it are not built with ThreadSanitizer, and Qt orders its own
// threads (its image conversions' pool, a finished QThread's wait condition) with futexes the
// sanitizer does not see: what those libraries do inside is left out. Our code stays checked,
// also where it runs on Qt's threads.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libfontconfig.so.1\n"
           "called_from_lib:libharfbuzz.so.0\n"
           "called_from_lib:libfreetype.so.6\n"
           "race:QWaitCondition::~QWaitCondition\n";
}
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
