// The main of a folder's test program: `<program> tst_X [QTest arguments]` runs the class of
// tst_X.cpp as its own program would, with the program's name in front of the arguments.
#include "support/TestRegistry.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    const TestRegistry::Run run = argc > 1 ? TestRegistry::Find(argv[1]) : nullptr;
    if (!run) {
        std::fprintf(stderr, "usage: %s tst_<name> [QTest arguments]\n", argv[0]);
        return 2;
    }
    argv[1] = argv[0];
    return run(argc - 1, argv + 1);
}
