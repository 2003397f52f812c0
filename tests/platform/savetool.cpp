// quillet_savetool TARGET CONTENT [FORFILE]: replaces TARGET with the bytes of the file CONTENT
// through the program's own safe write, or, given FORFILE, writes TARGET as that file's companion,
// and nothing else. The kill test runs it under strace and kills it at each system call of the
// save.
#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s TARGET CONTENT [FORFILE]\n", argv[0]);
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
        const QString target = QFile::decodeName(argv[1]);
        if (argc == 4)
            systemFileSystem().writeCompanion(target, bytes, QFile::decodeName(argv[3]));
        else
            systemFileSystem().writeFile(target, bytes);
    } catch (const CommandError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    // Straight out: the save is the last thing this process does, so that every system call
    // after the first one naming the target belongs to it.
    ::_exit(0);
}
