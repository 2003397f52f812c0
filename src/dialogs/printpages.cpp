// Printing a QTextDocument ourselves rather than through QTextDocument::print: that one adds
// page margins of its own and, on a device that makes no copies, repeats the text for the copy
// count, where we decide the runs and copies, and want a word to the user between pages.
#include "dialogs/printpages.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QTextOption>

namespace {

QRectF printableArea(const QPagedPaintDevice& device) {
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    return QRectF(QPointF(0, 0), QSizeF(area.size()));
}

} // namespace

int layOutForPage(const PrintDocument& printed, QPagedPaintDevice& device) {
    QTextDocument& document = *printed.document;
    document.documentLayout()->setPaintDevice(&device);
    // The layout scales a frame's margins from 96 dpi to the device, as it does the text.
    const qreal perPoint = 96.0 / 72.0;
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(0);
    frame.setLeftMargin(printed.margins.left() * perPoint);
    frame.setRightMargin(printed.margins.right() * perPoint);
    document.rootFrame()->setFrameFormat(frame);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPageSize(printableArea(device).size());
    return document.pageCount();
}

bool paintRuns(const PrintDocument& printed, QPagedPaintDevice& device, QPainter& painter, int runs,
               const std::function<void(int done, int total)>& afterPage) {
    const int pages = layOutForPage(printed, device);
    const QRectF area = printableArea(device);
    QAbstractTextDocumentLayout* layout = printed.document->documentLayout();
    const int total = pages * runs;
    for (int done = 0; done < total; ++done) {
        if (done > 0 && !device.newPage())
            return false;
        const int page = done % pages;
        const QRectF view(0, page * area.height(), area.width(), area.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
        if (afterPage)
            afterPage(done + 1, total);
    }
    return true;
}
