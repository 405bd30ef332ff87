// Fontconfig keeps a few hundred bytes of its parsed configuration unreachable for the life of the process
// (allocated once, on the first Pango font map, by its own loading thread). That is the library's, not a
// leak of ours, so the leak checker of the sanitizer build is told to skip it; every other leak still fails.
// Weak, so that a note of the same kind elsewhere in the program (the text renderer has one) wins without
// a clash.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:FcInitLoadConfigAndFonts\n"
           "leak:libfontconfig.so\n";
}
