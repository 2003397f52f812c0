// RTF written by other programs (LibreOffice, pandoc, hand-written word-processor forms) read
// into the document the source holds; and our own output read back by our reader and by
// independent readers (pandoc, unrtf, LibreOffice when installed). The fixtures and the commands
// that made them are in rtf-fixtures/README.md; each has NAME.expected.txt (one block a line)
// and NAME.expected.json (formats at chosen places), both taken from the source document.
#include "editor/rtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The folder is found from the compile-time path of this source, so the tests need the source tree
// in place when they run. absolutePath() resolves a relative __FILE__ against the current
// directory.
QString fixtureDir() {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/rtf-fixtures");
}

// An unreadable file and an empty one give the same empty array; SetUp and the LibreOffice test
// turn that into a failure.
QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True means every byte went in and the flush succeeded. Without the explicit flush a late write
// error would pass unnoticed when QFile closes itself, and a tool would then be given a short
// file.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

struct Fixture {
    QByteArray rtf;
    QString text; // blocks joined with '\n'
    // Objects with the text to look for in "at" and the expected formats under the other keys. A
    // property that is left out is not checked.
    QJsonArray probes;
};

// Never reports a failure itself: a missing file leaves its member empty, and SetUp stops the test
// on any empty member.
Fixture loadFixture(const QString& name) {
    const QString base = fixtureDir() + u'/' + name;
    Fixture f;
    f.rtf = readWhole(base + QStringLiteral(".rtf"));
    f.text = QString::fromUtf8(readWhole(base + QStringLiteral(".expected.txt")));
    // Only one newline goes, the one that ends the last line. "a\n\n" becomes "a\n", which is
    // still two blocks with the second one empty.
    if (f.text.endsWith(u'\n'))
        f.text.chop(1);
    // Invalid JSON gives a null document and so an empty array, which SetUp rejects just as it
    // does a missing file.
    f.probes = QJsonDocument::fromJson(readWhole(base + QStringLiteral(".expected.json"))).array();
    return f;
}

// What a user sees as the text: each block's characters, blocks joined with '\n'. Line breaks
// inside a block stay U+2028, so a position in this string is a position in the document.
QString blocksText(const QTextDocument& doc) {
    QStringList blocks;
    // text() leaves out the block separator, and join() puts one character back for it. With
    // blocks "ab" and "cd" the "c" is at index 3, and at position 3 in the document too.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks.join(u'\n');
}

// pos must be the index of a real character. For the '\n' between two blocks the cursor would land
// at the start of the next block and answer for that one, so the caller skips those positions.
QTextCharFormat charFormatAt(const QTextDocument& doc, int pos) {
    // QTextCursor takes only a non-const document; the cursor is used for reading alone.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(pos + 1); // the format of the character before the cursor
    return c.charFormat();
}

// Looks at the family list first, then the single-family property, then the document's default
// font. Text with no font of its own therefore still has a family to compare with the probe.
QString familyOf(const QTextCharFormat& f, const QTextDocument& doc) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.first();
    if (f.hasProperty(QTextFormat::FontFamily))
        return f.stringProperty(QTextFormat::FontFamily);
    return doc.defaultFont().family();
}

double sizeOf(const QTextCharFormat& f, const QTextDocument& doc) {
    // fontPointSize() is 0 when the format sets no size, so such text counts as having the default
    // font's size.
    return f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
}

// "auto" is the default colour (no brush of its own, so it follows the palette).
QString colourOf(const QTextCharFormat& f) {
    // Testing the brush, not the colour, keeps unset text apart from text set to black on purpose,
    // which comes out as "#000000".
    if (f.foreground().style() == Qt::NoBrush)
        return QStringLiteral("auto");
    return f.foreground().color().name();
}

QString alignmentOf(const QTextBlockFormat& f) {
    // The mask drops the vertical flags. A block with no alignment of its own passes every test
    // below and ends as "left".
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        return QStringLiteral("justify");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// Both a block outside any list (null) and a numbered list give false.
bool isBulletList(const QTextList* list) {
    if (!list)
        return false;
    const QTextListFormat::Style s = list->format().style();
    return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle ||
           s == QTextListFormat::ListSquare;
}

// Gives both sides of a comparison one spelling. Numbers keep up to six significant digits, so
// 12.0 becomes "12" and 10.5 stays "10.5"; odfDifferences relies on this when it compares values
// as strings.
QString shown(const QJsonValue& v) {
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QString::number(v.toDouble());
    return v.toString();
}

// One line per probe and property: the first character where the reading differs.
class Differences {
  public:
    void add(const QString& at, int pos, const QString& what, const QString& got,
             const QJsonValue& want) {
        // A ten-character probe that should be bold and is not gives one line, for its first
        // character, instead of ten. Another property of the same probe has a key of its own and
        // is still listed.
        const QString key = at + u'|' + what;
        if (seen.contains(key))
            return;
        seen.insert(key);
        // The last three strings go in with one arg() call, so a "%1" inside a font name or value
        // is not taken for a place marker.
        lines << QStringLiteral("\"%1\" at %2: %3 is %4, the source has %5")
                     .arg(at)
                     .arg(pos)
                     .arg(what, got, shown(want));
    }
    // For probes that could not be compared at all; these lines are not filtered for repeats.
    void note(const QString& line) { lines << line; }
    QStringList lines;

  private:
    QSet<QString> seen;
};

// Compares each probe's formats over its text (every character for character formats, every
// block it touches for paragraph formats) and lists the differences a reader could act on.
QStringList formatDifferences(const QTextDocument& doc, const QJsonArray& probes) {
    const QString text = blocksText(doc);
    Differences out;
    auto differ = [&](const QString& at, int pos, const QString& key, const QString& got,
                      const QJsonValue& want) { out.add(at, pos, key, got, want); };
    for (const QJsonValue& value : probes) {
        const QJsonObject probe = value.toObject();
        const QString at = probe.value(QStringLiteral("at")).toString();
        // The first occurrence is the one checked, so a probe's text has to be long enough to be
        // found first where it is meant.
        const int start = int(text.indexOf(at));
        if (start < 0) {
            out.note(QStringLiteral("\"%1\" is not in the text").arg(at));
            continue;
        }
        // Both are reset for each probe: whether it compared anything, and the last block whose
        // paragraph formats were checked.
        bool blockDone = false;
        int lastBlock = -1;
        for (int pos = start; pos < start + at.size(); ++pos) {
            // The separator between blocks has no character format to compare. A probe may still
            // span it, and its next character then brings in the next block.
            if (text.at(pos) == u'\n')
                continue;
            const QTextCharFormat cf = charFormatAt(doc, pos);
            const QTextBlock block = doc.findBlock(pos);
            // Keys that are not character formats, "at" among them, match no branch here; the
            // paragraph keys have their turn in the second loop.
            for (auto it = probe.begin(); it != probe.end(); ++it) {
                const QString key = it.key();
                const QJsonValue want = it.value();
                auto flag = [&](bool got) {
                    if (got != want.toBool())
                        differ(at, pos, key, shown(got), want);
                };
                // Any weight from DemiBold up counts as bold, so a heavier face does not fail a
                // probe that only asks for bold.
                if (key == QLatin1String("bold"))
                    flag(cf.fontWeight() >= QFont::DemiBold);
                else if (key == QLatin1String("italic"))
                    flag(cf.fontItalic());
                else if (key == QLatin1String("underline"))
                    flag(cf.fontUnderline());
                else if (key == QLatin1String("strike"))
                    flag(cf.fontStrikeOut());
                else if (key == QLatin1String("family") && familyOf(cf, doc) != want.toString())
                    differ(at, pos, key, familyOf(cf, doc), want);
                else if (key == QLatin1String("size") &&
                         std::abs(sizeOf(cf, doc) - want.toDouble()) > 0.01)
                    differ(at, pos, key, QString::number(sizeOf(cf, doc)), want);
                else if (key == QLatin1String("color") && colourOf(cf) != want.toString())
                    differ(at, pos, key, colourOf(cf), want);
            }
            // Paragraph formats belong to the whole block, so they are compared at its first
            // probed character only. A probe "ab\ncd" checks them twice, at "a" and at "c".
            if (block.blockNumber() == lastBlock)
                continue;
            lastBlock = block.blockNumber();
            const QTextBlockFormat bf = block.blockFormat();
            for (auto it = probe.begin(); it != probe.end(); ++it) {
                const QString key = it.key();
                const QJsonValue want = it.value();
                // Indents may be off by up to 1, which leaves room for rounding: with 36 wanted,
                // 35.4 passes and 37.5 is reported. The probe's number is compared with Qt's
                // margin as it stands, with no unit conversion.
                auto points = [&](double got) {
                    if (std::abs(got - want.toDouble()) > 1.0)
                        differ(at, pos, key + QStringLiteral(" indent"), QString::number(got),
                               want);
                };
                if (key == QLatin1String("align") && alignmentOf(bf) != want.toString())
                    differ(at, pos, key, alignmentOf(bf), want);
                else if (key == QLatin1String("left"))
                    points(bf.leftMargin());
                else if (key == QLatin1String("first"))
                    points(bf.textIndent());
                else if (key == QLatin1String("right"))
                    points(bf.rightMargin());
                else if (key == QLatin1String("list") &&
                         isBulletList(block.textList()) != want.toBool())
                    differ(at, pos, QStringLiteral("bullet list membership"),
                           shown(isBulletList(block.textList())), want);
                else if (key == QLatin1String("sameListAs")) {
                    // The value is the text of another place, and both blocks must hold the very
                    // same QTextList object. Two lists that merely look alike are a difference, as
                    // is a block in no list or a text that is not found.
                    const int other = int(text.indexOf(want.toString()));
                    const QTextList* mine = block.textList();
                    if (other < 0 || !mine || doc.findBlock(other).textList() != mine)
                        out.add(at, pos, QStringLiteral("list"), QStringLiteral("another one"),
                                QStringLiteral("the list of \"%1\"").arg(want.toString()));
                }
            }
            blockDone = true;
        }
        // Without this a probe whose text is empty or holds only separators would run no
        // comparison and pass.
        if (!blockDone)
            out.note(QStringLiteral("\"%1\" covers no character").arg(at));
    }
    return out.lines;
}

// The independent readers wrap, collapse blanks and draw list labels as text; compare what is
// left: the non-empty lines, blanks collapsed, one leading bullet label dropped.
QStringList comparableLines(QString text) {
    static const QRegularExpression label(QStringLiteral("^[\\x{2022}\\x{00B7}*-] "));
    // A line break inside a block and a paragraph end both split here, because the other readers
    // may show either one as a new line.
    text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        // Collapsing blanks has to come before the label is removed, since the pattern wants
        // exactly one space after the bullet. "  *   First  item" becomes "* First item" and then
        // "First item".
        QString l = line.simplified();
        // The pattern is tied to the start of the line, so bullets and hyphens further in stay.
        // Both sides of a comparison pass through here, so a source line that itself starts with
        // "- " loses it on both.
        l.remove(label);
        if (!l.isEmpty())
            out << l;
    }
    return out;
}

// An empty problem means the program ran and exited with 0. After a failed exit, out still holds
// whatever was printed before it.
struct ToolRun {
    QByteArray out;
    QString problem;
};

ToolRun runTool(const QString& program, const QStringList& args) {
    ToolRun r;
    QProcess p;
    // The arguments go to the program directly, with no shell between, so paths with blanks need
    // no quoting.
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        r.problem = program + QStringLiteral(" did not start");
        return r;
    }
    // Two minutes for the whole run. A timeout, a crash and a non-zero exit code are all handled
    // as one failure, with the program's standard error as the explanation.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // Needed for the timeout: the process must be stopped and waited for before the QProcess
        // goes out of scope. For a program that has already ended, the kill does nothing.
        p.kill();
        p.waitForFinished();
        r.problem = QStringLiteral("%1 failed: %2")
                        .arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    }
    r.out = p.readAllStandardOutput();
    return r;
}

// Searches PATH. An empty result means the program is not installed, and the calling test then
// skips itself.
QString toolPath(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// pandoc 2.17 (Debian 12) turns each half of a surrogate pair into U+FFFD, whatever the form
// of the pair; learn what it makes of one, so that the rest of its reading is still compared.
QString pandocReadingOfAPair(const QString& pandoc) {
    // Kept for the life of the process, so pandoc is asked once however many rows run in it.
    static QString reading;
    static bool asked = false;
    if (asked)
        return reading;
    // Set before the work, so a failed attempt is not repeated; the reading then stays empty.
    asked = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pair.rtf"));
    if (!writeWhole(path, "{\\rtf1\\ansi\\uc1 x\\u-10179\\'3f\\u-8704\\'3fx\\par}"))
        return reading;
    const ToolRun r =
        runTool(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                         QStringLiteral("plain"), QStringLiteral("--wrap=none"), path});
    reading = QString::fromUtf8(r.out).trimmed();
    // The two marks come off again. If pandoc gives U+FFFD for each half, "x", two U+FFFD and "x"
    // leave just the two U+FFFD.
    if (reading.startsWith(u'x') && reading.endsWith(u'x'))
        reading = reading.mid(1, reading.size() - 2);
    return reading;
}

// Puts pandoc's own reading in place of each whole pair in the expected text. A lone half is
// copied unchanged, so it still shows up as a difference.
QString withPairsAsRead(const QString& text, const QString& pairReading) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            out += pairReading;
            // Steps over the low half, which the replacement already covers.
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// --- LibreOffice's reading of our output, from the flat ODF it converts it to ---------------

struct OdfStyle {
    // Empty when the style has no parent, which ends the walk in nearest().
    QString parent;
    // Dropping the prefix makes fo:font-weight simply "font-weight". Paragraph and text properties
    // share this one table.
    QHash<QString, QString> props; // attribute local names of paragraph and text properties
};

// The text of the body and the styles of its spans and paragraphs; a format is resolved through
// the span's styles, the paragraph's, their parents and the default paragraph style.
struct OdfReading {
    QString text;
    // Besides the document's own style names there are two made-up keys: "#default" for the
    // default paragraph style and "#other" for the defaults of other families.
    QHash<QString, OdfStyle> styles;
    struct Span {
        // Offsets into text, with end not included. Paragraphs are recorded as spans too, so
        // nested ranges overlap.
        int start, end;
        QStringList styleChain; // innermost first: span styles, then the paragraph's
        bool inList;
    };
    QList<Span> spans;

    // The properties of the nearest style (span, paragraph, their parents, the default) that
    // sets any of the names.
    QHash<QString, QString> nearest(const QStringList& chain, const QStringList& names) const {
        // One of the names is enough. The caller gets the whole table of that one style, so values
        // that belong together come from the same place.
        auto sets = [&](const OdfStyle& st) {
            for (const QString& n : names)
                if (st.props.contains(n))
                    return true;
            return false;
        };
        // For a chain of T1 and P1, where P1 has the parent Standard, the order is T1, T1's
        // parents, P1, Standard and then the default. A parent of the inner style thus wins over
        // the paragraph's own style.
        for (QString s : chain) {
            // The limit of 20 steps ends the walk even if styles name each other as parents in a
            // circle.
            for (int guard = 0; !s.isEmpty() && guard < 20; ++guard) {
                const auto it = styles.find(s);
                if (it == styles.end())
                    break;
                if (sets(*it))
                    return it->props;
                s = it->parent;
            }
        }
        return styles.value(QStringLiteral("#default")).props;
    }
    QString prop(const QStringList& chain, const QString& name) const {
        // Gives an empty string if not even the default style sets the name; callers treat that as
        // unset.
        return nearest(chain, {name}).value(name);
    }
};

// "1.27cm" is 1.27 * 72 / 2.54 = 36 points, the same as "0.5in". A missing value, a percentage or
// an unknown unit gives 0, which for an indent means none.
double odfPoints(const QString& length) {
    static const QRegularExpression re(QStringLiteral("^(-?[0-9.]+)(in|cm|mm|pt|pc)$"));
    const auto m = re.match(length);
    if (!m.hasMatch())
        return 0;
    const double v = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    if (unit == QLatin1String("in"))
        return v * 72;
    if (unit == QLatin1String("cm"))
        return v * 72 / 2.54;
    if (unit == QLatin1String("mm"))
        return v * 72 / 25.4;
    if (unit == QLatin1String("pc"))
        return v * 12;
    return v;
}

// One pass over the XML: style elements fill the table, then the body fills text and spans. Text
// follows the conventions of blocksText, '\n' between paragraphs and U+2028 for line breaks, so it
// can be compared with the fixture directly.
OdfReading readFlatOdf(const QByteArray& xml) {
    OdfReading r;
    QXmlStreamReader x(xml);
    // The style being read, empty outside a style element.
    QString current;
    QStringList chain; // open span and paragraph styles, innermost last
    int listDepth = 0;
    bool inBody = false; // headers and footers are in the master styles, outside the body
    bool inParagraph = false;
    int skipped = 0; // inside a frame, picture data, note or comment: not the text
    auto skips = [](const QXmlStreamReader& x) {
        return x.prefix() == u"draw" || x.qualifiedName() == u"office:binary-data" ||
               x.qualifiedName() == u"office:annotation" || x.qualifiedName() == u"text:note";
    };
    bool firstParagraph = true;
    // Runs in step with chain: each paragraph or span pushes one entry on both, and its end tag
    // takes one off both.
    QList<int> spanStarts;
    auto openSpan = [&]() { spanStarts << int(r.text.size()); };
    // Has to run while the closing element's style is still on chain. The copy is reversed because
    // chain grows inwards while styleChain starts with the innermost style. Ranges without text
    // are dropped.
    auto closeSpan = [&]() {
        const int start = spanStarts.takeLast();
        QStringList inner = chain;
        std::reverse(inner.begin(), inner.end());
        if (int(r.text.size()) > start)
            r.spans.append({start, int(r.text.size()), inner, listDepth > 0});
    };
    while (!x.atEnd()) {
        x.readNext();
        const QString name = x.name().toString();
        // Counts nesting: a draw:frame with an image in it goes 1, 2, 1, 0, and reading resumes
        // only after the outermost end tag. Everything between, paragraphs included, stays out of
        // text, chain and listDepth.
        if (x.isStartElement() && (skipped > 0 || skips(x))) {
            ++skipped;
            continue;
        }
        if (skipped > 0) {
            if (x.isEndElement())
                --skipped;
            continue;
        }
        if (x.isStartElement()) {
            const auto a = x.attributes();
            if (name == QLatin1String("style") || name == QLatin1String("default-style")) {
                current = name == QLatin1String("default-style")
                              ? QStringLiteral("#default")
                              : a.value(QStringLiteral("style:name")).toString();
                // Default styles exist for other families as well. Sending those to "#other" keeps
                // them from overwriting the paragraph defaults that nearest() falls back on.
                if (name == QLatin1String("default-style") &&
                    a.value(QStringLiteral("style:family")) != QLatin1String("paragraph"))
                    current = QStringLiteral("#other");
                // operator[] creates the entry, so a style that sets nothing itself can still be
                // found and lead on to its parent.
                r.styles[current].parent =
                    a.value(QStringLiteral("style:parent-style-name")).toString();
            } else if ((name == QLatin1String("paragraph-properties") ||
                        name == QLatin1String("text-properties")) &&
                       !current.isEmpty()) {
                for (const auto& attr : a)
                    r.styles[current].props.insert(attr.name().toString(), attr.value().toString());
            } else if (name == QLatin1String("body")) {
                inBody = true;
            } else if (name == QLatin1String("list")) {
                ++listDepth;
            } else if ((name == QLatin1String("p") || name == QLatin1String("h")) && inBody) {
                // The separator goes in front of every paragraph but the first, which leaves none
                // at the end, and before openSpan(), so it belongs to no span.
                if (!firstParagraph)
                    r.text += u'\n';
                firstParagraph = false;
                inParagraph = true;
                chain << a.value(QStringLiteral("text:style-name")).toString();
                openSpan();
            } else if (name == QLatin1String("span") && inParagraph) {
                chain << a.value(QStringLiteral("text:style-name")).toString();
                openSpan();
            } else if (name == QLatin1String("tab") && inParagraph) {
                r.text += u'\t';
            } else if (name == QLatin1String("line-break") && inParagraph) {
                r.text += QChar::LineSeparator;
            } else if (name == QLatin1String("s") && inParagraph) {
                // ODF writes runs of blanks as one element with a count; with no count it stands
                // for one blank.
                const int n = a.hasAttribute(QStringLiteral("text:c"))
                                  ? a.value(QStringLiteral("text:c")).toInt()
                                  : 1;
                r.text += QString(n, u' ');
            }
        } else if (x.isEndElement()) {
            if (name == QLatin1String("style") || name == QLatin1String("default-style")) {
                current.clear();
            } else if (name == QLatin1String("list")) {
                --listDepth;
            } else if ((name == QLatin1String("p") || name == QLatin1String("h") ||
                        name == QLatin1String("span")) &&
                       inParagraph) {
                // The span is closed first because it needs the style that the next line takes
                // off.
                closeSpan();
                chain.removeLast();
                if (name != QLatin1String("span"))
                    inParagraph = false;
            }
        } else if (x.isCharacters() && inParagraph) {
            r.text += x.text();
        }
    }
    return r;
}

// The probe keys LibreOffice's reading can answer, compared as formatDifferences does.
QStringList odfDifferences(const OdfReading& odf, const QJsonArray& probes) {
    Differences out;
    for (const QJsonValue& value : probes) {
        const QJsonObject probe = value.toObject();
        const QString at = probe.value(QStringLiteral("at")).toString();
        const int start = int(odf.text.indexOf(at));
        if (start < 0) {
            out.note(QStringLiteral("\"%1\" is not in LibreOffice's text").arg(at));
            continue;
        }
        for (int pos = start; pos < start + at.size(); ++pos) {
            const OdfReading::Span* span = nullptr;
            for (const auto& s : odf.spans) {
                // Of the spans covering a position, the one with the longest chain is the
                // innermost. Spans are stored as they close, so their order in the list is no
                // substitute for this test.
                if (s.start <= pos && pos < s.end &&
                    (!span || s.styleChain.size() > span->styleChain.size()))
                    span = &s;
            }
            // Separators between paragraphs lie in no span and have nothing to compare.
            if (!span)
                continue;
            auto p = [&](const char* n) {
                return odf.prop(span->styleChain, QString::fromLatin1(n));
            };
            // A line counts as drawn when its style is set to anything but "none"; an explicit
            // "none" on a span overrides a line set further out.
            auto drawn = [&](const char* n) { return !p(n).isEmpty() && p(n) != u"none"; };
            for (auto it = probe.begin(); it != probe.end(); ++it) {
                const QString key = it.key();
                const QJsonValue want = it.value();
                QString got;
                if (key == u"bold") {
                    // Weights come as a word or a number. toInt() gives 0 for words, so "normal"
                    // fails both tests and "700" passes the second.
                    got = shown(p("font-weight") == u"bold" || p("font-weight").toInt() >= 600);
                } else if (key == u"italic") {
                    got = shown(p("font-style") == u"italic");
                } else if (key == u"underline") {
                    got = shown(drawn("text-underline-style"));
                } else if (key == u"strike") {
                    got = shown(drawn("text-line-through-style"));
                } else if (key == u"family") {
                    // LibreOffice reads a Windows charset alias such as "Arial Cyr" as Arial.
                    got = p("font-name");
                    // Only a difference of exactly this suffix is forgiven: with "Arial Cyr"
                    // wanted, "Arial" passes and any other family is reported.
                    if (want.toString() == got + QStringLiteral(" Cyr"))
                        got = want.toString();
                } else if (key == u"size") {
                    // Turning the length into points and then into text makes "12pt" equal to a
                    // probe's 12.
                    got = shown(odfPoints(p("font-size")));
                } else if (key == u"color") {
                    // Both names are asked for together so that the nearest style saying anything
                    // about colour decides. Looking up "color" alone could pass over a span that
                    // returns to the window colour and find its paragraph's colour instead.
                    const auto c =
                        odf.nearest(span->styleChain, {QStringLiteral("color"),
                                                       QStringLiteral("use-window-font-color")});
                    got = c.value(QStringLiteral("use-window-font-color")) == u"true" ||
                                  !c.contains(QStringLiteral("color"))
                              ? QStringLiteral("auto")
                              : c.value(QStringLiteral("color")).toLower();
                } else if (key == u"align") {
                    const QString a = p("text-align");
                    // "start" and a missing value both count as left.
                    got = a == u"center"                 ? QStringLiteral("center")
                          : a == u"end" || a == u"right" ? QStringLiteral("right")
                          : a == u"justify"              ? QStringLiteral("justify")
                                                         : QStringLiteral("left");
                } else if ((key == u"left" || key == u"right" || key == u"first") &&
                           !span->inList) { // a list item's indents are in its list style
                    const char* attr = key == u"left"    ? "margin-left"
                                       : key == u"right" ? "margin-right"
                                                         : "text-indent";
                    const double pts = odfPoints(p(attr));
                    // Indents are reported here and skip the string comparison below, which would
                    // not allow the tolerance of one point.
                    if (std::abs(pts - want.toDouble()) > 1.0)
                        out.add(at, pos, key + QStringLiteral(" indent"), shown(pts), want);
                    continue;
                } else if (key == u"list") {
                    // This is membership only: being inside a list element is enough, and the kind
                    // of list is not looked up.
                    got = shown(span->inList);
                } else {
                    // Reached by "at", by "sameListAs" and by the indents of list items, none of
                    // which is compared here.
                    continue;
                }
                // Both sides are strings by now, with the probe's value spelled by shown().
                if (got != shown(want))
                    out.add(at, pos, key, got, want);
            }
        }
    }
    return out.lines;
}

// --- the table --------------------------------------------------------------------------------

struct Row {
    const char* name;
    const char* fixture; // rtf-fixtures/<fixture>.rtf
};

// googletest uses this to print the parameter of a failing test; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Row& row) {
    return os << row.name;
}

class RtfInterop : public testing::TestWithParam<Row> {
  protected:
    // A failed ASSERT here keeps the test body from running, so a missing or broken fixture cannot
    // pass as a comparison of nothing with nothing.
    void SetUp() override {
        fixture = loadFixture(QString::fromLatin1(GetParam().fixture));
        ASSERT_FALSE(fixture.rtf.isEmpty()) << "fixture missing in " << fixtureDir().toStdString();
        ASSERT_FALSE(fixture.text.isEmpty());
        ASSERT_FALSE(fixture.probes.isEmpty());
    }

    // Reads the fixture, writes it back and gives our bytes.
    QByteArray ourRtf() {
        QTextDocument doc;
        QString error;
        // EXPECT, because ASSERT returns without a value and does not compile in a function that
        // gives back bytes. After a failure the writer still runs, on whatever the document then
        // holds.
        EXPECT_TRUE(readRtf(fixture.rtf, doc, &error)) << error.toStdString();
        return writeRtf(doc);
    }

    // Runs a reader of ours or of another program over our output, in a fresh folder.
    ToolRun convertOurs(const QString& program, QStringList args) {
        const QByteArray ours = ourRtf();
        const QString path = dir.filePath(QStringLiteral("ours.rtf"));
        if (!writeWhole(path, ours))
            return {{}, QStringLiteral("cannot write ") + path};
        // args is a copy, so the marks can be replaced in place. They may stand inside a longer
        // argument, as "%DIR" does in the profile setting for LibreOffice.
        for (QString& a : args)
            a.replace(QStringLiteral("%IN"), path).replace(QStringLiteral("%DIR"), dir.path());
        return runTool(program, args);
    }

    Fixture fixture;
    // googletest builds a new object for each test, so each one has a folder of its own, removed
    // with its contents when the test ends.
    QTemporaryDir dir;
};

// Covers the reader alone: the fixture's bytes against the text and formats recorded from the
// source document.
TEST_P(RtfInterop, ReadsWhatTheSourceHolds) {
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(looksLikeRtf(fixture.rtf));
    ASSERT_TRUE(readRtf(fixture.rtf, doc, &error)) << error.toStdString();
    EXPECT_EQ(blocksText(doc), fixture.text);
    EXPECT_EQ(formatDifferences(doc, fixture.probes), QStringList());
}

// The second reading is compared with the fixture, not with the first reading, so a loss on either
// leg shows up against the source.
TEST_P(RtfInterop, ReadsBackWhatItWrites) {
    const QByteArray ours = ourRtf();
    ASSERT_TRUE(looksLikeRtf(ours)) << ours.left(40).toStdString();
    QTextDocument again;
    QString error;
    ASSERT_TRUE(readRtf(ours, again, &error)) << error.toStdString();
    EXPECT_EQ(blocksText(again), fixture.text);
    EXPECT_EQ(formatDifferences(again, fixture.probes), QStringList());

    // Plain ASCII in lines a mail or diff tool keeps whole.
    QStringList faults;
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const uchar c = uchar(ours.at(i));
        // Only '\n' may end a line. A byte such as 0xE9 is listed as "byte 0xe9" with its line
        // number, counted from 1.
        if (c >= 0x80 || c == '\r' || c == 0)
            faults << QStringLiteral("byte 0x%1 on line %2").arg(c, 2, 16, QChar(u'0')).arg(line);
        if (c == '\n') {
            // i - lineStart is the length without the newline, so 512 characters pass and 513 are
            // listed.
            if (i - lineStart > 512)
                faults << QStringLiteral("line %1 has %2 characters").arg(line).arg(i - lineStart);
            ++line;
            lineStart = i + 1;
        }
    }
    EXPECT_EQ(faults, QStringList());
}

TEST_P(RtfInterop, PandocReadsTheTextWeWrite) {
    const QString pandoc = toolPath("pandoc");
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc is not installed (Debian package pandoc)";
    const ToolRun r =
        convertOurs(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                             QStringLiteral("html"), QStringLiteral("%IN")});
    ASSERT_TRUE(r.problem.isEmpty()) << r.problem.toStdString();
    // Qt's HTML subset knows <s>, not pandoc's <del>.
    const QString html = QString::fromUtf8(r.out)
                             .replace(QStringLiteral("<del>"), QStringLiteral("<s>"))
                             .replace(QStringLiteral("</del>"), QStringLiteral("</s>"));
    QTextDocument pandocs;
    pandocs.setHtml(html);
    // Only the expected text has its pairs replaced; pandoc's output already contains its own
    // reading of them.
    EXPECT_EQ(comparableLines(blocksText(pandocs)),
              comparableLines(withPairsAsRead(fixture.text, pandocReadingOfAPair(pandoc))));

    // pandoc keeps emphasis (no fonts, colours or paragraph formats): compare those probes.
    QJsonArray emphasis;
    for (const QJsonValue& v : fixture.probes) {
        QJsonObject only;
        for (const char* key : {"at", "bold", "italic", "underline", "strike"}) {
            if (v.toObject().contains(QLatin1String(key)))
                only.insert(QLatin1String(key), v.toObject().value(QLatin1String(key)));
        }
        // With one entry only "at" is left, so the probe asked for nothing that survives the trip
        // through pandoc.
        if (only.size() > 1)
            emphasis.append(only);
    }
    EXPECT_EQ(formatDifferences(pandocs, emphasis), QStringList());
}

// Compares the text alone; the formats that unrtf reports are not looked at.
TEST_P(RtfInterop, UnrtfReadsTheTextWeWrite) {
    const QString unrtf = toolPath("unrtf");
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed (Debian package unrtf)";
    const ToolRun r = convertOurs(unrtf, {QStringLiteral("--html"), QStringLiteral("%IN")});
    ASSERT_TRUE(r.problem.isEmpty()) << r.problem.toStdString();
    QTextDocument unrtfs;
    unrtfs.setHtml(QString::fromUtf8(r.out));
    EXPECT_EQ(comparableLines(blocksText(unrtfs)), comparableLines(fixture.text));
}

TEST_P(RtfInterop, LibreOfficeReadsWhatWeWrite) {
    const QString soffice = toolPath("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (Debian package libreoffice-writer-nogui)";
    // Several LibreOffice instances starting at once (CTest runs these rows in parallel) now and
    // then abort at start-up, each with a profile of its own: one conversion at a time.
    QLockFile oneAtATime(QDir::temp().filePath(QStringLiteral("quillet-soffice.lock")));
    // By default QLockFile takes a lock older than 30 seconds for abandoned. 0 turns that off, so
    // a slow conversion in another process keeps its lock.
    oneAtATime.setStaleLockTime(0);
    ASSERT_TRUE(oneAtATime.lock());
    // The lock is held until the end of the test, which covers the whole conversion. The profile
    // lies in the test's own folder, so the user's settings are neither read nor changed.
    const ToolRun r = convertOurs(
        soffice,
        {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://%DIR/profile"),
         QStringLiteral("--convert-to"), QStringLiteral("fodt"), QStringLiteral("--outdir"),
         QStringLiteral("%DIR"), QStringLiteral("%IN")});
    ASSERT_TRUE(r.problem.isEmpty()) << r.problem.toStdString();
    // LibreOffice names its output after the input, so ours.rtf becomes ours.fodt in the folder
    // given with --outdir.
    const QByteArray fodt = readWhole(dir.filePath(QStringLiteral("ours.fodt")));
    ASSERT_FALSE(fodt.isEmpty()) << "LibreOffice wrote nothing: " << r.out.toStdString();
    const OdfReading odf = readFlatOdf(fodt);
    // Compared exactly, blanks and empty paragraphs included, unlike the pandoc and unrtf tests,
    // which go through comparableLines.
    EXPECT_EQ(odf.text, fixture.text);
    EXPECT_EQ(odfDifferences(odf, fixture.probes), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RtfInterop,
                         testing::Values(Row{"LibreOfficeWriterDocument", "writer-sample"},
                                         Row{"PandocDocument", "pandoc-sample"},
                                         Row{"WordPadStyleBullets", "pn-bullets"},
                                         Row{"AnsiCodePage1252Bytes", "ansicpg1252"},
                                         Row{"AnsiCodePage1251Bytes", "ansicpg1251"},
                                         Row{"CyrillicCharsetFontBytes", "fcharset204"},
                                         Row{"UnicodeEscapesAndSkipCounts", "unicode"},
                                         Row{"EscapedSymbolsAndBreaks", "escapes"},
                                         Row{"SkippedDestinationsAndFieldResults", "destinations"},
                                         Row{"CharacterFormatToggles", "char-formats"},
                                         Row{"ParagraphAlignmentAndIndents", "paragraphs"}),
                         [](const testing::TestParamInfo<Row>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores only.
                             return std::string(info.param.name);
                         });

} // namespace
