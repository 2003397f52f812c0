// The settings file's text: the format regedit exports, holding our one key with its values and,
// verbatim, whatever other keys a user put beside it.
//
//     Windows Registry Editor Version 5.00
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Vantorix\Quillet]
//     "ShowToolBar"=dword:00000001
//     "FontName"="MS Sans Serif"
//
// Written as UTF-8 with "\n" line ends; a dword is eight lowercase hex digits (a negative integer
// in two's complement); in a quoted name or string only '\' and '"' are escaped ("\\", "\"").
// A string that no quoted line can hold (a line break, another control character, a broken
// surrogate) is written as "hex(1):" bytes, as regedit does. Other types keep their "hex:" or
// "hex(n):" bytes (REG_EXPAND_SZ is "hex(2):", UTF-16LE with its terminating zero).
//
// Read leniently, as a user edits it: UTF-8 with or without a BOM, or UTF-16LE with its BOM (what
// regedit itself saves); "\r\n" line ends (any CRs before a LF end the line with it); blank
// lines; ';' comment lines; lines continued by a trailing '\' up to a blank line; blanks around
// '='; dwords of 1 to 8 hex digits in either case; a header in any case; `"name"=-` deletes an
// earlier value; the older "REGEDIT4" signature. Our key may appear more than once; its parts are
// merged. Lines of other keys are not read at all, only kept. A line that does not parse is left
// out and reported, so that it counts as a missing value. What is written once is written again
// byte for byte when it is read back, so that a run that changes nothing leaves the file alone.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

// Value types, numbered as the registry numbers them (the n of "hex(n):").
namespace regtype {
inline constexpr quint32 String = 1;       // REG_SZ
inline constexpr quint32 ExpandString = 2; // REG_EXPAND_SZ, taken unexpanded
inline constexpr quint32 Binary = 3;       // REG_BINARY, "hex:"
inline constexpr quint32 Dword = 4;        // REG_DWORD, "dword:"
} // namespace regtype

inline const QString kStoreKeyName =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet");

struct StoredValue {
    QString name; // matched without regard to case, as registry names are
    quint32 type = regtype::Binary;
    QByteArray data; // as the registry holds it: strings in UTF-16LE with a terminating zero
};

// A comment line of our key, kept in its place.
struct StoreComment {
    QString text;
};

// A line that could not be read: its number (from 1) and text.
struct DamagedLine {
    int number = 0;
    QString text;
};

struct StoreFile {
    using Entry = std::variant<StoreComment, StoredValue>;

    QStringList prologue;       // comment lines before the first key
    QStringList keysBefore;     // other keys, line for line, before ours
    std::vector<Entry> entries; // our key, in file order
    QStringList keysAfter;
    std::vector<DamagedLine> damaged; // left out of entries
};

// The largest file that is read. Our own values take a few kilobytes; a file beyond this holds
// something else, and reading it is not worth a start that waits for it.
inline constexpr qsizetype kMaxStoreFileSize = 1024 * 1024;

// Nothing when the bytes are not such a file: larger than kMaxStoreFileSize, not text, not UTF-8
// (or UTF-16 with a BOM), or no signature line first. An empty file is an empty key.
std::optional<StoreFile> parseStoreFile(const QByteArray& bytes);
QByteArray formatStoreFile(const StoreFile& file);

QByteArray dwordData(qint32 value);
QByteArray stringData(const QString& text);
// The text up to the first zero character.
QString textOfStringData(const QByteArray& data);
