#pragma once

#include <QtTest>

#include "app/ZuApplication.h"
#include "tests/support/ZuTestHome.h"

// The main of every test executable: a temporary HOME, a headless environment and an
// application object that is constructed but not started, so a test decides itself
// whether and how to run the start-up.
#define KELVARO_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        if (ZuTestHome::lacksDisplay()) {                                                                    \
            return 77;                                                                                       \
        }                                                                                                    \
        ZuTestHome home;                                                                                     \
        ZuTestHome::prepareHeadlessEnvironment();                                                            \
        ZuApplication app(argc, argv);                                                                       \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
