// Templates: the recorder that turns typed keys into codes, and the replay that types the codes
// back through the same translator as typing, so indentation follows the place of replay.
#pragma once

#include <QString>
#include <functional>

class Clock;
class Editor;
class QKeyEvent;
struct Options;
struct TypingState;

inline constexpr int kMaxTemplateCodes = 256;

// The codes that mean more than the character they are.
namespace TemplateCode {
inline constexpr char16_t Date = 4;
inline constexpr char16_t Backspace = 8;
inline constexpr char16_t Tab = 9;
inline constexpr char16_t Return = 13;
inline constexpr char16_t ShiftTab = 15;
inline constexpr char16_t Skip = 17;
inline constexpr char16_t CaretMark = 18;
inline constexpr char16_t Enter = 20;
} // namespace TemplateCode

// Up to 256 codes, a code being one character (a character outside the basic plane is one code
// of two UTF-16 units).
class TemplateRecorder {
  public:
    void start();
    bool full() const { return count_ >= kMaxTemplateCodes; }
    int count() const { return count_; }
    const QString& codes() const { return codes_; }
    // Stores the code a typed key stands for, when it stands for one and there is room.
    void recordKey(const QKeyEvent& event);
    // Stores each character of text that fits, as typed; control characters are none.
    void recordText(const QString& text);
    // Stores the caret mark; false when the buffer is full.
    bool recordCaretMark();

  private:
    void append(const QString& code);

    QString codes_;
    int count_ = 0;
};

// Replays codes at the caret of editor as one undo step: up to the first NUL and at most 256
// codes, skipping what lies between two skip codes, then puts the caret at the last caret mark.
void ReplayTemplate(Editor& editor, const Options& options, TypingState& state,
                    const QString& codes, const Clock& clock,
                    const std::function<void()>& showCaretPos = {});
