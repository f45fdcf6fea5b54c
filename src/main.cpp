#include <cstdio>
#include <cstring>

#include "Version.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zentavo %s\n", kZentavoVersion);
            return 0;
        }
    }
    std::printf("zentavo %s\n", kZentavoVersion);
    return 0;
}
