// The RTF writer: a QTextDocument as Rich Text Format that word processors, pandoc and our own
// reader take back with the same text and formatting.
//
// One pass over the blocks and their fragments writes the body while it collects the fonts,
// colours and lists in use; the tables are then put in front of it. Character formatting is
// written as changes from the run before (\b0, \ulnone and the like switch a style off), so a
// long text in one format costs one set of control words.
//
// Choices a reader of our files should know:
// - Every block ends in \par, the last one too, as Word and LibreOffice write it: readers take
//   a final \par as the end of the last paragraph, not as the start of an empty one, so a
//   document of n blocks reads back as n paragraphs. An empty block carries its own character
//   format, which keeps its height.
// - Every character outside printable ASCII is \uN (a signed 16-bit number, so a character
//   outside the BMP is its two surrogates) followed by the fallback \'3f, a '?'. The fallback is
//   written as a hex escape rather than a literal '?' because pandoc 2.17 drops the character
//   after a literal fallback. Tab, line separator and no-break space are \tab, \line and \~.
// - Bullets and numbers use the list table of Word and LibreOffice (\listtable and
//   \listoverridetable, paragraphs with \lsN\ilvlK), which Word, LibreOffice and pandoc all read
//   as lists; each paragraph also carries its label in a {\listtext ...} group for readers that
//   know no list table. Where Qt indents a list by levels (QTextListFormat::indent k >= 1),
//   the paragraph's indents take the layout word processors give such a list: \li is the
//   block's left margin plus 720 twips per level. A list of indent 0, as our reader makes them,
//   is placed by the block's own left margin. Either way \fi is the text indent less the
//   label's room (see rtflistlabel.h), so that writing what was read gives the same indents.
// - Lines end in LF and stay short (see rtfwritersink.h).
// - Tables are RTF rows (rtfwritertables.h), their cells' paragraphs marked \intbl, a cell's
//   last paragraph ended by \cell instead of \par. Qt keeps an empty block before a table
//   that no reader made (the table's start ends it); it is left out.
#include "editor/rtf.h"
#include "editor/rtflistlabel.h"
#include "editor/rtfwriterpictures.h"
#include "editor/rtfwritersink.h"
#include "editor/rtfwritertables.h"

#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using rtfwriter::Sink;

constexpr int TwipsPerPoint = 20;
constexpr int TwipsPerListLevel = 720;
constexpr int ListHangTwips = rtflist::DefaultLabelRoomTwips;
constexpr int ListLevels = 9;
constexpr qsizetype HeaderRoom = 16384; // font, colour and list tables of most documents

int twips(qreal points) {
    return int(std::lround(points * TwipsPerPoint));
}

// What a run's character format comes to in RTF.
struct RunState {
    int font = -1;
    int halfPoints = -1;
    int colour = -1;
    int background = 0; // 0: none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    bool image = false; // a picture, written by rtfwriterpictures

    bool operator==(const RunState&) const = default;
};

struct FontEntry {
    QString family;
    const char* kind;
};

// The RTF font family for a font: by what the format asks for, else by well-known names.
const char* fontKind(const QString& family, QFont::StyleHint hint, bool fixedPitch) {
    if (fixedPitch || hint == QFont::TypeWriter || hint == QFont::Monospace)
        return "\\fmodern";
    if (hint == QFont::Serif)
        return "\\froman";
    if (hint == QFont::SansSerif)
        return "\\fswiss";
    const QString name = family.toLower();
    const auto has = [&](const char* part) { return name.contains(QLatin1String(part)); };
    if (has("mono") || has("courier") || has("consol") || has("fixed") || has("typewriter") ||
        has("terminal") || has("code"))
        return "\\fmodern";
    if (has("sans") || has("arial") || has("helvetica") || has("verdana") || has("tahoma") ||
        has("calibri") || has("segoe") || has("trebuchet") || has("gothic"))
        return "\\fswiss";
    if (has("serif") || has("times") || has("roman") || has("georgia") || has("garamond") ||
        has("palatino") || has("cambria") || has("century") || has("book"))
        return "\\froman";
    return "\\fnil";
}

qreal pointSizeOf(const QFont& font) {
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    if (font.pixelSize() > 0)
        return font.pixelSize() * 0.75; // at 96 dots per inch
    return 12;
}

class RtfWriter {
  public:
    explicit RtfWriter(const QTextDocument& document)
        : document_(document), out_(HeaderRoom, Qt::Uninitialized), body_(out_) {
        const QFont font = document.defaultFont();
        defaultFamily_ = font.family();
        defaultHalfPoints_ = std::max(1, int(std::lround(pointSizeOf(font) * 2)));
        fontIndex(defaultFamily_, font.styleHint(), font.fixedPitch());
    }

    QByteArray write() {
        // Fragments are read as views of the whole text: QTextFragment::text() copies each one.
        const QString text = document_.toRawText();
        // Mixed Latin text comes to about 2.5 bytes a character.
        body_.reserve(text.size() * 3 + 4096);
        qsizetype position = 0; // QTextBlock::position() walks the block tree each time
        const std::vector<const QTextTable*> tables = rtfwriter::topLevelTables(document_);
        std::size_t nextTable = 0;
        qsizetype tableStart = tables.empty() ? -1 : tables.front()->firstPosition();
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            if (tableStart >= 0 && position >= tableStart) {
                block = writeTable(*tables[nextTable], text);
                position = block.position();
                ++nextTable;
                tableStart = nextTable < tables.size() ? tables[nextTable]->firstPosition() : -1;
            }
            Q_ASSERT(position == block.position());
            if (block.length() == 1 && position + 1 == tableStart) {
                ++position; // Qt's block before a table
                continue;
            }
            writeBlock(block, text, position);
            body_.word("\\par");
            body_.newline();
            position += block.length();
        }
        body_.finish();

        // The tables go into the room left in front of the body when they fit: removing from
        // the front of a QByteArray moves its start, so the body is not copied.
        const QByteArray header = writeHeader();
        if (header.size() > HeaderRoom) {
            QByteArray whole;
            whole.reserve(header.size() + out_.size());
            whole += header;
            whole += QByteArrayView(out_).sliced(HeaderRoom);
            whole += "}\n";
            return whole;
        }
        out_.remove(0, HeaderRoom - header.size());
        std::memcpy(out_.data(), header.constData(), std::size_t(header.size()));
        out_ += "}\n";
        return std::move(out_);
    }

  private:
    // What a block format comes to: its list and the control words after \pard.
    struct Paragraph {
        const QTextList* list = nullptr;
        QByteArray words;
    };

    // The cells row by row, each column its own cell; returns the block after the table.
    QTextBlock writeTable(const QTextTable& table, QStringView text) {
        const std::vector<int> edges = rtfwriter::columnEdges(table);
        for (int r = 0; r < table.rows(); ++r) {
            rtfwriter::writeRowDefinition(body_, table, r, edges);
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.row() == r && cell.column() == c) {
                    const int last = cell.lastPosition();
                    for (QTextBlock block = document_.findBlock(cell.firstPosition());
                         block.isValid() && block.position() <= last; block = block.next()) {
                        if (block.position() > cell.firstPosition())
                            body_.word("\\par");
                        writeBlock(block, text, block.position(), true);
                    }
                } else {
                    body_.word("\\pard");
                    body_.word("\\intbl");
                }
                body_.word("\\cell");
                body_.newline();
            }
            body_.word("\\row");
            body_.newline();
        }
        return document_.findBlock(table.lastPosition() + 1);
    }

    void writeBlock(const QTextBlock& block, QStringView text, qsizetype position,
                    bool inTable = false) {
        const Paragraph& paragraph = paragraphOf(block);
        body_.word("\\pard");
        if (inTable)
            body_.word("\\intbl");
        if (paragraph.list)
            writeListLabel(block, *paragraph.list);
        if (!paragraph.words.isEmpty())
            body_.chunk(paragraph.words.constData(), paragraph.words.size(), true);

        bool empty = true;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int length = fragment.length();
            const RunState& run =
                runState(fragment.charFormatIndex(), [&] { return fragment.charFormat(); });
            if (!run.image) {
                writeRunState(run);
                body_.text(text.mid(position, length));
                empty = false;
            } else if (const QByteArray picture =
                           rtfPictureOf(fragment.charFormat().toImageFormat(), document_);
                       !picture.isEmpty()) {
                for (int k = 0; k < length; ++k) // each character of the fragment is one picture
                    body_.chunk(picture.constData(), picture.size(), false);
                empty = false;
            }
            position += length;
        }
        if (empty)
            writeRunState(runState(block.charFormatIndex(), [&] { return block.charFormat(); }));
    }

    const Paragraph& paragraphOf(const QTextBlock& block) {
        const int index = std::max(0, block.blockFormatIndex());
        if (const auto found = paragraphs_.constFind(index); found != paragraphs_.cend())
            return *found;
        Paragraph paragraph;
        paragraph.list = block.textList();
        const QTextBlockFormat format = block.blockFormat();
        Sink sink(paragraph.words);
        const int listIndent = paragraph.list ? paragraph.list->format().indent() : 0;
        const int level = std::clamp(listIndent - 1, 0, ListLevels - 1);
        if (paragraph.list) {
            sink.word("\\ls", listOverride(*paragraph.list));
            sink.word("\\ilvl", level);
        }
        const Qt::Alignment alignment = format.alignment();
        if (alignment & Qt::AlignHCenter)
            sink.word("\\qc");
        else if (alignment & Qt::AlignJustify)
            sink.word("\\qj");
        else if (alignment & Qt::AlignRight)
            sink.word("\\qr");
        else
            sink.word("\\ql"); // the default after \pard, but some readers keep the last one

        int left = twips(format.leftMargin() + format.indent() * document_.indentWidth());
        int first = twips(format.textIndent());
        if (paragraph.list) {
            left = twips(format.leftMargin());
            if (listIndent > 0)
                left += TwipsPerListLevel * (level + 1);
            first -= format.hasProperty(rtflist::LabelRoomProperty)
                         ? format.intProperty(rtflist::LabelRoomProperty)
                         : ListHangTwips;
        }
        if (first != 0)
            sink.word("\\fi", first);
        if (left != 0)
            sink.word("\\li", left);
        if (const int right = twips(format.rightMargin()); right != 0)
            sink.word("\\ri", right);
        if (const int before = twips(format.topMargin()); before != 0)
            sink.word("\\sb", before);
        if (const int after = twips(format.bottomMargin()); after != 0)
            sink.word("\\sa", after);
        sink.finish();
        return *paragraphs_.insert(index, paragraph);
    }

    // The label the list draws, for readers without a list table; scoped to its group, so the
    // current run state is untouched.
    void writeListLabel(const QTextBlock& block, const QTextList& list) {
        const QTextBlock::iterator first = block.begin();
        const RunState label =
            first.atEnd() ? runState(block.charFormatIndex(), [&] { return block.charFormat(); })
                          : runState(first.fragment().charFormatIndex(),
                                     [&] { return first.fragment().charFormat(); });
        body_.open();
        body_.word("\\listtext");
        body_.word("\\pard");
        body_.word("\\plain");
        body_.word("\\f", std::max(0, label.font));
        body_.word("\\fs", label.halfPoints > 0 ? label.halfPoints : defaultHalfPoints_);
        if (isBullet(list.format().style()))
            body_.symbol("\\u8226\\'95"); // '\x95' is the bullet of code page 1252
        else
            body_.text(list.itemText(block));
        body_.word("\\tab");
        body_.close();
    }

    static bool isBullet(QTextListFormat::Style style) {
        return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
               style == QTextListFormat::ListSquare || style == QTextListFormat::ListStyleUndefined;
    }

    int listOverride(const QTextList& list) {
        if (const auto found = listIndex_.constFind(&list); found != listIndex_.cend())
            return *found;
        const QTextListFormat::Style style = list.format().style();
        qsizetype styleIndex = listStyles_.indexOf(style);
        if (styleIndex < 0) {
            styleIndex = listStyles_.size();
            listStyles_.append(style);
        }
        listStyleOf_.push_back(int(styleIndex));
        const int number = int(listStyleOf_.size());
        listIndex_.insert(&list, number);
        return number;
    }

    // The run state of a character format by its index in the document, worked out once.
    template <typename FormatOf> const RunState& runState(int formatIndex, FormatOf formatOf) {
        const std::size_t i = std::size_t(std::max(0, formatIndex));
        if (i >= runCache_.size())
            runCache_.resize(i + 1);
        if (!runCache_[i])
            runCache_[i] = stateOf(formatOf());
        return *runCache_[i];
    }

    RunState stateOf(const QTextCharFormat& format) {
        RunState run;
        if (format.isImageFormat()) {
            run.image = true;
            return run;
        }
        QString family = format.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = format.stringProperty(QTextFormat::FontFamily);
        if (family.isEmpty())
            family = defaultFamily_;
        // An unset style hint reads as SansSerif, which is value 0.
        const QFont::StyleHint hint = format.hasProperty(QTextFormat::FontStyleHint)
                                          ? format.fontStyleHint()
                                          : QFont::AnyStyle;
        run.font = fontIndex(family, hint, format.fontFixedPitch());

        if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
            run.halfPoints = int(std::lround(format.fontPointSize() * 2));
        else if (format.hasProperty(QTextFormat::FontPixelSize) &&
                 format.intProperty(QTextFormat::FontPixelSize) > 0)
            run.halfPoints =
                int(std::lround(format.intProperty(QTextFormat::FontPixelSize) * 0.75 * 2));
        else
            run.halfPoints = defaultHalfPoints_;
        run.halfPoints = std::clamp(run.halfPoints, 1, 3276);

        run.colour = 0;
        if (format.hasProperty(QTextFormat::ForegroundBrush)) {
            const QBrush brush = format.foreground();
            if (brush.style() != Qt::NoBrush)
                run.colour = colourIndex(brush.color().rgb());
        }
        if (format.hasProperty(QTextFormat::BackgroundBrush)) {
            const QBrush brush = format.background();
            if (brush.style() != Qt::NoBrush)
                run.background = colourIndex(brush.color().rgb());
        }
        run.bold = format.fontWeight() > QFont::Medium;
        run.italic = format.fontItalic();
        run.underline = format.fontUnderline();
        run.strike = format.fontStrikeOut();
        run.vertical = format.verticalAlignment();
        if (run.vertical != QTextCharFormat::AlignSuperScript &&
            run.vertical != QTextCharFormat::AlignSubScript)
            run.vertical = QTextCharFormat::AlignNormal;
        return run;
    }

    void writeRunState(const RunState& run) {
        if (run == current_)
            return;
        if (run.font != current_.font)
            body_.word("\\f", run.font);
        if (run.halfPoints != current_.halfPoints)
            body_.word("\\fs", run.halfPoints);
        if (run.colour != current_.colour)
            body_.word("\\cf", run.colour);
        if (run.background != current_.background)
            body_.word("\\highlight", run.background); // a colour table index, as \cf
        if (run.bold != current_.bold)
            body_.word(run.bold ? "\\b" : "\\b0");
        if (run.italic != current_.italic)
            body_.word(run.italic ? "\\i" : "\\i0");
        if (run.underline != current_.underline)
            body_.word(run.underline ? "\\ul" : "\\ulnone");
        if (run.strike != current_.strike)
            body_.word(run.strike ? "\\strike" : "\\strike0");
        if (run.vertical != current_.vertical) {
            // \nosupersub is the standard off switch; pandoc only knows \super0 and \sub0,
            // written first so that a reader taking them for \super or \sub still ends off.
            if (current_.vertical == QTextCharFormat::AlignSuperScript)
                body_.word("\\super0");
            else if (current_.vertical == QTextCharFormat::AlignSubScript)
                body_.word("\\sub0");
            if (current_.vertical != QTextCharFormat::AlignNormal)
                body_.word("\\nosupersub");
            if (run.vertical == QTextCharFormat::AlignSuperScript)
                body_.word("\\super");
            else if (run.vertical == QTextCharFormat::AlignSubScript)
                body_.word("\\sub");
        }
        current_ = run;
    }

    int fontIndex(const QString& family, QFont::StyleHint hint, bool fixedPitch) {
        if (const auto found = fontIndex_.constFind(family); found != fontIndex_.cend())
            return *found;
        const int index = int(fonts_.size());
        fonts_.push_back({family, fontKind(family, hint, fixedPitch)});
        fontIndex_.insert(family, index);
        return index;
    }

    int colourIndex(QRgb rgb) {
        if (const auto found = colourIndex_.constFind(rgb); found != colourIndex_.cend())
            return *found;
        colours_.push_back(rgb);
        const int index = int(colours_.size()); // entry 0 is the automatic colour
        colourIndex_.insert(rgb, index);
        return index;
    }

    QByteArray writeHeader() const {
        QByteArray header;
        Sink sink(header);
        sink.word("{\\rtf1");
        sink.word("\\ansi");
        sink.word("\\ansicpg1252");
        sink.word("\\deff0");
        sink.word("\\uc1");
        sink.newline();

        sink.open();
        sink.word("\\fonttbl");
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            sink.newline();
            sink.open();
            sink.word("\\f", int(i));
            sink.word(fonts_[i].kind);
            sink.word("\\fcharset0");
            sink.fontName(fonts_[i].family);
            sink.symbol(";}");
        }
        sink.close();
        sink.newline();

        sink.open();
        sink.word("\\colortbl");
        sink.symbol(";");
        for (const QRgb rgb : colours_) {
            sink.word("\\red", qRed(rgb));
            sink.word("\\green", qGreen(rgb));
            sink.word("\\blue", qBlue(rgb));
            sink.symbol(";");
        }
        sink.close();
        sink.newline();

        if (!listStyleOf_.empty())
            writeListTables(sink);
        sink.finish();
        return header;
    }

    void writeListTables(Sink& sink) const {
        sink.open();
        sink.symbol("\\*");
        sink.word("\\listtable");
        for (qsizetype style = 0; style < listStyles_.size(); ++style) {
            sink.newline();
            sink.open();
            sink.word("\\list");
            sink.word("\\listtemplateid", int(style) + 1);
            sink.word("\\listhybrid");
            for (int level = 0; level < ListLevels; ++level) {
                sink.newline();
                writeListLevel(sink, listStyles_[style], level);
            }
            sink.word("\\listid", int(style) + 1);
            sink.close();
        }
        sink.close();
        sink.newline();

        sink.open();
        sink.symbol("\\*");
        sink.word("\\listoverridetable");
        for (std::size_t i = 0; i < listStyleOf_.size(); ++i) {
            sink.newline();
            sink.open();
            sink.word("\\listoverride");
            sink.word("\\listid", listStyleOf_[i] + 1);
            sink.word("\\listoverridecount0");
            sink.word("\\ls", int(i) + 1);
            sink.close();
        }
        sink.close();
        sink.newline();
    }

    static void writeListLevel(Sink& sink, QTextListFormat::Style style, int level) {
        int numbering = 23; // bullet
        switch (style) {
        case QTextListFormat::ListDecimal:
            numbering = 0;
            break;
        case QTextListFormat::ListUpperRoman:
            numbering = 1;
            break;
        case QTextListFormat::ListLowerRoman:
            numbering = 2;
            break;
        case QTextListFormat::ListUpperAlpha:
            numbering = 3;
            break;
        case QTextListFormat::ListLowerAlpha:
            numbering = 4;
            break;
        default:
            break;
        }
        sink.open();
        sink.word("\\listlevel");
        sink.word("\\levelnfc", numbering);
        sink.word("\\levelnfcn", numbering);
        sink.word("\\leveljc0");
        sink.word("\\leveljcn0");
        sink.word("\\levelfollow0");
        sink.word("\\levelstartat1");
        sink.open();
        sink.word("\\leveltext");
        if (numbering == 23) {
            sink.symbol("\\'01\\u8226\\'95;");
            sink.close();
            sink.open();
            sink.word("\\levelnumbers");
            sink.symbol(";");
        } else {
            // The level's number is the placeholder \'0K, followed by a full stop.
            const char text[] = {'\\', '\'', '0', '2', '\\', '\'', '0', char('0' + level),
                                 '.',  ';',  0};
            sink.symbol(text);
            sink.close();
            sink.open();
            sink.word("\\levelnumbers");
            sink.symbol("\\'01;");
        }
        sink.close();
        sink.word("\\fi", -ListHangTwips);
        sink.word("\\li", TwipsPerListLevel * (level + 1));
        sink.close();
    }

    const QTextDocument& document_;
    QByteArray out_;
    Sink body_;
    QString defaultFamily_;
    int defaultHalfPoints_ = 24;
    RunState current_; // unknown font, size and colour: the first run writes them
    std::vector<std::optional<RunState>> runCache_;
    QHash<int, Paragraph> paragraphs_;
    std::vector<FontEntry> fonts_;
    QHash<QString, int> fontIndex_;
    std::vector<QRgb> colours_;
    QHash<QRgb, int> colourIndex_;
    QList<QTextListFormat::Style> listStyles_;
    // A list definition of the list table per list style, with one override (\lsN) per
    // QTextList so that each list numbers from its own start.
    std::vector<int> listStyleOf_; // style index of each override, \ls1 first
    QHash<const QTextList*, int> listIndex_;
};

} // namespace

QByteArray writeRtf(const QTextDocument& document) {
    return RtfWriter(document).write();
}
