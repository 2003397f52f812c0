// A rich view's own clipboard form: the selection as RTF ("text/rtf"), beside Qt's forms. A rich
// pad pastes it before any other, so pictures and objects go whole between the pads of a run (and
// to and from word processors, which offer the same form).
#pragma once

#include <QString>

class QMimeData;
class QTextCursor;
class QTextDocument;

namespace richclipboard {

inline const QString RtfMime = QStringLiteral("text/rtf");

// Qt's forms of the selection (taken over) and its RTF, which is written when first asked for.
// Qt's forms alone when nothing is selected.
QMimeData* withRtf(QMimeData* qtForms, const QTextCursor& selection);

// Inserts the RTF form of source at the cursor, over its selection, as one edit. False, and no
// edit, when source has no RTF form or its text takes more than room positions.
bool insertRtf(const QMimeData& source, QTextCursor& cursor, int room);

// Inserts the HTML form of source when it holds pictures, leaving out those whose image cannot
// be had, which a file could not keep. False, and no edit, when it holds none (Qt's own paste
// then takes it) or its text takes more than room positions.
bool insertHtmlPictures(const QMimeData& source, QTextCursor& cursor, int room);

// The images that the pictures of of show, from from's resources into to's (shared, not copied).
void sharePictures(const QTextDocument& of, const QTextDocument& from, QTextDocument& to);

} // namespace richclipboard
