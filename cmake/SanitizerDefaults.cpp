// Linked into every program of a sanitizer build, so that none needs an environment variable to run clean.

/// Fontconfig keeps its patterns behind offsets, which the leak checker cannot follow. D-Bus keeps a table to the end.
/// What the GLX of Mesa 25, Debian 13's, allocates for a display is never freed: a program that does no more than open
/// and close a window and its renderer with SDL leaks the same 481 blocks there.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libGLX_mesa.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

/// What a graphics driver holds would look leaked once the driver is unloaded, and have no name in the report.
extern "C" int dlclose(void*) {
    return 0;
}
