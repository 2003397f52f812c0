// What the search commands remember between uses: the text and direction of the last search.
#pragma once

#include <QString>

struct SearchState {
    QString LastFindText;
    bool SearchDown = false;
    int lastMatchPos = 0;
    int lastMatchLength = 0;
};
