// A 2 MB PNG picture in a 100 KB rich text: read into a shown rich Editor and painted once,
// against what it cannot do without, QImage::loadFromData of the picture plus the same Editor's
// read and first paint of the text without the picture, timed in turns. For information: the
// reader alone against the decode plus readRtf of the text alone, and writing the document back
// against writing the text alone.
#include "editor/editor.h"
#include "editor/rtf.h"

#include "ratioreport.h"
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

// Noise does not compress: 1000 x 700 pixels make a PNG of about 2 MB.
const QByteArray& png() {
    static const QByteArray bytes = [] {
        QImage image(1000, 700, QImage::Format_RGB888);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < image.width() * 3; ++x)
                line[x] = uchar(random.bounded(256));
        }
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return out;
    }();
    return bytes;
}

// About 100 KB of paragraphs with a bold word now and then; the picture, when given, stands in
// the first paragraph, where the first paint shows it.
QByteArray rtf(bool withPicture) {
    QByteArray out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n\\pard\\f0\\fs24 ";
    if (withPicture) {
        out += "{\\*\\shppict{\\pict\\pngblip\\picw1000\\pich700\\picwgoal7200\\pichgoal5040\n";
        const QByteArray hex = png().toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        out += "}}";
    }
    const char* words[] = {"quill", "ledger", "margin", "serif", "caret", "glyph", "folio"};
    qsizetype text = 0;
    for (int n = 0; text < 100'000; ++n) {
        const QByteArray word = n % 17 == 0 ? QByteArray("{\\b ") + words[n % 7] + "} "
                                            : QByteArray(words[n % 7]) + ' ';
        out += word;
        text += word.size();
        if (n % 40 == 39)
            out += "\\par\n";
    }
    return out + "\\par\n}";
}

const QByteArray& withPicture() {
    static const QByteArray bytes = rtf(true);
    return bytes;
}

const QByteArray& textOnly() {
    static const QByteArray bytes = rtf(false);
    return bytes;
}

void BM_PictureReadAndFirstPaint(benchmark::State& state) {
    Editor editor;
    editor.setPlainTextMode(false);
    showAt400x300(editor);
    std::optional<QTextDocument> doc;
    const auto decode = [] {
        QImage image;
        image.loadFromData(png());
        benchmark::DoNotOptimize(image.bits());
    };
    takeTurns(state, "picture",
              {{"editor", [&] { editor.clear(); },
                [&] {
                    editor.loadBytes(withPicture());
                    editor.viewport()->repaint();
                }},
               {"baseline", [&] { editor.clear(); },
                [&] {
                    decode();
                    editor.loadBytes(textOnly());
                    editor.viewport()->repaint();
                }},
               {"reader", [&] { doc.emplace(); }, [&] { readRtf(withPicture(), *doc); }},
               {"bare", [&] { doc.emplace(); },
                [&] {
                    decode();
                    readRtf(textOnly(), *doc);
                }}});
}

void BM_PictureWrite(benchmark::State& state) {
    QTextDocument picture;
    readRtf(withPicture(), picture);
    QTextDocument text;
    readRtf(textOnly(), text);
    takeTurns(state, "write",
              {{"picture", {}, [&] { benchmark::DoNotOptimize(writeRtf(picture)); }},
               {"text", {}, [&] { benchmark::DoNotOptimize(writeRtf(text)); }}});
}

BENCHMARK(BM_PictureReadAndFirstPaint)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureWrite)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv,
        [] {
            std::printf("PNG: %lld bytes; RTF: %lld bytes with it, %lld without\n",
                        qint64(png().size()), qint64(withPicture().size()),
                        qint64(textOnly().size()));
        },
        {{"read + first paint / decode + text's", "picture/editor", "picture/baseline",
          "at most 2"},
         {"readRtf / decode + text's readRtf", "picture/reader", "picture/bare", "for information"},
         {"writeRtf with the picture / text alone", "write/picture", "write/text",
          "for information"}});
}
