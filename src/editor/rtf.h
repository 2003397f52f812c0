// Rich Text Format in and out of a QTextDocument. The reader and writer know no widget.
#pragma once

#include "editor/rtfnotkept.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

// True when the bytes start (after blanks) with "{\rtf": only such files are read as RTF; any
// other file in a rich-text pad is read as plain text.
bool looksLikeRtf(const QByteArray& bytes);

// Replaces the document's content with the RTF in bytes. On a clean refusal (not RTF, or input
// the reader gives up on) returns false with the reason in *error and leaves the document empty.
// Never crashes, hangs or grows memory beyond a small multiple of the input, whatever the bytes.
// What the file held that the document cannot keep is added to *notKept.
bool readRtf(const QByteArray& bytes, QTextDocument& document, QString* error = nullptr,
             RtfNotKeptKinds* notKept = nullptr);

// About how many paragraphs readRtf makes of the bytes (each \par and \cell), counted fast, for
// room set aside before the read.
int rtfParagraphEstimate(const QByteArray& bytes);

// The whole document as RTF that word processors read back with the same text and formatting:
// fonts, sizes, colours, bold/italic/underline/strike, alignment, indents, bullets and tables
// (their column widths and merged cells); ASCII only (other characters as \uN with a '?'
// fallback), lines of at most a few hundred characters.
QByteArray writeRtf(const QTextDocument& document);
