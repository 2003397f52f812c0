// Permission cases mean nothing to root, who may write anywhere. When the tests run as root, such a
// test runs again, alone, in a child process of this same program as the user "nobody" (through
// setpriv), and the parent only reports how the child did.
#pragma once

#include <gtest/gtest.h>

enum class UnprivilegedRun { Here, InChild, Impossible };

// Here when we are not root; else runs the current test in a child and reports its failures.
UnprivilegedRun rerunAsUnprivilegedUser();

// Lets the rest of the current test run as an unprivileged user, here or in a child.
#define RUN_AS_UNPRIVILEGED_USER()                                                                 \
    do {                                                                                           \
        switch (rerunAsUnprivilegedUser()) {                                                       \
        case UnprivilegedRun::Here:                                                                \
            break;                                                                                 \
        case UnprivilegedRun::InChild:                                                             \
            return;                                                                                \
        case UnprivilegedRun::Impossible:                                                          \
            GTEST_SKIP() << "running as root and setpriv is not installed, so this permission "    \
                            "case cannot run as an unprivileged user";                             \
        }                                                                                          \
    } while (false)
