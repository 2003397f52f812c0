// quillet_savetool TARGET CONTENT: replaces TARGET with the bytes of the file CONTENT through the
// program's own safe write, and nothing else. The kill test runs it under strace and kills it at
// each system call of the save.
#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TARGET CONTENT\n", argv[0]);
        return 2;
    }
    QFile content(QFile::decodeName(argv[2]));
    if (!content.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    const QByteArray bytes = content.readAll();
    content.close();
    try {
        systemFileSystem().writeFile(QFile::decodeName(argv[1]), bytes);
    } catch (const CommandError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    // Straight out: the save is the last thing this process does, so that every system call
    // after the first one naming the target belongs to it.
    ::_exit(0);
}
