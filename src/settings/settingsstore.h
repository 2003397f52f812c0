// Quillet's settings store, standing in for the registry key
// HKEY_LOCAL_MACHINE\SOFTWARE\Vantorix\Quillet: named values of three kinds (32-bit number,
// string, expand-string read as a string) kept in memory, loaded from one text file when the key
// closed. The file's format is described in storefile.h.
//
// The key fails to open, as a registry key might, when its folder cannot be created, the file
// cannot be read or something other than a file stands in its place: then every read and write
// throws StoreError and nothing is written. A file that is not such a text at all, or is larger
// than kMaxStoreFileSize, is damaged: reads throw as for an unopened key, so each reading group
// ends at once and keeps its defaults, but writes are taken. A file with some lines that do not
// parse is read without them (each counts as a missing value and is named in one line on
// standard error). In both cases, when something was written, close() first copies the damaged
// bytes to "Quillet.reg.bad" beside it (replacing an older copy) and then writes a new file.
#pragma once

#include "settings/storefile.h"

#include <QByteArray>
#include <QString>
#include <exception>

class FileSystem;

// What a failed registry read or write raises; the settings code absorbs it silently.
class StoreError : public std::exception {
  public:
    explicit StoreError(const QString& message) : what_(message.toUtf8()) {}
    const char* what() const noexcept override { return what_.constData(); }

  private:
    QByteArray what_;
};

class SettingsStore {
  public:
    // path: the settings file, usually defaultPath(). Nothing is touched before open().
    SettingsStore(FileSystem& fs, QString path);
    // Closes the key, writing what was written (see close()).
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $XDG_CONFIG_HOME/Vantorix/Quillet.reg, with ~/.config when the variable is unset, empty or
    // not an absolute path.
    static QString defaultPath();

    // Opens the key, creating its folder when missing (the file itself is created by the first
    // close() after a write). True when its values can be read; a caller may ignore the result,
    // since the operations below then fail by themselves.
    bool open();

    // A 32-bit number; throws when the value is missing or of another type, or the key is not
    // readable. readBool is true for any number but 0.
    bool readBool(const QString& name) const;
    int readInteger(const QString& name) const;
    // A string (REG_SZ, or REG_EXPAND_SZ unexpanded); empty when missing; throws when the value
    // has another type or the key is not readable.
    QString readString(const QString& name) const;

    // Create or replace the value (in its old place, else after the others) with this type;
    // throw when the key did not open.
    void writeBool(const QString& name, bool value);
    void writeInteger(const QString& name, int value);
    void writeString(const QString& name, const QString& value);

    // Releases the key. When something was written and the file's content changes, the file is
    // written whole through FileSystem::writeFile, so a failure or a crash leaves the previous
    // file as it was. False when written values could not be stored; never throws.
    // Reads and writes throw afterwards.
    bool close();

  private:
    enum class State { Unopened, Open, Damaged, Unavailable, Closed };

    const StoredValue* find(const QString& name) const;
    void write(StoredValue value);

    FileSystem& fs_;
    QString path_;
    State state_ = State::Unopened;
    StoreFile file_;
    QByteArray diskBytes_; // the file as opened; empty when there was none
    bool written_ = false;
    bool damagedLines_ = false;
};
