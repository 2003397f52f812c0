// The settings store: its key's life from open to close, and the read rules of its values.
#include "settings/settingsstore.h"

#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <cstdio>

// Holds the settings in memory between one reading of the file in open() and at most one rewrite
// in close(), with state_ deciding what a call may do. Reads need State::Open, look the value up
// with find() and decode its bytes; writes also accept State::Damaged, encode the value and change
// file_ through write() without touching the disk. close() formats file_ and compares the result
// with diskBytes_, so the bytes taken in open() must stay unchanged until then.
SettingsStore::SettingsStore(FileSystem& fs, QString path) : fs_(fs), path_(std::move(path)) {
}

SettingsStore::~SettingsStore() {
    close();
}

QString SettingsStore::defaultPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/Vantorix/Quillet.reg"));
}

bool SettingsStore::open() {
    // A repeated call does not read the file again: it reports the first outcome, and false once
    // the key is closed.
    if (state_ != State::Unopened)
        return state_ == State::Open;
    // Set before the first step that can fail, so that the early returns below leave the key
    // unavailable.
    state_ = State::Unavailable;
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    // When fileExists() says no but something does stand at the path, neither branch changes the
    // state and the key stays unavailable.
    if (fs_.fileExists(path_)) {
        try {
            diskBytes_ = fs_.readFile(path_);
        } catch (const CommandError&) {
            return false;
        }
        std::optional<StoreFile> parsed = parseStoreFile(diskBytes_);
        // A damaged file leaves file_ empty, so a later close() stores just the values written in
        // this run.
        state_ = parsed ? State::Open : State::Damaged;
        if (parsed) {
            file_ = std::move(*parsed);
            damagedLines_ = !file_.damaged.empty();
            for (const DamagedLine& line : file_.damaged)
                std::fprintf(stderr, "%s:%d: cannot be read, taken as missing: %s\n",
                             qUtf8Printable(path_), line.number, qUtf8Printable(line.text));
        }
    } else if (!QFileInfo::exists(path_)) {
        state_ = State::Open; // a new key: the file comes with the first write
    }
    return state_ == State::Open;
}

// The pointer leads into file_.entries, so use it before the next write, which may move the
// entries. Comments among the entries are skipped.
const StoredValue* SettingsStore::find(const QString& name) const {
    for (const auto& entry : file_.entries)
        if (const auto* value = std::get_if<StoredValue>(&entry))
            if (value->name.compare(name, Qt::CaseInsensitive) == 0)
                return value;
    return nullptr;
}

bool SettingsStore::readBool(const QString& name) const {
    return readInteger(name) != 0;
}

int SettingsStore::readInteger(const QString& name) const {
    if (state_ != State::Open)
        throw StoreError(QStringLiteral("The settings key is not open"));
    const StoredValue* value = find(name);
    if (!value)
        throw StoreError(QStringLiteral("No setting %1").arg(name));
    if (value->type != regtype::Dword || value->data.size() != 4)
        throw StoreError(QStringLiteral("The setting %1 is not a number").arg(name));
    // The size check above guarantees the four bytes read here; ff ff ff ff gives -1.
    return qFromLittleEndian<qint32>(value->data.constData());
}

QString SettingsStore::readString(const QString& name) const {
    // An unreadable key fails here too, so that string groups end like the others.
    if (state_ != State::Open)
        throw StoreError(QStringLiteral("The settings key is not open"));
    const StoredValue* value = find(name);
    if (!value)
        return {};
    if (value->type != regtype::String && value->type != regtype::ExpandString)
        throw StoreError(QStringLiteral("The setting %1 is not a string").arg(name));
    return textOfStringData(value->data);
}

void SettingsStore::writeBool(const QString& name, bool value) {
    writeInteger(name, value ? 1 : 0);
}

void SettingsStore::writeInteger(const QString& name, int value) {
    write(StoredValue{name, regtype::Dword, dwordData(value)});
}

void SettingsStore::writeString(const QString& name, const QString& value) {
    write(StoredValue{name, regtype::String, stringData(value)});
}

void SettingsStore::write(StoredValue value) {
    if (state_ != State::Open && state_ != State::Damaged)
        throw StoreError(QStringLiteral("Cannot write the setting %1").arg(value.name));
    // Set even when the value is the same as before; close() compares the bytes and then leaves
    // the file alone.
    written_ = true;
    for (auto& entry : file_.entries) {
        auto* old = std::get_if<StoredValue>(&entry);
        if (old && old->name.compare(value.name, Qt::CaseInsensitive) == 0) {
            value.name = old->name; // the registry keeps a name's first spelling
            *old = std::move(value);
            return;
        }
    }
    file_.entries.emplace_back(std::move(value));
}

bool SettingsStore::close() {
    // The state changes first, so a second close(), such as the destructor's after an explicit
    // one, finds Closed and returns true without writing.
    const State state = std::exchange(state_, State::Closed);
    if (!written_ || (state != State::Open && state != State::Damaged))
        return true;
    written_ = false;
    const QByteArray bytes = formatStoreFile(file_);
    // With damaged lines the file is rewritten even if the bytes match nothing new, since file_ no
    // longer holds those lines. The comparison covers the layout too: a file with CRLF line ends
    // differs from the formatted text although its values are equal.
    if (state == State::Open && !damagedLines_ && bytes == diskBytes_)
        return true;
    try {
        // The damaged file is kept first, so that a failure here leaves it where it was.
        if (state == State::Damaged || damagedLines_)
            fs_.writeFile(path_ + QStringLiteral(".bad"), diskBytes_);
        fs_.writeFile(path_, bytes);
    } catch (const CommandError&) {
        return false;
    }
    return true;
}
