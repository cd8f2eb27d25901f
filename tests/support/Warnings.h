#pragma once

// Every test class calls this first in its init(): a Qt warning during a test function (init and
// cleanup included) fails it, unless the test announced it with QTest::ignoreMessage. The pattern is
// cleared after each test function, hence init().

#include <QRegularExpression>
#include <QTest>

namespace testsupport {

inline void failOnUnexpectedWarnings() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

} // namespace testsupport
