// The current date and time, behind an interface so that tests can move time without sleeping.
#pragma once

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// The system's clock.
Clock& systemClock();
