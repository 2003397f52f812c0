// The RTF clipboard form of rich views. The selection goes through a document of its own, so
// that writeRtf and readRtf see whole blocks, and a document's pictures show images kept in its
// resources, which a QTextDocumentFragment does not carry: they are shared across by name.
#include "editor/richclipboard.h"
#include "editor/rtf.h"
#include "editor/rtfwriterpictures.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <memory>
#include <utility>
#include <vector>

namespace richclipboard {

namespace {

// Qt's own mime data of a selection lists a fixed set of forms, so ours stands around it.
class RichMimeData final : public QMimeData {
  public:
    RichMimeData(QMimeData* qtForms, const QTextCursor& selection) : qt_(qtForms) {
        scratch_.setDefaultFont(selection.document()->defaultFont());
        QTextCursor(&scratch_).insertFragment(selection.selection());
        sharePictures(scratch_, *selection.document(), scratch_);
    }

    QStringList formats() const override { return qt_->formats() << RtfMime; }

  protected:
    QVariant retrieveData(const QString& mime, QMetaType type) const override {
        if (mime != RtfMime)
            return qt_->hasFormat(mime) ? QVariant(qt_->data(mime))
                                        : QMimeData::retrieveData(mime, type);
        if (rtf_.isNull())
            rtf_ = writeRtf(scratch_);
        return rtf_;
    }

  private:
    std::unique_ptr<QMimeData> qt_;
    QTextDocument scratch_; // the selection, with the images its pictures show
    mutable QByteArray rtf_;
};

} // namespace

QMimeData* withRtf(QMimeData* qtForms, const QTextCursor& selection) {
    if (!qtForms || !selection.hasSelection() || !selection.document())
        return qtForms;
    return new RichMimeData(qtForms, selection);
}

bool insertRtf(const QMimeData& source, QTextCursor& cursor, int room) {
    if (!source.hasFormat(RtfMime) || !cursor.document())
        return false;
    QTextDocument scratch;
    scratch.setDefaultFont(cursor.document()->defaultFont());
    if (!readRtf(source.data(RtfMime), scratch))
        return false;
    if (scratch.characterCount() - 1 > room)
        return false;
    sharePictures(scratch, scratch, *cursor.document());
    cursor.insertFragment(QTextDocumentFragment(&scratch));
    return true;
}

bool insertHtmlPictures(const QMimeData& source, QTextCursor& cursor, int room) {
    if (!source.hasHtml() || !cursor.document())
        return false;
    QTextDocument& target = *cursor.document();
    QTextDocument scratch;
    QTextCursor(&scratch).insertFragment(QTextDocumentFragment::fromHtml(source.html(), &target));
    std::vector<std::pair<int, QString>> images; // position and name
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (int k = 0; format.isImageFormat() && k < it.fragment().length(); ++k)
                images.emplace_back(it.fragment().position() + k, format.toImageFormat().name());
        }
    }
    if (images.empty())
        return false;
    for (auto it = images.rbegin(); it != images.rend(); ++it) {
        if (!rtfImageResource(target, it->second).isNull())
            continue;
        QTextCursor picture(&scratch);
        picture.setPosition(it->first);
        picture.deleteChar();
    }
    if (scratch.characterCount() - 1 > room)
        return false;
    cursor.insertFragment(QTextDocumentFragment(&scratch));
    return true;
}

void sharePictures(const QTextDocument& of, const QTextDocument& from, QTextDocument& to) {
    for (QTextBlock block = of.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant image = from.resource(QTextDocument::ImageResource, name);
            if (image.isValid())
                to.addResource(QTextDocument::ImageResource, name, image);
        }
    }
}

} // namespace richclipboard
