// The process's own figures from /proc/self/status, for the memory benchmarks.
#pragma once

#include <QByteArray>
#include <QFile>

// A field given in kB ("VmRSS:", "VmHWM:"), in MB; -1 when missing.
inline double statusMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() /
                   1024;
    }
    return -1;
}
