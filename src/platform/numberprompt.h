// The number entry: a whole number asked for in a small modal dialog. Go To Line, the tab width
// and the maximum file size all ask through it, and they sit in three layers (search, typing,
// settings), so the question stands here with the program's other plain questions.
#pragma once

#include <QString>

struct NumberRequest {
    QString title;
    QString prompt;
    QString initialText;
};

class NumberPrompt {
  public:
    virtual ~NumberPrompt() = default;
    // Digits only; empty when cancelled.
    virtual QString enterNumber(const NumberRequest& request) = 0;
};
