// The benchmark's end of a screen reader (bench/screenreader.py) listening on the accessibility
// bus. settle() waits until the reader has read everything the program told it so far: it sets
// a hidden line edit's text to a numbered mark, which reaches the reader as a text change after
// all earlier events, and waits for the reader to say the number back. Without a reader,
// settle() only runs what the step left for the event loop.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <memory>

class ScreenReaderLink {
  public:
    // script empty: no reader.
    explicit ScreenReaderLink(const QString& script) {
        if (script.isEmpty())
            return;
        mark_ = std::make_unique<QLineEdit>();
        mark_->setAccessibleName(QStringLiteral("access-bench mark"));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"), {script});
        if (!readLine(QByteArray("listening"), 20'000)) {
            failure_ = QStringLiteral("the screen reader did not start: ") + script;
            return;
        }
        // The program sends the reader's events once the bus has told it someone listens.
        QElapsedTimer waited;
        waited.start();
        while (!markAndWait(500)) {
            if (waited.elapsed() > 20'000) {
                failure_ = QStringLiteral("the screen reader hears nothing of this program");
                return;
            }
        }
    }
    ~ScreenReaderLink() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }
    ScreenReaderLink(const ScreenReaderLink&) = delete;
    ScreenReaderLink& operator=(const ScreenReaderLink&) = delete;

    bool ready() const { return failure_.isEmpty(); }
    QString failure() const { return failure_; }

    void settle() {
        QApplication::processEvents();
        if (mark_ && !markAndWait(600'000))
            qFatal("the screen reader did not answer");
    }

  private:
    bool markAndWait(int ms) {
        const QByteArray number = QByteArray::number(++count_);
        mark_->setText(QStringLiteral("access-bench-mark ") + QString::fromLatin1(number));
        return readLine(number, ms);
    }
    // Runs the event loop, so that the program answers the reader's questions, until the reader
    // prints line; earlier lines are answers to marks given up on.
    bool readLine(const QByteArray& line, int ms) {
        QElapsedTimer waited;
        waited.start();
        QTimer wake; // waits for the reader's line, or for the time to run out
        wake.start(50);
        while (waited.elapsed() < ms) {
            while (process_.canReadLine()) {
                if (process_.readLine().trimmed() == line)
                    return true;
            }
            if (process_.state() == QProcess::NotRunning)
                return false;
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return false;
    }

    QProcess process_;
    std::unique_ptr<QLineEdit> mark_;
    QString failure_;
    int count_ = 0;
};
