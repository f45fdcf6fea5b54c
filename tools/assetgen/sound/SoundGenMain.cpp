// zentavo-soundgen: writes the game's sounds into FOLDER/sound/, for trying them out without the
// rest of the asset generator.
#include <cstdio>
#include <string>

#include "sound/Sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER   (writes FOLDER/sound/*.ogg)\n", argv[0]);
        return 2;
    }
    return assetgen::writeSounds(argv[1]) ? 0 : 1;
}
