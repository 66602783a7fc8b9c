// Loaded by the platform tests as "QORTEST.DLL".
extern "C" __attribute__((visibility("default"))) int QorTestAdd(int a, int b) {
    return a + b;
}

// Each mapping of the library starts again at zero, which lets the tests see
// whether FreeLibrary really unmapped it.
static int g_calls = 0;
extern "C" __attribute__((visibility("default"))) int QorTestCount() {
    return ++g_calls;
}
