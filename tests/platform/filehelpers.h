// File helpers for the platform tests, built on Qt's own classes and plain system calls so that the
// code under test never checks itself.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Never waits: a pipe or device at path reads as a marker text.
inline QByteArray readBytes(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return QByteArray("<not a regular file>");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Every name in the folder, hidden ones included, sorted.
inline QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline mode_t modeBits(const QString& path) {
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

inline void makeFolder(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(path)) << qPrintable(path);
}

inline void makeLink(const QString& target, const QString& link) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0)
        << qPrintable(link);
}

// Runs a program and gives back its output; nothing when it cannot run or fails.
inline std::optional<QByteArray> outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The ACL of path as getfacl prints it, without the header that names the file.
inline QByteArray aclOf(const QString& path) {
    return outputOf(QStringLiteral("getfacl"), {QStringLiteral("--omit-header"), path})
        .value_or(QByteArray("<no getfacl>"));
}

// setfacl -m entries path (with "-d" first for a folder's default ACL); false when the file system
// or the machine has no ACLs.
inline bool setAcl(const QString& path, const QString& entries, bool defaultAcl = false) {
    QStringList arguments;
    if (defaultAcl)
        arguments << QStringLiteral("-d");
    arguments << QStringLiteral("-m") << entries << path;
    return outputOf(QStringLiteral("setfacl"), arguments).has_value();
}
