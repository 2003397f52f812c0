/*
 * Edits open a waiting period that settled() ends; due() only reads it.
 */
#include "pads/autosave.h"

void AutoSaveClock::edited(const QDateTime& now) {
    // Later edits must not postpone the 30-second limit.
    if (!firstEdit_)
        firstEdit_ = now;
    lastEdit_ = now;
}

void AutoSaveClock::settled() {
    firstEdit_.reset();
}

bool AutoSaveClock::due(const QDateTime& now) const {
    if (!firstEdit_)
        return false;
    return lastEdit_.msecsTo(now) >= kQuietMs || firstEdit_->msecsTo(now) >= kLongestMs;
}
