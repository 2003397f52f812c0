// Permission cases mean nothing to root, who may write anywhere. When the tests run as root, such a
// test runs again, alone, in a child process of this same program as the user "nobody" (through
// setpriv), and the parent only reports how the child did.
#pragma once

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <sys/types.h>

inline constexpr uid_t nobodyUser = 65534;
inline constexpr gid_t nobodyGroup = 65534;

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

// Runs work in a forked child as the user "nobody", in its group alone, when we are root, so that
// root may first prepare files that nobody could; runs it here otherwise. Gives back what work
// returned, or a text starting with "child:" when the child did not get through it.
QString inUnprivilegedProcess(const std::function<QString()>& work);
