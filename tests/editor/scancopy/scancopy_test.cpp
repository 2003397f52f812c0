// The searches and the bracket scan read a long text without copying it: no allocation during
// a scan comes near the text's size. Every allocation of the program passes through here: this
// program replaces malloc (or, under AddressSanitizer, hooks its allocator).
#include "editor/editor.h"

#include <QApplication>
#include <atomic>
#include <cstddef>
#include <gtest/gtest.h>

namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

void note(std::size_t size) {
    if (!watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = largest.load(std::memory_order_relaxed);
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
}
} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define QUILLET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLET_ASAN 1
#endif
#endif

#ifdef QUILLET_ASAN
// From the sanitizer runtime (its header ships with clang, not with GCC).
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));
namespace {
void mallocHook(const volatile void*, std::size_t size) {
    note(size);
}
void freeHook(const volatile void*) {
}
[[maybe_unused]] const int installed =
    __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook);
} // namespace
#else
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    note(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    note(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    note(size);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}
#endif

namespace {

// Two megabytes of text in lines, with its one word far from both ends.
class ScanCopies : public ::testing::Test {
  protected:
    void SetUp() override {
        QString text;
        while (text.size() < 1'000'000)
            text += QStringLiteral("    value = compute first, second + 42; // a comment\n");
        text[20] = u'(';
        text.replace(300'000, 6, QStringLiteral("needle"));
        text[900'000] = u')';
        e.setText(text);
        textBytes = std::size_t(text.size()) * sizeof(QChar);
    }

    // The largest single allocation while run runs.
    template <typename Run> std::size_t largestDuring(Run run) {
        largest = 0;
        watching = true;
        run();
        watching = false;
        return largest;
    }

    Editor e;
    std::size_t textBytes = 0;
};

TEST_F(ScanCopies, TheWatchSeesACopyOfTheText) {
    qsizetype size = 0;
    EXPECT_GE(largestDuring([&] { size = e.text().size(); }), textBytes);
    EXPECT_EQ(size, e.length());
}

TEST_F(ScanCopies, FindsFarAndAbsentWordsInPlace) {
    int far = -1, none = 0, back = -1, backNone = 0, found = -1;
    const std::size_t most = largestDuring([&] {
        far = e.findForward("needle", 100, {});
        none = e.findForward("absent", 100, {});
        back = e.findBackward("needle", e.length(), {true, true});
        backNone = e.findBackward("absent", e.length(), {});
        found = e.findText("needle", 0, -1, {});
    });
    EXPECT_EQ(far, 300'000);
    EXPECT_EQ(none, -1);
    EXPECT_EQ(back, 300'000);
    EXPECT_EQ(backNone, -1);
    EXPECT_EQ(found, 300'000);
    EXPECT_LT(most, textBytes / 8);
}

TEST_F(ScanCopies, PairsFarBracketsInPlace) {
    int forward = -1, backward = -1;
    const std::size_t most = largestDuring([&] {
        forward = e.matchingBracket(20);
        backward = e.matchingBracket(900'000);
    });
    EXPECT_EQ(forward, 900'000);
    EXPECT_EQ(backward, 20);
    EXPECT_LT(most, textBytes / 8);
}
} // namespace
