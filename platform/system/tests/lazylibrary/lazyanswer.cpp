// A library of the test program's own, which the system's search does not find: the lazy
// loader's test opens it from the "lib" folder beside the program.
extern "C" __attribute__((visibility("default"))) int systemtest_lazy_answer() {
    return 42;
}
