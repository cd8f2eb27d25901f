/*
 * Pins the byte format between client and server: how lines become frames ended by a zero byte,
 * and how a stream cut into arbitrary reads becomes frames again. Readers keep unfinished bytes
 * between calls of append(), so the tests append one read and then call next() until it returns
 * false. Both directions carry Base64, the client's with a newline before the zero byte, but the
 * first client frame of a connection is the auth line in clear. A frame longer than
 * MAX_FRAME_BYTES makes a reader overflow, after which it hands out nothing more; for FrameReader,
 * clear() ends that state.
 */
#include "protocol/FrameCodec.h"
#include "support/Warnings.h"

#include <QTest>

using protocol::ClientFrame;
using protocol::ClientFrameReader;
using protocol::FrameReader;
namespace FrameCodec = protocol::FrameCodec;

namespace {

// Taken from the codec, so the rows at and just past the limit follow it when it changes.
constexpr int LIMIT = int(FrameCodec::MAX_FRAME_BYTES);

QByteArray zero() {
    // The length has to be given: built from the literal "\0" alone, the array would stop at the
    // terminator and be empty.
    return QByteArray(1, '\0');
}

// Bytes handed to a reader read by read, with every frame taken after each read.
QList<QByteArray> framesOf(FrameReader& reader, const QList<QByteArray>& reads) {
    QList<QByteArray> frames;
    for (const QByteArray& bytes : reads) {
        reader.append(bytes);
        QByteArray frame;
        // One read can finish several frames or none, so next() is called until it returns false;
        // bytes of an unfinished frame stay in the reader for the next read.
        while (reader.next(&frame))
            frames << frame;
    }
    return frames;
}

} // namespace

class TestFrameCodec : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void framesAcrossAndWithinReads_data() {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<bool>("overflowed");
        using Bytes = QList<QByteArray>;
        const QByteArray big(LIMIT, 'Q');
        // The zero byte ends a frame but is no part of it, so "abc" and a zero byte come out as
        // "abc".
        QTest::newRow("one frame") << Bytes{"abc" + zero()} << Bytes{"abc"} << false;
        QTest::newRow("split within a frame") << Bytes{"ab", "c", zero()} << Bytes{"abc"} << false;
        QTest::newRow("split at the zero byte")
            << Bytes{"abc", zero() + "de", "f" + zero()} << Bytes{"abc", "def"} << false;
        QTest::newRow("joined frames")
            << Bytes{"a" + zero() + "b" + zero() + "c" + zero()} << Bytes{"a", "b", "c"} << false;
        QTest::newRow("unfinished tail waits") << Bytes{"a" + zero() + "b"} << Bytes{"a"} << false;
        QTest::newRow("empty frames") << Bytes{zero() + zero() + "x" + zero()} << Bytes{"", "", "x"} << false;
        QTest::newRow("at the limit") << Bytes{big + zero()} << Bytes{big} << false;
        // mid() takes whatever left() did not, so the two parts add up to LIMIT even if it is odd.
        // The limit counts the whole frame, not a single read, and the zero byte is not counted.
        QTest::newRow("at the limit, over many reads")
            << Bytes{big.left(LIMIT / 2), big.mid(LIMIT / 2), zero()} << Bytes{big} << false;
        QTest::newRow("over the limit, then zero") << Bytes{big + "Q" + zero()} << Bytes{} << true;
        // Overflow is known as soon as one byte too many has arrived, without waiting for a zero
        // byte that may never come.
        QTest::newRow("over the limit, no zero") << Bytes{big, "Q"} << Bytes{} << true;
        // Once overflowed, the stream hands out nothing more, not even a later well-formed frame.
        QTest::newRow("frames around an over-long one")
            << Bytes{"a" + zero() + big + "Q" + zero() + "b" + zero(), "c" + zero()} << Bytes{"a"} << true;
    }

    void framesAcrossAndWithinReads() {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(bool, overflowed);
        FrameReader reader;
        QCOMPARE(framesOf(reader, reads), frames);
        QCOMPARE(reader.overflowed(), overflowed);
        // A cleared reader starts over.
        reader.clear();
        // After clear() neither the overflow nor leftover bytes may remain: the "b" still waiting
        // in the unfinished tail row would otherwise give "bz" here.
        QCOMPARE(framesOf(reader, {"z" + zero()}), QList<QByteArray>{"z"});
    }

    void linesToFramesAndBack_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("clientFrame");
        QTest::addColumn<QByteArray>("serverFrame");
        // An empty line is still a frame: the client sends its newline and the zero byte, the
        // server the zero byte alone.
        QTest::newRow("empty line") << QString() << QByteArray("\n") + zero() << zero();
        // Four bytes fill one group of three and a third of the next, so the Base64 is eight
        // symbols long and ends in "==".
        QTest::newRow("ascii") << QStringLiteral("gata") << QByteArray("Z2F0YQ==\n") + zero()
                               << QByteArray("Z2F0YQ==") + zero();
        // Each half of the surrogate pair is written as three bytes, so the text has 5 + 6 = 11
        // bytes and its Base64 16 symbols with one "=". Standard UTF-8 would use four bytes for
        // the pair and give another frame.
        QTest::newRow("beyond 16 bits")
            << QStringLiteral("chat \U0001F600") << QByteArray("Y2hhdCDtoL3tuIA=\n") + zero()
            << QByteArray("Y2hhdCDtoL3tuIA=") + zero();
    }

    void linesToFramesAndBack() {
        QFETCH(QString, line);
        QFETCH(QByteArray, clientFrame);
        QFETCH(QByteArray, serverFrame);
        QCOMPARE(FrameCodec::clientFrame(line), clientFrame);
        QCOMPARE(FrameCodec::serverFrame(line), serverFrame);
        // The decoders take a frame as a reader hands it out, so the zero byte is cut off first;
        // the client's newline stays, as it belongs to the frame.
        QCOMPARE(FrameCodec::decodeClientFrame(clientFrame.chopped(1)), line);
        QCOMPARE(FrameCodec::decodeServerFrame(serverFrame.chopped(1)), line);
    }

    // A word of the pair comes from a web answer: it cannot end the frame or the line early.
    void authWordsCannotEndTheFrame() {
        // The second word holds a zero unit, so its length of 4 is passed explicitly. Newline,
        // zero and carriage return are dropped from the words, not replaced: "a\nb" becomes "ab",
        // and the frame has 11 bytes before its own zero byte.
        QCOMPARE(FrameCodec::authFrame(QStringLiteral("a\nb"), QString::fromUtf16(u"c\0d\r", 4)),
                 QByteArray("auth ab cd\n", 11) + '\0');
    }

    // What a server reads: the first frame of a connection is the auth line in clear, later ones Base64.
    void clientFrames_data() {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<bool>>("clean");
        using Bytes = QList<QByteArray>;
        using Flags = QList<bool>;
        const QByteArray auth = FrameCodec::authFrame(QStringLiteral("ana"), QStringLiteral("7f3e"));
        const QByteArray gata = FrameCodec::clientFrame(QStringLiteral("gata"));
        QTest::newRow("clear auth line, then a line")
            << Bytes{auth + gata} << QStringList{QStringLiteral("auth ana 7f3e"), QStringLiteral("gata")}
            << Flags{true, true};
        // The auth frame has 15 bytes, so the third read brings its last 6 and also the first 2 of
        // the next frame. Switching from clear text to Base64 must depend on the frame, not on the
        // read.
        QTest::newRow("auth line over three reads")
            << Bytes{auth.left(3), auth.mid(3, 6), auth.mid(9) + gata.left(2), gata.mid(2)}
            << QStringList{QStringLiteral("auth ana 7f3e"), QStringLiteral("gata")} << Flags{true, true};
        // The first frame is never decoded, whatever it holds.
        QTest::newRow("first frame in Base64") << Bytes{FrameCodec::clientFrame(QStringLiteral("auth a c"))}
                                               << QStringList{QStringLiteral("YXV0aCBhIGM=")} << Flags{true};
        QTest::newRow("empty line") << Bytes{auth + "\n" + zero()}
                                    << QStringList{QStringLiteral("auth ana 7f3e"), QString()}
                                    << Flags{true, true};
        // A missing newline does not cost the line: it is decoded as usual and only the clean flag
        // tells that the form was wrong.
        QTest::newRow("line without its line end")
            << Bytes{auth + "Z2F0YQ==" + zero()}
            << QStringList{QStringLiteral("auth ana 7f3e"), QStringLiteral("gata")} << Flags{true, false};
        // Without "==" the two missing symbols decode to two zero units, so the line has six units
        // instead of four; the explicit length keeps them in the expected string. The newline is
        // present here, so clean is false because of the Base64 alone.
        QTest::newRow("Base64 without its fill")
            << Bytes{auth + "Z2F0YQ\n" + zero()}
            << QStringList{QStringLiteral("auth ana 7f3e"), QString::fromUtf16(u"gata\0\0", 6)}
            << Flags{true, false};
        // The first frame is not decoded, but its newline is still expected, so clean is false
        // here too.
        QTest::newRow("auth line without its line end")
            << Bytes{QByteArray("auth ana 7f3e") + zero()} << QStringList{QStringLiteral("auth ana 7f3e")}
            << Flags{false};
    }

    void clientFrames() {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QStringList, lines);
        QFETCH(QList<bool>, clean);
        ClientFrameReader reader;
        QStringList seenLines;
        QList<bool> seenClean;
        QList<bool> seenFirst;
        for (const QByteArray& bytes : reads) {
            reader.append(bytes);
            ClientFrame frame;
            while (reader.next(&frame)) {
                seenLines << frame.line;
                seenClean << frame.clean;
                seenFirst << frame.first;
            }
        }
        QCOMPARE(seenLines, lines);
        QCOMPARE(seenClean, clean);
        // Only the first frame of the connection may carry the flag, however the reads were cut.
        // Setting index 0 needs at least one line in each row.
        QList<bool> first(lines.size(), false);
        first[0] = true;
        QCOMPARE(seenFirst, first);
    }

    void clientFrameOverTheLimit() {
        ClientFrameReader reader;
        // A complete frame ahead of the over-long one is still handed out, though both came in the
        // same append(). The overflow is asked for after next() has returned false.
        reader.append(FrameCodec::authFrame(QStringLiteral("a"), QStringLiteral("c")) +
                      QByteArray(LIMIT + 1, 'Q'));
        ClientFrame frame;
        QVERIFY(reader.next(&frame));
        QVERIFY(!reader.next(&frame));
        QVERIFY(reader.overflowed());
    }

    void authLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isAuth");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("c");
        QTest::newRow("pair") << QStringLiteral("auth ana 7f3e") << true << QStringLiteral("ana")
                              << QStringLiteral("7f3e");
        // The words are kept as they are, empty ones too; whether they let anyone in is the server's call.
        QTest::newRow("empty first word")
            << QStringLiteral("auth  7f3e") << true << QString() << QStringLiteral("7f3e");
        QTest::newRow("one word") << QStringLiteral("auth ana") << false << QString() << QString();
        QTest::newRow("three words") << QStringLiteral("auth ana 7f3e x") << false << QString() << QString();
        // The keyword is compared with its case.
        QTest::newRow("other keyword") << QStringLiteral("Auth ana 7f3e") << false << QString() << QString();
        QTest::newRow("empty") << QString() << false << QString() << QString();
    }

    void authLine() {
        QFETCH(QString, line);
        QFETCH(bool, isAuth);
        QFETCH(QString, a);
        QFETCH(QString, c);
        QString gotA;
        QString gotC;
        QCOMPARE(protocol::parseAuthLine(line, &gotA, &gotC), isAuth);
        // For a line that is no auth line both outputs stay empty, even when it held usable words,
        // as in "auth ana 7f3e x".
        QCOMPARE(gotA, a);
        QCOMPARE(gotC, c);
    }
};

QTEST_GUILESS_MAIN(TestFrameCodec)
#include "tst_framecodec.moc"
