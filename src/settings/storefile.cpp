// Reading and writing the settings file's regedit text.
#include "settings/storefile.h"

#include <QHash>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>

namespace {
// Turns the file's bytes into a StoreFile and back. Parsing decodes the text, joins continued
// lines and sorts them by the key they stand under: values and comments of the store's own key
// become entries, other keys are kept as raw lines, and what does not parse goes to the damaged
// list. Formatting writes these parts in a fixed order and leaves the damaged lines out. In
// between, a value is a type and its raw little-endian bytes, so types the program does not use
// survive a rewrite.
const QString kSignature = QStringLiteral("Windows Registry Editor Version 5.00");
// Accepted when reading; a rewritten file gets kSignature.
const QString kOlderSignature = QStringLiteral("REGEDIT4");

std::optional<QString> decodeText(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    // A byte order mark selects UTF-16LE, or is skipped for UTF-8; without one the bytes are taken
    // as UTF-8.
    if (view.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        view = view.sliced(2);
    } else if (view.startsWith("\xEF\xBB\xBF")) {
        view = view.sliced(3);
    }
    // Stateless makes a sequence cut off at the end of the file an error; otherwise the decoder
    // would hold it back and wait for more input.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(view);
    // hasError() means something only after the conversion above has run. The zero check also
    // turns away UTF-16 text without its mark, whose ASCII letters would decode as letters with
    // zeros between them.
    if (decoder.hasError() || text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

bool isComment(const QString& line) {
    return line.startsWith(u';');
}

bool isBlank(const QString& line) {
    return line.trimmed().isEmpty();
}

bool isHeader(const QString& line) {
    return line.startsWith(u'[') && line.endsWith(u']');
}

// The unescaped text of the quoted string at pos; pos then stands after its closing quote.
std::optional<QString> readQuoted(QStringView line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return text;
        }
        if (c == u'\\') {
            // The end is tested first, so that a backslash at the end of the line does not lead to
            // a read beyond it.
            if (++pos == line.size() || (line[pos] != u'\\' && line[pos] != u'"'))
                return std::nullopt; // regedit knows no other escape
            text += line[pos];
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

QString quoted(const QString& text) {
    QString result = text;
    // Backslashes are doubled before quotes are escaped. In the other order, the backslash just
    // added in front of a quote would be doubled too, and the quote would end the string when read
    // back.
    result.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + result + u'"';
}

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// Hex digits only, between 1 and 8 of them: toUInt alone would take "0x", signs and blanks.
std::optional<quint32> parseHexNumber(QStringView digits) {
    if (digits.isEmpty() || digits.size() > 8 ||
        !std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    // Cannot fail after the checks above: eight hex digits fit exactly into 32 bits.
    return digits.toUInt(nullptr, 16);
}

std::optional<QByteArray> parseHexBytes(QStringView list) {
    QByteArray bytes;
    // An empty list is a value with no bytes, which formatValue writes as a bare "hex:". An empty
    // item inside a list, as in "01,,02", is refused below.
    if (list.trimmed().isEmpty())
        return bytes;
    for (QStringView item : list.split(u',')) {
        item = item.trimmed();
        const std::optional<quint32> byte = parseHexNumber(item);
        if (!byte || item.size() > 2)
            return std::nullopt;
        bytes += char(*byte);
    }
    return bytes;
}

std::optional<StoredValue> parseData(const QString& name, QStringView data) {
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        const std::optional<QString> text = readQuoted(data, pos);
        // Text after the closing quote makes the line unreadable.
        if (!text || pos != data.size())
            return std::nullopt;
        return StoredValue{name, regtype::String, stringData(*text)};
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const std::optional<quint32> number = parseHexNumber(data.sliced(6));
        if (!number)
            return std::nullopt;
        // The cast keeps the bits: dword:ffffffff is stored as ff ff ff ff and read as -1.
        return StoredValue{name, regtype::Dword, dwordData(qint32(*number))};
    }
    quint32 type = regtype::Binary;
    qsizetype listStart = 0;
    if (data.startsWith(u"hex:", Qt::CaseInsensitive)) {
        listStart = 4;
    } else if (data.startsWith(u"hex(", Qt::CaseInsensitive)) {
        const qsizetype close = data.indexOf(u"):");
        // For "hex(2):00,00" close is 5, so one digit is taken from position 4 and the list starts
        // at 7. With "hex():" there are no digits and the line is refused.
        const std::optional<quint32> number =
            close < 0 ? std::nullopt : parseHexNumber(data.sliced(4, close - 4));
        if (!number)
            return std::nullopt;
        type = *number;
        listStart = close + 2;
    } else {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = parseHexBytes(data.sliced(listStart));
    if (!bytes)
        return std::nullopt;
    return StoredValue{name, type, *bytes};
}

// One value line, `"name"=data` or `@=data` (the key's unnamed value); no value for
// `"name"=-`, which deletes it.
struct ValueLine {
    QString name;
    std::optional<StoredValue> value;
};

std::optional<ValueLine> parseValueLine(QStringView line) {
    ValueLine parsed;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        const std::optional<QString> name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        parsed.name = *name;
    }
    const QStringView rest = line.sliced(pos).trimmed();
    if (!rest.startsWith(u'='))
        return std::nullopt;
    const QStringView data = rest.sliced(1).trimmed();
    // A parsed line without a value is a deletion, unlike nullopt, which marks the line as
    // damaged.
    if (data == u"-")
        return parsed;
    parsed.value = parseData(parsed.name, data);
    if (!parsed.value)
        return std::nullopt;
    return parsed;
}

// Our key's entries as its lines come: a later value of a name replaces the earlier one in its
// place, `"name"=-` deletes it. Names are looked up by their case-folded form (the equality of a
// case-insensitive compare), so that a file of many values is read in time linear in its size.
class EntryList {
  public:
    void addComment(QString text) { slots_.emplace_back(StoreComment{std::move(text)}); }

    void apply(ValueLine line) {
        QString folded = line.name.toCaseFolded();
        if (const auto found = byName_.find(folded); found != byName_.end()) {
            if (line.value) {
                slots_[*found] = std::move(*line.value);
            } else {
                slots_[*found].reset();
                byName_.erase(found);
            }
        } else if (line.value) {
            byName_.insert(std::move(folded), slots_.size());
            slots_.emplace_back(std::move(*line.value));
        }
    }

    std::vector<StoreFile::Entry> take() {
        std::vector<StoreFile::Entry> entries;
        entries.reserve(slots_.size());
        for (auto& slot : slots_)
            if (slot)
                entries.push_back(std::move(*slot));
        return entries;
    }

  private:
    std::vector<std::optional<StoreFile::Entry>> slots_; // empty where a value was deleted
    QHash<QString, std::size_t> byName_;
};

void dropTrailingBlankLines(QStringList& lines) {
    while (!lines.isEmpty() && isBlank(lines.last()))
        lines.removeLast();
}

QStringList rawLines(const QStringList& physical, qsizetype from, qsizetype to) {
    return physical.mid(from, to - from);
}

// A string that fits between quotes on one line and comes back the same: a terminating zero and
// no other, no control character, whole surrogate pairs.
std::optional<QString> quotableText(const StoredValue& value) {
    const QByteArray& data = value.data;
    if (value.type != regtype::String || data.size() < 2 || data.size() % 2 != 0 ||
        !data.endsWith(QByteArray(2, '\0')))
        return std::nullopt;
    const QString text = textOfStringData(data);
    // textOfStringData stops at the first zero, so a string with a zero inside comes out shorter
    // than its data and is written as hex. A lone surrogate has no UTF-8 form and goes the same
    // way.
    if ((text.size() + 1) * 2 != data.size() || !QStringView(text).isValidUtf16())
        return std::nullopt;
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t')
            return std::nullopt;
    return text;
}

QString formatValue(const StoredValue& value) {
    QString line = value.name.isEmpty() ? QStringLiteral("@=") : quoted(value.name) + u'=';
    if (value.type == regtype::Dword && value.data.size() == 4) {
        const quint32 number = qFromLittleEndian<quint32>(value.data.constData());
        // Eight digits with leading zeros: 200 becomes dword:000000c8. arg() works on the literal
        // alone, so a "%1" in the value's name stays untouched.
        return line + QStringLiteral("dword:%1").arg(number, 8, 16, QChar(u'0'));
    }
    if (const std::optional<QString> text = quotableText(value))
        return line + quoted(*text);
    // Whatever has no readable form ends up here with its bytes unchanged, including a Dword whose
    // data is not four bytes long.
    line += value.type == regtype::Binary ? QStringLiteral("hex:")
                                          : QStringLiteral("hex(%1):").arg(value.type, 0, 16);
    return line + QString::fromLatin1(value.data.toHex(','));
}
} // namespace

QByteArray dwordData(qint32 value) {
    QByteArray data(4, '\0');
    qToLittleEndian<quint32>(quint32(value), data.data());
    return data;
}

QByteArray stringData(const QString& text) {
    // Filled with zeros, so the last two bytes already are the terminator: "ab" gives 61 00 62 00
    // 00 00.
    QByteArray data((text.size() + 1) * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), data.data() + 2 * i);
    return data;
}

QString textOfStringData(const QByteArray& data) {
    QString text;
    // Tolerates data without a terminator and ignores an odd last byte.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(data.constData() + i);
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}

std::optional<StoreFile> parseStoreFile(const QByteArray& bytes) {
    if (bytes.size() > kMaxStoreFileSize)
        return std::nullopt;
    const std::optional<QString> text = decodeText(bytes);
    if (!text)
        return std::nullopt;
    QStringList physical = text->split(u'\n');
    // Every CR before the LF belongs to the line end: a line kept verbatim must not come back
    // with one CR less at each run ("\r\r\n" is what a second conversion to CRLF leaves).
    for (QString& line : physical)
        while (line.endsWith(u'\r'))
            line.chop(1);

    enum class Where { BeforeSignature, Prologue, OurKey, OtherKey } where = Where::BeforeSignature;
    bool seenOurKey = false;
    StoreFile file;
    EntryList entries;
    for (qsizetype next = 0; next < physical.size();) {
        const qsizetype first = next;
        QString line = physical[next++].trimmed();
        // A blank line ends a continuation: the blank line written after the keys before ours
        // must not join our header to a last line that ends in '\'.
        while (!isComment(line) && line.endsWith(u'\\') && next < physical.size() &&
               !isBlank(physical[next])) {
            line.chop(1);
            line += physical[next++].trimmed();
        }

        if (where == Where::OtherKey && !isHeader(line)) {
            (seenOurKey ? file.keysAfter : file.keysBefore) += rawLines(physical, first, next);
            continue;
        }
        if (line.isEmpty())
            continue;
        if (where == Where::BeforeSignature) {
            if (isComment(line))
                file.prologue += line;
            else if (line == kSignature || line == kOlderSignature)
                where = Where::Prologue;
            else
                return std::nullopt;
        } else if (isHeader(line)) {
            const QString key = line.sliced(1, line.size() - 2).trimmed();
            if (key.compare(kStoreKeyName, Qt::CaseInsensitive) == 0) {
                where = Where::OurKey;
                seenOurKey = true;
            } else {
                where = Where::OtherKey;
                (seenOurKey ? file.keysAfter : file.keysBefore) += rawLines(physical, first, next);
            }
        } else if (isComment(line)) {
            if (where == Where::OurKey)
                entries.addComment(line);
            else
                file.prologue += line;
        } else if (std::optional<ValueLine> parsed;
                   where == Where::OurKey && (parsed = parseValueLine(line))) {
            entries.apply(std::move(*parsed));
        } else {
            // A line that does not parse, or a value outside every key.
            file.damaged.push_back({int(first) + 1, line});
        }
    }
    file.entries = entries.take();
    dropTrailingBlankLines(file.keysBefore);
    dropTrailingBlankLines(file.keysAfter);
    return file;
}

QByteArray formatStoreFile(const StoreFile& file) {
    QStringList lines{kSignature, QString()};
    lines += file.prologue;
    if (!file.keysBefore.isEmpty())
        lines += file.keysBefore + QStringList{QString()};
    lines += u'[' + kStoreKeyName + u']';
    for (const auto& entry : file.entries) {
        if (const auto* comment = std::get_if<StoreComment>(&entry))
            lines += comment->text;
        else
            lines += formatValue(std::get<StoredValue>(entry));
    }
    if (!file.keysAfter.isEmpty())
        lines += QStringList{QString()} + file.keysAfter;
    // The output is UTF-8 without a mark and with plain line feeds, whatever the encoding of the
    // file that was read.
    return (lines.join(u'\n') + u'\n').toUtf8();
}
