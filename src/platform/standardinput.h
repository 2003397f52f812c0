// Text piped to the program ("make 2>&1 | quillet -"): read from standard input as it comes,
// from the event loop, so the window never waits for the writer.
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

// True when standard input is a terminal (then "-" is just a file's name).
bool standardInputIsTerminal();

class StandardInputReader {
  public:
    struct Handlers {
        std::function<void(const QByteArray&)> finished; // everything, once the writer is done
        std::function<void()> tooLarge;                  // more than the limit came
        std::function<void(int error)> failed;           // a read failed (errno)
    };
    virtual ~StandardInputReader() = default;
};

// Starts reading standard input; one of the handlers runs once, from the event loop, and nothing
// after. Reading stops when the reader is destroyed. At most limit bytes are taken.
std::unique_ptr<StandardInputReader> readStandardInput(qint64 limit,
                                                       StandardInputReader::Handlers handlers);
