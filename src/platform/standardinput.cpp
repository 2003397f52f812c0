// Standard input read from the event loop. See standardinput.h.
#include "platform/standardinput.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Gathers piped input without ever waiting in a read. The notifier wakes the reader when input is
// there; it drains the pipe into a growing buffer and goes back to the event loop when the pipe is
// empty. End of input, a read error and too much input all leave through one closing step, which
// silences the notifier and calls the matching handler.
bool standardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

namespace {
class NotifiedReader final : public StandardInputReader {
  public:
    NotifiedReader(qint64 limit, Handlers handlers)
        : limit_(limit), handlers_(std::move(handlers)),
          notifier_(STDIN_FILENO, QSocketNotifier::Read) {
        // The read loop ends by finding the pipe empty, so that last read must fail with EAGAIN
        // rather than block. The flag is added to those already set, and skipped if they cannot be
        // read.
        const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
        if (flags >= 0)
            ::fcntl(STDIN_FILENO, F_SETFL, flags | O_NONBLOCK);
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readSome(); });
    }

  private:
    void readSome() {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return; // more later
            // errno is copied into the lambda here, because silencing the notifier in finish could
            // change it before the handler runs.
            if (got < 0)
                return finish([this, error = errno] { handlers_.failed(error); });
            if (got == 0)
                return finish([this] { handlers_.finished(bytes_); });
            // Tested before appending, so the buffer never outgrows the limit. With a limit of
            // 100, exactly 100 bytes still finish normally, and the 101st leads to tooLarge.
            if (bytes_.size() + got > limit_)
                return finish([this] { handlers_.tooLarge(); });
            bytes_.append(buffer, got);
        }
    }
    // Once, and never again: the notifier goes quiet before the handler runs, which may show
    // boxes with event loops of their own.
    void finish(const std::function<void()>& handler) {
        notifier_.setEnabled(false);
        if (done_)
            return;
        done_ = true;
        handler();
    }

    qint64 limit_;
    Handlers handlers_;
    QSocketNotifier notifier_;
    QByteArray bytes_;
    bool done_ = false;
};
} // namespace

std::unique_ptr<StandardInputReader> readStandardInput(qint64 limit,
                                                       StandardInputReader::Handlers handlers) {
    return std::make_unique<NotifiedReader>(limit, std::move(handlers));
}
