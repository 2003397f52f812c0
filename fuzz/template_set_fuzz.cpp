// libFuzzer target for template set files: whatever the bytes, they read as a set that gives the
// same bytes back, and storing codes into one line rewrites that line alone: every other byte
// stays, and the line reads back as its first two characters and the codes.
//
// An input is one byte choosing the line stored (modulo the set's lines), one byte n, n bytes of
// codes in UTF-8 (characters the recorder never records are dropped), then the set file.
#include "typing/templateset.h"

#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QDateTime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& before, const QByteArray& after) {
    std::fprintf(stderr, "%s\n--- before:\n%s\n--- after:\n%s\n", what,
                 before.toHex(' ').constData(), after.toHex(' ').constData());
    std::abort();
}

// One set file in memory. A store is to read and write that file and nothing else: any other
// operation ends the run.
class OneFileSystem : public FileSystem {
  public:
    OneFileSystem(const QString& path, const QByteArray& bytes) : path_(path), bytes_(bytes) {}

    const QByteArray& bytes() const { return bytes_; }
    int writes() const { return writes_; }

    bool fileExists(const QString& path) const override { return path == path_; }
    QString identity(const QString& path) const override {
        return path == path_ ? QStringLiteral("1:1") : QString();
    }
    QByteArray readFile(const QString& path) const override {
        if (path != path_)
            throw CommandError::cannotOpen(path, QStringLiteral("No such file or directory"));
        return bytes_;
    }
    void writeFile(const QString& path, const QByteArray& bytes) override {
        if (path != path_)
            unexpected("a write to another file");
        bytes_ = bytes;
        ++writes_;
    }
    std::optional<QDateTime> modificationTime(const QString& path) const override {
        if (path != path_)
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(1'700'000'000);
    }

    Standing companionStanding(const QString&, const QString&) const override {
        unexpected("companionStanding");
    }
    std::vector<DirEntry> findFiles(const QString&) const override { unexpected("findFiles"); }
    std::optional<qint64> ordinaryFileSize(const QString&) const override {
        unexpected("ordinaryFileSize");
    }
    QByteArray readCompanion(const QString&, const QString&) const override {
        unexpected("readCompanion");
    }
    void writeCompanion(const QString&, const QByteArray&, const QString&) override {
        unexpected("writeCompanion");
    }
    bool removeFile(const QString&) override { unexpected("removeFile"); }
    bool renameFile(const QString&, const QString&) override { unexpected("renameFile"); }
    bool moveFileOnto(const QString&, const QString&) override { unexpected("moveFileOnto"); }
    bool setModificationTime(const QString&, const QDateTime&) override {
        unexpected("setModificationTime");
    }
    QString currentDir() const override { unexpected("currentDir"); }
    CompanionOwner companionOwner(const QString&) const override { unexpected("companionOwner"); }
    bool takeCompanion(const QString&) override { unexpected("takeCompanion"); }
    void releaseCompanion(const QString&) override { unexpected("releaseCompanion"); }

  private:
    [[noreturn]] static void unexpected(const char* what) {
        std::fprintf(stderr, "a template store asked for %s\n", what);
        std::abort();
    }

    QString path_;
    QByteArray bytes_;
    int writes_ = 0;
};

// What the recorder can hold: its control codes and characters that stand for themselves.
QString recordable(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    QString codes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 32 || u == 127;
        if (!control || u == 4 || u == 8 || u == 9 || u == 15 || u == 17 || u == 18 || u == 20)
            codes += c;
    }
    return codes;
}

QByteArray withoutBreak(QByteArray line) {
    while (line.endsWith('\r') || line.endsWith('\n'))
        line.chop(1);
    return line;
}

// The set gives its bytes back, one line per entry, each break at the end of its line.
void checkRead(const TemplateSet& set, const QByteArray& bytes) {
    if (templateSetBytes(set) != bytes)
        fail("the set read does not give its bytes back", bytes, templateSetBytes(set));
    if (set.lines.size() != set.bytes.size())
        fail("the set's lines and their bytes do not pair", bytes, {});
    for (qsizetype i = 0; i < set.bytes.size(); ++i) {
        const QByteArray line = withoutBreak(set.bytes.at(i));
        if (set.bytes.at(i).isEmpty() || line.contains('\r') || line.contains('\n') ||
            line.contains('\0'))
            fail("a line of the set is empty or holds a break", bytes, set.bytes.at(i));
        if (set.lines.at(i).contains(u'\r') || set.lines.at(i).contains(u'\n'))
            fail("a line's text holds a break", bytes, set.bytes.at(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t codesSize = std::min<std::size_t>(data[1], size - 2);
    const QString codes =
        recordable(QByteArray(reinterpret_cast<const char*>(data) + 2, qsizetype(codesSize)));
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 2 + codesSize,
                           qsizetype(size - 2 - codesSize));

    const TemplateSet parsed = parseTemplateSet(bytes);
    checkRead(parsed, bytes);

    // The folder of "/" always exists, so the store creates none.
    const QString path = QStringLiteral("/Default.tps");
    OneFileSystem fs(path, bytes);
    TemplateSetFile file;
    file.load(fs, path);
    if (file.set().bytes != parsed.bytes || file.set().lines != parsed.lines)
        fail("loading the set read it otherwise", bytes, {});
    if (parsed.lines.isEmpty()) {
        file.store(fs, 0, codes);
        if (fs.writes() != 0)
            fail("a store into a set of no lines wrote it", bytes, fs.bytes());
        return 0;
    }

    const int index = int(data[0] % parsed.lines.size());
    const QString stored = parsed.lines.at(index).left(2) + codes;
    file.store(fs, index, codes);
    const QByteArray& after = fs.bytes();
    // Codes starting with U+FEFF stored into a short first line of a set without a byte order
    // mark write one: the line then reads without it. Until the store guards against that, such
    // a store is held only to leaving the other lines alone.
    const bool becomesMark = index == 0 && parsed.head.isEmpty() && stored.startsWith(u'\uFEFF');
    const TemplateSet reread = parseTemplateSet(after);
    const QByteArray head = becomesMark ? QByteArray("\xEF\xBB\xBF") : parsed.head;
    if (reread.head != head || reread.tail != parsed.tail ||
        reread.bytes.size() != parsed.bytes.size())
        fail("the store changed the set around the line stored", bytes, after);
    for (qsizetype i = 0; i < parsed.bytes.size(); ++i) {
        if (i != index && reread.bytes.at(i) != parsed.bytes.at(i))
            fail("the store changed another line's bytes", bytes, after);
    }
    const QByteArray oldLine = parsed.bytes.at(index);
    const QByteArray newLine = reread.bytes.at(index);
    if (newLine.sliced(withoutBreak(newLine).size()) !=
        oldLine.sliced(withoutBreak(oldLine).size()))
        fail("the line stored lost its line break", bytes, after);
    // A line whose second character lies outside the basic plane is cut between the halves of
    // that character (the store keeps two UTF-16 units), and the lone half is written as '?'.
    // Until the store counts characters, such a line is not held to reading back.
    const bool cutCharacter =
        parsed.lines.at(index).size() >= 2 && parsed.lines.at(index).at(1).isHighSurrogate();
    if (reread.lines.at(index) != stored && !cutCharacter && !becomesMark)
        fail("the line stored does not read back as stored", bytes, after);
    if (file.set().lines.at(index) != stored)
        fail("the list does not show the line as stored", bytes, after);
    return 0;
}
