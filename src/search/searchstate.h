// What the search commands remember between uses: the text and direction of the last search.
#pragma once

#include <QString>

struct SearchState {
    // Set before each search runs, so a search that finds nothing still becomes Find Again's.
    QString LastFindText;
    bool SearchDown = false; // Find Again's direction: true toward the end of the text
};
