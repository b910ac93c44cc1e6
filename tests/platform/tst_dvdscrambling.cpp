/*
 * Checks how scrambled DVDs are found and handled: ZuDvdScrambling's parsing of a mount table, its
 * device lookup and its libdvdcss query, then that ZuDVDIfoParser marks a scrambled source as copy
 * protected without listing titles. initTestCase must run first. It checks that libdvdcss loaded,
 * then builds the temporary tree that every other case points into: a "scrambled" disc root
 * holding VIDEO_TS with one empty IFO file, and an empty "plain" folder. mountedDevice is fed a
 * table as bytes, while deviceOf reads the live system's mounts.
 */
#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include "media/ZuDVDIfoParser.h"
#include "media/ZuDVDInfo.h"
#include "platform/ZuDvdScrambling.h"
#include "tests/support/ZuTestMain.h"

// Runs with the stand-in libdvdcss of this folder on LD_LIBRARY_PATH (see CMakeLists.txt):
// it calls every path with "scrambled" in it scrambled.
class TestDvdScrambling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mountedDevice_data();
    void mountedDevice();
    void deviceOfFolderThatIsNoMountPoint();
    void deviceOfMountPoint();
    void askedOfLibdvdcss_data();
    void askedOfLibdvdcss();
    void scrambledDiscIsMarkedAndNotRead_data();
    void scrambledDiscIsMarkedAndNotRead();

private:
    // Resolves a name inside m_dir, so each case touches only the temporary tree, which
    // QTemporaryDir removes when the test object is destroyed.
    QString path(const QString &p_name) const { return m_dir.filePath(p_name); }

    QTemporaryDir m_dir;
};

void TestDvdScrambling::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(
        ZuDvdScrambling::isAvailable(),
        "the stand-in libdvdcss was not loaded: run this test through ctest, which sets LD_LIBRARY_PATH");
    // Only the folder has to be there: a scrambled disc is not read any further.
    QVERIFY(QDir().mkpath(path("scrambled/VIDEO_TS")));
    // Created empty; the IFO-file row below hands this path straight to readIfoFile.
    QFile ifo(path("scrambled/VIDEO_TS/VTS_02_0.IFO"));
    QVERIFY(ifo.open(QIODevice::WriteOnly));
    ifo.close();
    QVERIFY(QDir().mkpath(path("plain")));
}

void TestDvdScrambling::mountedDevice_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("device");

    // Fields follow the /proc mounts layout. A blank and a backslash are written as the octal
    // escapes \040 and \134, and /media/cdrom is listed twice on purpose.
    const QByteArray table = "proc /proc proc rw,nosuid 0 0\n"
                             "/dev/sr0 /media/cdrom udf ro 0 0\n"
                             "/dev/loop3 /mnt/my\\040disc udf ro 0 0\n"
                             "/dev/my\\134dev /mnt/odd iso9660 ro 0 0\n"
                             "/dev/loop1 /media/cdrom udf ro 0 0\n";
    // Both /dev/sr0 and /dev/loop1 are listed for /media/cdrom, and /dev/loop1 is expected: the
    // scan goes past the first match and the last line wins.
    QTest::newRow("mounted twice: the later mount") << table << "/media/cdrom"
                                                    << "/dev/loop1";
    QTest::newRow("blank in the folder") << table << "/mnt/my disc"
                                         << "/dev/loop3";
    QTest::newRow("backslash in the device") << table << "/mnt/odd"
                                             << "/dev/my\\dev";
    QTest::newRow("not mounted") << table << "/mnt/other"
                                 << "";
    // The folder must equal a whole field, so /media, a prefix of /media/cdrom, has no device.
    QTest::newRow("parent of a mount point") << table << "/media"
                                             << "";
    // Escapes are decoded before comparing, so the raw escaped text never matches.
    QTest::newRow("escaped text is not the folder") << table << "/mnt/my\\040disc"
                                                    << "";
    QTest::newRow("empty table") << QByteArray() << "/media/cdrom"
                                 << "";
}

void TestDvdScrambling::mountedDevice()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, folder);
    QFETCH(QString, device);
    QCOMPARE(ZuDvdScrambling::mountedDevice(table, folder), device);
}

void TestDvdScrambling::deviceOfFolderThatIsNoMountPoint()
{
    // A path that is no mount point comes back unchanged rather than empty, whether it is an
    // existing folder, a missing one or a file.
    QCOMPARE(ZuDvdScrambling::deviceOf(path("plain")), path("plain"));
    QCOMPARE(ZuDvdScrambling::deviceOf(path("missing")), path("missing"));
    QCOMPARE(ZuDvdScrambling::deviceOf(path("scrambled/VIDEO_TS/VTS_02_0.IFO")),
             path("scrambled/VIDEO_TS/VTS_02_0.IFO"));
}

void TestDvdScrambling::deviceOfMountPoint()
{
    // /proc is a mount point on every Linux system, of the device "proc".
    QFile mounts("/proc/self/mounts");
    QVERIFY(mounts.open(QIODevice::ReadOnly));
    // Guards the assumption of the next two checks, so a system without a proc mount fails here
    // with a clear reason.
    QVERIFY(mounts.readAll().contains(" /proc proc "));
    QCOMPARE(ZuDvdScrambling::deviceOf("/proc"), QString("proc"));
    // A trailing slash must not stop the match.
    QCOMPARE(ZuDvdScrambling::deviceOf("/proc/"), QString("proc"));
}

void TestDvdScrambling::askedOfLibdvdcss_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("scrambled");

    QTest::newRow("scrambled") << "scrambled" << true;
    // The next row's folder does not exist but its name contains "scrambled", so its false answer
    // can only come from libdvdcss failing to open it.
    QTest::newRow("plain") << "plain" << false;
    // A location libdvdcss cannot open counts as not scrambled.
    QTest::newRow("missing") << "missing-scrambled" << false;
}

void TestDvdScrambling::askedOfLibdvdcss()
{
    QFETCH(QString, location);
    QFETCH(bool, scrambled);
    QCOMPARE(ZuDvdScrambling::isScrambled(path(location)), scrambled);
}

void TestDvdScrambling::scrambledDiscIsMarkedAndNotRead_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expectedPath");

    // Drive and folder inputs both report the disc root, the folder above VIDEO_TS, as their path,
    // while an IFO file keeps its own path.
    QTest::newRow("mount point") << int(DvdSourceDrive) << "scrambled"
                                 << "scrambled";
    QTest::newRow("folder") << int(DvdSourceFolder) << "scrambled/VIDEO_TS"
                            << "scrambled";
    QTest::newRow("IFO file") << int(DvdSourceIfoFile) << "scrambled/VIDEO_TS/VTS_02_0.IFO"
                              << "scrambled/VIDEO_TS/VTS_02_0.IFO";
}

void TestDvdScrambling::scrambledDiscIsMarkedAndNotRead()
{
    QFETCH(int, kind);
    QFETCH(QString, input);
    QFETCH(QString, expectedPath);

    QString message;
    QString detail;
    std::unique_ptr<ZuDVDInfo> dvd;
    // kind is an int column so that it compares directly with dvd->sourceKind; any kind other than
    // drive or folder takes the IFO-file reader.
    if (kind == DvdSourceDrive) {
        dvd.reset(ZuDVDIfoParser::readDrive(path(input), &message, &detail));
    } else if (kind == DvdSourceFolder) {
        dvd.reset(ZuDVDIfoParser::readFolder(path(input), &message, &detail));
    } else {
        dvd.reset(ZuDVDIfoParser::readIfoFile(path(input), &message, &detail));
    }
    // The VIDEO_TS folder is empty: had libdvdnav opened it, the reading would have failed.
    QVERIFY2(dvd, qPrintable(message + " / " + detail));
    // Protection is flagged and no title is listed. The empty message below shows a scrambled disc
    // is not reported as a read error; detail only feeds the failure text.
    QVERIFY(dvd->copyProtected);
    QVERIFY(dvd->titles.isEmpty());
    QCOMPARE(dvd->path, path(expectedPath));
    QCOMPARE(dvd->sourceKind, kind);
    QCOMPARE(message, QString());
}

KELVARO_TEST_MAIN(TestDvdScrambling)
#include "tst_dvdscrambling.moc"
