// quillet_locktool COMPANION: takes COMPANION as its own, the way a running Quillet owns
// the swap file it wrote, prints "owned" and holds it until its standard input closes or it is
// killed. Tests use it as the other run of the program.
#include "platform/filesystem.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s COMPANION\n", argv[0]);
        return 2;
    }
    if (!systemFileSystem().takeCompanion(QFile::decodeName(argv[1])))
        return 1;
    std::puts("owned");
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
}
