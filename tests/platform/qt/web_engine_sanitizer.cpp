// The browser engine's own code frees some objects through a base of another size and keeps
// others, and the font configuration it reads, until the process ends: under the sanitizers
// these are the engine's, not the game's. Without the sanitizers nothing calls these.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n";
}
