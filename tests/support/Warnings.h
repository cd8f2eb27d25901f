#pragma once

// Every test class calls this first in its init(): a Qt warning during a test function (init and
// cleanup included) fails it, unless the test announced it with QTest::ignoreMessage. The pattern is
// cleared after each test function, hence init().

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace testsupport {

inline void failOnUnexpectedWarnings() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// The same, except for warnings that may or may not come in the running test function (so that
// ignoreMessage, which insists on its message, does not fit), given exactly.
inline void failOnUnexpectedWarningsBut(const QStringList& mayCome) {
    QStringList escaped;
    for (const QString& message : mayCome)
        escaped << QRegularExpression::escape(message);
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!(?:%1)$)").arg(escaped.join(QLatin1Char('|')))));
}

} // namespace testsupport
