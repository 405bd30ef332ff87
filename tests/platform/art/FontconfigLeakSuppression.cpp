// Fontconfig keeps a few hundred bytes of its parsed configuration unreachable for the life of the process
// (allocated once, on the first Pango font map, by its own loading thread). That is the library's, not a
// leak of ours, so the leak checker of the sanitizer build is told to skip it; every other leak still fails.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:FcInitLoadConfigAndFonts\n"
           "leak:libfontconfig.so\n";
}
