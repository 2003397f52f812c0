// The prompts the window's commands go through, one interface for each feature that asks. One
// object answers them all: the run's QtPrompter, or a test's scripted prompter.
#pragma once

#include <cstddef>

class DialogPrompts;
class FilterPrompts;
class NumberPrompt;
class Prompter;
class SearchPrompts;
class TemplatePrompts;

struct WindowPrompts {
    WindowPrompts() = default;
    WindowPrompts(std::nullptr_t) {}
    template <typename All>
    WindowPrompts(All* all)
        : questions(all), numbers(all), search(all), templates(all), filters(all), dialogs(all) {}

    Prompter* questions = nullptr;
    NumberPrompt* numbers = nullptr;
    SearchPrompts* search = nullptr;
    TemplatePrompts* templates = nullptr;
    FilterPrompts* filters = nullptr;
    DialogPrompts* dialogs = nullptr;
};
