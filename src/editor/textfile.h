// Turning a file's bytes into text and back without changing a byte: the encoding (UTF-8 when
// valid, otherwise one character per byte), a UTF-8 byte order mark and every line ending are
// remembered so that an unedited text saves byte-identical.
#pragma once

#include "platform/commanderror.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class QTextDocument;

enum class TextEncoding { Utf8, Bytes };

// How one line ends on disk. Characters the document itself treats as paragraph breaks are
// kept as endings of their own so they survive a round trip.
enum class LineEnding : int { Lf = 0, CrLf, Cr, ParagraphSeparator, FrameStart, FrameEnd };

// A character the file's one-byte encoding cannot store: converting the file to UTF-8 would.
class UnstorableCharacter : public CommandError {
  public:
    using CommandError::CommandError;
};

struct TextFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    // For lines that carry no ending of their own: the first LF, CR LF or CR of the file, LF
    // when it has none. The paragraph-break characters never become the default, so a typed
    // Enter always writes an ordinary line ending.
    LineEnding lineEnding = LineEnding::Lf;
};

struct DecodedText {
    QString text; // as read, endings included; QTextDocument splits it into blocks
    TextFormat format;
    bool mixedEndings = false; // some line ends otherwise than format.lineEnding
};

DecodedText decodeText(const QByteArray& bytes);

// The blocks QTextDocument makes of the text: one more than its breaks.
int blockCountOf(QStringView text);

// Marks each block of a document freshly filled from decoded.text with the ending it had,
// where that differs from the format's default. Needed only when decoded.mixedEndings.
void markLineEndings(QTextDocument& document, const DecodedText& decoded);

// The bytes of the whole document in the given format. Throws CommandError when the text holds
// a character the format's encoding cannot store.
QByteArray encodeDocument(const QTextDocument& document, const TextFormat& format);

// A line break typed by the user carries no marker; it takes the format's default ending.
LineEnding blockEnding(int userState, const TextFormat& format);
