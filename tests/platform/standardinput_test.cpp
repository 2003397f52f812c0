// Standard input read from the event loop: everything once the writer is done, a refusal past
// the limit, and no wait while the writer is still at work.
#include "platform/standardinput.h"

#include <QCoreApplication>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// A pipe on standard input for the length of a test.
class PipedStdin : public testing::Test {
  protected:
    int writer = -1;
    int savedStdin = -1;

    void SetUp() override {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        savedStdin = ::dup(STDIN_FILENO);
        ASSERT_GE(::dup2(ends[0], STDIN_FILENO), 0);
        ::close(ends[0]);
        writer = ends[1];
    }
    void TearDown() override {
        closeWriter();
        ::dup2(savedStdin, STDIN_FILENO);
        ::close(savedStdin);
    }
    void write(const QByteArray& bytes) {
        ASSERT_EQ(::write(writer, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    void closeWriter() {
        if (writer >= 0)
            ::close(writer);
        writer = -1;
    }
};

struct Outcome {
    std::optional<QByteArray> finished;
    bool tooLarge = false;
    int calls = 0;
};

StandardInputReader::Handlers recordInto(Outcome& o) {
    return {.finished =
                [&o](const QByteArray& bytes) {
                    o.finished = bytes;
                    ++o.calls;
                },
            .tooLarge =
                [&o] {
                    o.tooLarge = true;
                    ++o.calls;
                },
            .failed = [&o](int) { ++o.calls; }};
}

TEST_F(PipedStdin, GivesEverythingOnceTheWriterIsDoneAndNeverWaitsForIt) {
    Outcome o;
    const auto reader = readStandardInput(1000, recordInto(o));
    write("first part\n");
    QTest::qWait(100); // the event loop runs on while the writer is at work
    EXPECT_EQ(o.calls, 0);
    write(QByteArray("caf\xE9\n"));
    closeWriter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.calls > 0; }, 5000));
    EXPECT_EQ(o.finished, QByteArray("first part\ncaf\xE9\n"));
    QTest::qWait(50);
    EXPECT_EQ(o.calls, 1);
}

TEST_F(PipedStdin, MoreThanTheLimitIsRefused) {
    Outcome o;
    const auto reader = readStandardInput(10, recordInto(o));
    write("eleven byte");
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.calls > 0; }, 5000));
    EXPECT_TRUE(o.tooLarge);
    EXPECT_FALSE(o.finished);
    closeWriter();
    QTest::qWait(50);
    EXPECT_EQ(o.calls, 1);
}

TEST_F(PipedStdin, ExactlyTheLimitIsTaken) {
    Outcome o;
    const auto reader = readStandardInput(10, recordInto(o));
    write("ten bytes!");
    closeWriter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.calls > 0; }, 5000));
    EXPECT_EQ(o.finished, QByteArray("ten bytes!"));
}

} // namespace
