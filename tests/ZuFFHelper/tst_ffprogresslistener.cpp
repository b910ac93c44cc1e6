/*
 * Tests ZuFFAsyncTaskProgressListener, which listens on a loopback TCP port and serves one client
 * at a time. It reads key=value lines and emits sProgressRead with its whole table each time a
 * progress line ends a block. ListenerProbe starts the listening and keeps every emitted table,
 * and a QTcpSocket plays the sending program. Values carry over from block to block and from one
 * client to the next, so each report holds every key seen so far.
 */
#include <QHostAddress>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>

#include "ZuFFHelper/ZuFFAsyncTaskProgressListener.h"
#include "tests/support/ZuTestMain.h"

using ZuFFHelper::ZuFFAsyncTaskProgressListener;
using Table = QHash<QString, QString>;

// Lets a QHash<QString, QString> be held in a QVariant, as the QList<Table> data column needs.
Q_DECLARE_METATYPE(Table)

namespace {

// A listening listener with the tables it has sent.
struct ListenerProbe
{
    ListenerProbe()
    {
        listening = listener.listen();
        // The listener is the context of the connection, so the connection ends with it.
        QObject::connect(&listener, &ZuFFAsyncTaskProgressListener::sProgressRead, &listener,
                         [this](const Table &p_infos) { received.append(p_infos); });
    }

    bool connectClient(QTcpSocket &p_socket)
    {
        const auto port = static_cast<quint16>(listener.progressUrl().section(QLatin1Char(':'), -1).toUInt());
        p_socket.connectToHost(QHostAddress::LocalHost, port);
        return p_socket.waitForConnected(10000);
    }

    // Blocks for up to 10 seconds until the bytes are written out.
    static bool send(QTcpSocket &p_socket, const QByteArray &p_bytes)
    {
        p_socket.write(p_bytes);
        return p_socket.waitForBytesWritten(10000);
    }

    ZuFFAsyncTaskProgressListener listener;
    bool listening = false;
    QList<Table> received;
};

} // namespace

class TestFFProgressListener : public QObject
{
    Q_OBJECT
private slots:
    void urlNamesTheLoopbackPort();
    void reportsEveryCompleteBlock_data();
    void reportsEveryCompleteBlock();
    void secondClientIsRefusedWhileTheFirstIsServed();
    void laterClientIsServedAndKeepsTheTable();
};

void TestFFProgressListener::urlNamesTheLoopbackPort()
{
    ZuFFAsyncTaskProgressListener listener;
    // There is no URL before listen succeeds.
    QCOMPARE(listener.progressUrl(), QString());
    QVERIFY(listener.listen());
    const QRegularExpression form(QStringLiteral("^tcp:/127\\.0\\.0\\.1:([0-9]+)$"));
    const QRegularExpressionMatch match = form.match(listener.progressUrl());
    QVERIFY2(match.hasMatch(), qPrintable(listener.progressUrl()));
    QVERIFY(match.captured(1).toUInt() > 0);
}

// Each row gives the chunks to send, one read each, and every table expected, in order. A line
// counts once its line end arrives. Carriage returns and empty lines are dropped, and so are a
// value with a second "=" and a line with none. An empty key or value is kept, only the exact key
// "progress" ends a block, and text after the last line end is never reported.
void TestFFProgressListener::reportsEveryCompleteBlock_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<Table>>("reports");

    QTest::newRow("one block") << QList<QByteArray>{"out_time=00:00:01.000000\nspeed=2x\nprogress=continue\n"}
                               << QList<Table>{{{"out_time", "00:00:01.000000"},
                                                {"speed", "2x"},
                                                {"progress", "continue"}}};
    QTest::newRow("line split across reads")
        << QList<QByteArray>{"out_time=00:00:0", "2.500000\nprogr", "ess=continue\n"}
        << QList<Table>{{{"out_time", "00:00:02.500000"}, {"progress", "continue"}}};
    QTest::newRow("carriage return and line feed")
        << QList<QByteArray>{"out_time=00:00:03.000000\r\n\r\nprogress=continue\r\n"}
        << QList<Table>{{{"out_time", "00:00:03.000000"}, {"progress", "continue"}}};
    // The bytes of one UTF-8 character are split over two reads and must be decoded only after
    // they are joined.
    QTest::newRow("character split across reads")
        << QList<QByteArray>{"title=gr\xC3", "\xBC\xC3\x9F\nprogress=continue\n"}
        << QList<Table>{{{"title", QString::fromUtf8("gr\xC3\xBC\xC3\x9F")}, {"progress", "continue"}}};
    QTest::newRow("a value with an equals sign is skipped")
        << QList<QByteArray>{"filter=a=b\nprogress=continue\n"} << QList<Table>{{{"progress", "continue"}}};
    QTest::newRow("empty key and empty value")
        << QList<QByteArray>{"=x\nbitrate=\nprogress=continue\n"}
        << QList<Table>{{{"", "x"}, {"bitrate", ""}, {"progress", "continue"}}};
    QTest::newRow("lines without equals sign and text without line end")
        << QList<QByteArray>{"garbage\nprogress=continue\nout_time=00:00:09"}
        << QList<Table>{{{"progress", "continue"}}};
    QTest::newRow("block without progress waits for the next one")
        << QList<QByteArray>{"out_time=00:00:01.000000\n", "total_size=10\nprogress=end\n"}
        << QList<Table>{{{"out_time", "00:00:01.000000"}, {"total_size", "10"}, {"progress", "end"}}};
    // The second block has no speed line, yet its table still holds speed=1x from the first block.
    QTest::newRow("later blocks replace earlier values")
        << QList<QByteArray>{"out_time=1\nspeed=1x\nprogress=continue\nout_time=2\nprogress=end\n"}
        << QList<Table>{{{"out_time", "1"}, {"speed", "1x"}, {"progress", "continue"}},
                        {{"out_time", "2"}, {"speed", "1x"}, {"progress", "end"}}};
    QTest::newRow("key compared exactly") << QList<QByteArray>{"Progress=end\n"} << QList<Table>{};
}

void TestFFProgressListener::reportsEveryCompleteBlock()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<Table>, reports);

    ListenerProbe probe;
    QVERIFY(probe.listening);
    const QList<Table> &received = probe.received;

    QTcpSocket client;
    QVERIFY(probe.connectClient(client));
    for (const QByteArray &chunk : qAsConst(chunks)) {
        // Each chunk arrives in a read of its own.
        QVERIFY(probe.send(client, chunk));
        QTest::qWait(50);
    }
    client.disconnectFromHost();
    QTRY_COMPARE(received.size(), reports.size());
    // A short wait catches any extra report before the tables are compared.
    QTest::qWait(50);
    QCOMPARE(received, reports);
}

// A second client may connect but is then closed, while the first client keeps its connection and
// its later block is still read.
void TestFFProgressListener::secondClientIsRefusedWhileTheFirstIsServed()
{
    ListenerProbe probe;
    QVERIFY(probe.listening);
    const QList<Table> &received = probe.received;

    QTcpSocket first;
    QVERIFY(probe.connectClient(first));
    QVERIFY(probe.send(first, "out_time=1\nprogress=continue\n"));
    QTRY_COMPARE(received.size(), 1);

    QTcpSocket second;
    QVERIFY(probe.connectClient(second));
    // The TCP connection completes, but the listener then closes it.
    QTRY_COMPARE(second.state(), QAbstractSocket::UnconnectedState);

    QVERIFY(probe.send(first, "out_time=2\nprogress=end\n"));
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received.last().value("out_time"), QString("2"));
    QCOMPARE(first.state(), QAbstractSocket::ConnectedState);
}

void TestFFProgressListener::laterClientIsServedAndKeepsTheTable()
{
    ListenerProbe probe;
    QVERIFY(probe.listening);
    const QList<Table> &received = probe.received;

    {
        QTcpSocket first;
        QVERIFY(probe.connectClient(first));
        QVERIFY(probe.send(first, "speed=3x\nprogress=continue\n"));
        QTRY_COMPARE(received.size(), 1);
        QVERIFY(probe.listener.hasClient());
        first.disconnectFromHost();
    }
    // The listener notices the end of the first client only from its event loop.
    QTRY_VERIFY(!probe.listener.hasClient());
    QTcpSocket second;
    QVERIFY(probe.connectClient(second));
    QVERIFY(probe.send(second, "out_time=5\nprogress=end\n"));
    QTRY_COMPARE(received.size(), 2);
    // speed=3x came from the first client, so the table outlives the connection it came from.
    QCOMPARE(received.last(), (Table{{"speed", "3x"}, {"out_time", "5"}, {"progress", "end"}}));
}

KELVARO_TEST_MAIN(TestFFProgressListener)
#include "tst_ffprogresslistener.moc"
