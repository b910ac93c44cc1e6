// The file a task writes: made beside its final name, put in place only when finished.

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFOutputFile.h"
#include "tests/support/ZuFailingFileCalls.h"
#include "tests/support/ZuRemadeFolder.h"
#include "tests/support/ZuTestFiles.h"
#include "tests/support/ZuTestMain.h"

using namespace ZuFFHelper;

namespace {

// The kernel as before 5.6, which has no openat2.
std::atomic<bool> withoutOpenat2{false};

} // namespace

// Here, not with the other failing calls: programs that start children call syscall()
// between vfork() and exec, where nothing but the call itself may run.
extern "C" long syscall(long p_number, ...) noexcept
{
    va_list list;
    va_start(list, p_number);
    long arguments[6];
    for (long &argument : arguments) {
        argument = va_arg(list, long);
    }
    va_end(list);
    if (p_number == SYS_openat2 && withoutOpenat2) {
        errno = ENOSYS;
        return -1;
    }
    // Constant-initialised: no guard, whose waiting would call syscall() itself.
    static std::atomic<long (*)(long, ...)> real{nullptr};
    if (!real) {
        real = ZuFailingFileCalls::real<long (*)(long, ...)>("syscall");
    }
    return real.load()(p_number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                       arguments[5]);
}

class TestFFOutputFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unfinishedFileIsNewAndBesideTheFinalName();
    void finishPutsTheFileInPlace_data();
    void finishPutsTheFileInPlace();
    void writesFollowTheCreatedFileNotItsName_data();
    void writesFollowTheCreatedFileNotItsName();
    void discardRemovesOnlyTheUnfinishedFile();
    void removeFinishedKeepsAFileThatReplacedIt();
    void folderGoneMeanwhile();
    void linkRefusedForAnyOtherReasonRenames_data();
    void linkRefusedForAnyOtherReasonRenames();
    void lateNumberedNamePassesOverReservedNames();
    void folderMadeAnewWhereProcCannotBeRead_data();
    void folderMadeAnewWhereProcCannotBeRead();
    void folderMovedWhereProcCannotBeReadTakesTheFile();
    void unplacedFileGoesWithTheOutput();
    void dropBoxFolderTakesTheFile();

private:
    QString path(const QString &p_name) const { return m_dir->filePath(p_name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFFOutputFile::init()
{
    ZuFailingFileCalls::reset();
    withoutOpenat2 = false;
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFFOutputFile::unfinishedFileIsNewAndBesideTheFinalName()
{
    // Names that are taken, by a file or a dangling link, are passed over and kept.
    ZuTestFiles::write(path("Song.unfinished.mp3"), "someone else's");
    QVERIFY(QFile::link(path("nowhere"), path("Song.unfinished-2.mp3")));
    ZuFFOutputFile output(path("Song.mp3"), false);
    QString error;
    QVERIFY2(output.create(error), qPrintable(error));
    QCOMPARE(output.unfinishedPath(), path("Song.unfinished-3.mp3"));
    QCOMPARE(QFileInfo(output.unfinishedPath()).size(), 0);
    QVERIFY(output.isIntact());
    QCOMPARE(ZuTestFiles::contentOf(path("Song.unfinished.mp3")), QByteArray("someone else's"));
    QVERIFY(QFileInfo(path("Song.unfinished-2.mp3")).isSymLink());
    QVERIFY2(!QFile::exists(path("Song.mp3")), "nothing appears under the final name");
}

void TestFFOutputFile::finishPutsTheFileInPlace_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("mayReplace");
    QTest::addColumn<QString>("placed");
    QTest::newRow("nothing there") << "" << false << "a.mp3";
    // A file that appeared meanwhile is never replaced without the user's Yes; the
    // complete file takes the next free numbered name instead of being thrown away.
    QTest::newRow("a file there") << "file" << false << "a_1.mp3";
    QTest::newRow("a file there, agreed") << "file" << true << "a.mp3";
    // A link is replaced, never written through: the file it leads to stays.
    QTest::newRow("a link there, agreed") << "link" << true << "a.mp3";
    QTest::newRow("a link there") << "link" << false << "a_1.mp3";
    QTest::newRow("a dangling link there") << "dangling" << false << "a_1.mp3";
}

void TestFFOutputFile::finishPutsTheFileInPlace()
{
    QFETCH(QString, before);
    QFETCH(bool, mayReplace);
    QFETCH(QString, placed);
    const QByteArray earlier = "the earlier file";
    QVERIFY(QDir().mkpath(path("elsewhere")));
    const QString target = path("elsewhere/target.mp3");
    ZuTestFiles::write(target, earlier);
    if (before == "file") {
        ZuTestFiles::write(path("a.mp3"), earlier);
    } else if (before == "link") {
        QVERIFY(QFile::link(target, path("a.mp3")));
    } else if (before == "dangling") {
        QVERIFY(QFile::link(path("elsewhere/nothing.mp3"), path("a.mp3")));
    }
    ZuFFOutputFile output(path("a.mp3"), mayReplace);
    QString error;
    QVERIFY(output.create(error));
    ZuTestFiles::write(output.unfinishedPath(), "converted");

    QCOMPARE(output.finish(error), ZuFFOutputFile::Finish::Placed);
    QCOMPARE(output.placedPath(), path(placed));
    QCOMPARE(ZuTestFiles::contentOf(target), earlier);
    QVERIFY(!QFile::exists(path("elsewhere/nothing.mp3")));
    QCOMPARE(ZuTestFiles::contentOf(path(placed)), QByteArray("converted"));
    QVERIFY(!QFileInfo(path(placed)).isSymLink());
    QVERIFY(!QFile::exists(output.unfinishedPath()));
    QVERIFY2(!output.discard(), "a finished file is no longer unfinished");
    QVERIFY(QFile::exists(path(placed)));
    if (placed != "a.mp3") {
        QCOMPARE(QFileInfo(path("a.mp3")).isSymLink(), before != "file");
        if (before == "file") {
            QCOMPARE(ZuTestFiles::contentOf(path("a.mp3")), earlier);
        }
    }
}

void TestFFOutputFile::writesFollowTheCreatedFileNotItsName_data()
{
    QTest::addColumn<QString>("swap");
    QTest::addColumn<bool>("mayReplace");
    QTest::newRow("a link to another file") << "link" << false;
    QTest::newRow("a link to another file, agreed") << "link" << true;
    QTest::newRow("another file") << "file" << false;
}

void TestFFOutputFile::writesFollowTheCreatedFileNotItsName()
{
    // Someone who can write into the output folder puts something else at the unfinished
    // name right after it was made: what is written, and what is put in place, is still
    // the file this run created.
    QFETCH(QString, swap);
    QFETCH(bool, mayReplace);
    QVERIFY(QDir().mkpath(path("elsewhere")));
    const QString target = path("elsewhere/precious.txt");
    ZuTestFiles::write(target, "precious");
    ZuFFOutputFile output(path("a.mp3"), mayReplace);
    QString error;
    QVERIFY(output.create(error));
    QVERIFY(output.descriptor() >= 0);
    QVERIFY(QFile::remove(output.unfinishedPath()));
    if (swap == "link") {
        QVERIFY(QFile::link(target, output.unfinishedPath()));
    } else {
        ZuTestFiles::write(output.unfinishedPath(), "someone else's");
    }
    QFile written;
    QVERIFY(written.open(output.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle));
    QCOMPARE(written.write("converted"), qint64(9));
    written.close();

    // The file written has no name left, so there is nothing to put in place; whatever
    // came in its place stays as it is.
    QCOMPARE(output.finish(error), ZuFFOutputFile::Finish::Gone);
    QVERIFY(!output.discard());
    QCOMPARE(ZuTestFiles::contentOf(target), QByteArray("precious"));
    QVERIFY(!QFile::exists(path("a.mp3")));
    QCOMPARE(QFileInfo(output.unfinishedPath()).isSymLink(), swap == "link");
    if (swap == "file") {
        QCOMPARE(ZuTestFiles::contentOf(output.unfinishedPath()), QByteArray("someone else's"));
    }
}

void TestFFOutputFile::discardRemovesOnlyTheUnfinishedFile()
{
    ZuFFOutputFile output(path("a.mp3"), true);
    QString error;
    QVERIFY(output.create(error));
    QVERIFY2(!output.discard(), "an empty file was never written");
    QVERIFY(!QFile::exists(output.unfinishedPath()));

    // Another file under that name meanwhile is not ours.
    ZuTestFiles::write(path("another"), "another file");
    QVERIFY(QFile::rename(path("another"), output.unfinishedPath()));
    QVERIFY(!output.discard());
    QCOMPARE(ZuTestFiles::contentOf(output.unfinishedPath()), QByteArray("another file"));
}

void TestFFOutputFile::removeFinishedKeepsAFileThatReplacedIt()
{
    ZuFFOutputFile output(path("a.mp3"), false);
    QString error;
    QVERIFY(output.create(error));
    ZuTestFiles::write(path("new"), "a new file");
    QCOMPARE(output.finish(error), ZuFFOutputFile::Finish::Placed);
    QVERIFY(QFile::remove(path("a.mp3")));
    QVERIFY(QFile::rename(path("new"), path("a.mp3")));
    QVERIFY(!output.removeFinished());
    QCOMPARE(ZuTestFiles::contentOf(path("a.mp3")), QByteArray("a new file"));

    ZuFFOutputFile second(path("b.mp3"), false);
    QVERIFY(second.create(error));
    QCOMPARE(second.finish(error), ZuFFOutputFile::Finish::Placed);
    QVERIFY(second.removeFinished());
    QVERIFY(!QFile::exists(path("b.mp3")));
}

void TestFFOutputFile::folderGoneMeanwhile()
{
    QVERIFY(QDir().mkpath(path("out")));
    ZuFFOutputFile output(path("out/a.mp3"), false);
    QString error;
    QVERIFY(output.create(error));
    QVERIFY(QDir(path("out")).removeRecursively());
    QVERIFY(!output.isIntact());
    QCOMPARE(output.finish(error), ZuFFOutputFile::Finish::Gone);

    ZuFFOutputFile missing(path("gone/a.mp3"), false);
    QVERIFY(!missing.create(error));
    QVERIFY2(error.startsWith(path("gone")) && error.contains("No such file"), qPrintable(error));
}

void TestFFOutputFile::linkRefusedForAnyOtherReasonRenames_data()
{
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("placed");
    QTest::newRow("name free") << false << "a.mp3";
    QTest::newRow("name taken") << true << "a_1.mp3";
}

void TestFFOutputFile::linkRefusedForAnyOtherReasonRenames()
{
    // A share that refuses links with EACCES still renames; the finished file is kept, and
    // a file under its name still is never replaced.
    QFETCH(bool, taken);
    QFETCH(QString, placed);
    if (taken) {
        ZuTestFiles::write(path("a.mp3"), "another program's");
    }
    ZuFFOutputFile output(path("a.mp3"), false);
    QString error;
    QVERIFY(output.create(error));
    ZuTestFiles::write(output.unfinishedPath(), "converted");
    ZuFailingFileCalls::linkOpenFileError = EACCES;
    QCOMPARE(output.finish(error), ZuFFOutputFile::Finish::Placed);
    QCOMPARE(output.placedPath(), path(placed));
    QCOMPARE(ZuTestFiles::contentOf(path(placed)), QByteArray("converted"));
    QVERIFY(!QFile::exists(output.unfinishedPath()));
    if (taken) {
        QCOMPARE(ZuTestFiles::contentOf(path("a.mp3")), QByteArray("another program's"));
    }
}

void TestFFOutputFile::lateNumberedNamePassesOverReservedNames()
{
    // The run has planned "a_1.mp3" and "A_2.MP3" for other outputs that are not written yet.
    auto folder = std::make_shared<ZuFFOutputFolder>();
    QString error;
    QVERIFY2(folder->open(m_dir->path(), error), qPrintable(error));
    folder->reserve("a.mp3");
    folder->reserve("a_1.mp3");
    folder->reserve("A_2.MP3");
    ZuFFOutputFile output(path("a.mp3"), false, folder);
    QVERIFY(output.create(error));
    ZuTestFiles::write(path("a.mp3"), "another program's");
    QCOMPARE(output.finish(error), ZuFFOutputFile::Finish::Placed);
    QCOMPARE(output.placedPath(), path("a_3.mp3"));
    QVERIFY(!QFile::exists(path("a_1.mp3")) && !QFile::exists(path("a_2.mp3")));
}

void TestFFOutputFile::folderMadeAnewWhereProcCannotBeRead_data()
{
    QTest::addColumn<QString>("madeAnew");
    QTest::addColumn<bool>("openat2");
    QTest::addColumn<QString>("reason");
    const QString linked = "its path holds a symbolic link; without a readable /proc it cannot be told "
                           "where that leads.";
    for (const bool openat2 : {true, false}) {
        const char *kernel = openat2 ? "" : ", no openat2";
        QTest::addRow("a new folder%s", kernel) << "folder" << openat2 << QString();
        QTest::addRow("a symbolic link%s", kernel) << "link" << openat2 << linked;
        QTest::addRow("a link in place of a folder above it%s", kernel) << "link above" << openat2 << linked;
        QTest::addRow("a file%s", kernel)
            << "file" << openat2 << "no folder can be opened at its path: Not a directory";
    }
    // Where the chosen path went through a link, nothing tells that it still leads as it did.
    QTest::newRow("a new folder behind the chosen link") << "linked folder" << true << linked;
}

void TestFFOutputFile::folderMadeAnewWhereProcCannotBeRead()
{
    // Without /proc nothing tells where a path leads: after the output folder was removed
    // and made anew, a file not yet begun goes into the new folder only where the path
    // holds no symbolic link, and never where a link leads.
    QFETCH(QString, madeAnew);
    QFETCH(bool, openat2);
    QFETCH(QString, reason);
    ZuRemadeFolder remade(m_dir->path(), madeAnew);
    QVERIFY(remade.isValid());
    const QString folder = remade.path();
    ZuFailingFileCalls::procLinkError = ENOENT;
    withoutOpenat2 = !openat2;
    auto held = std::make_shared<ZuFFOutputFolder>();
    QString error;
    QVERIFY2(held->open(folder, error), qPrintable(error));
    QVERIFY(remade.remake());

    ZuFFOutputFile output(folder + "/a.mp3", false, held);
    const bool created = output.create(error);
    QCOMPARE(QDir(remade.elsewhere()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    if (!reason.isEmpty()) {
        QVERIFY(!created);
        QCOMPARE(error, "The output folder \"" + folder + "\" was removed during the run, and " + reason);
        return;
    }
    QVERIFY2(created, qPrintable(error));
    ZuTestFiles::write(output.unfinishedPath(), "converted");
    QCOMPARE(output.finish(error), ZuFFOutputFile::Finish::Placed);
    QCOMPARE(output.placedPath(), folder + "/a.mp3");
    QCOMPARE(ZuTestFiles::contentOf(folder + "/a.mp3"), QByteArray("converted"));
}

void TestFFOutputFile::folderMovedWhereProcCannotBeReadTakesTheFile()
{
    // Without /proc a moved folder has no path to be found, but it is not detached: a file
    // begun after the move still goes into it.
    QVERIFY(QDir().mkpath(path("out")));
    ZuFailingFileCalls::procLinkError = ENOENT;
    auto held = std::make_shared<ZuFFOutputFolder>();
    QString error;
    QVERIFY2(held->open(path("out"), error), qPrintable(error));
    QVERIFY(QDir().rename(path("out"), path("moved")));
    ZuFFOutputFile output(path("out/a.mp3"), false, held);
    QVERIFY2(output.create(error), qPrintable(error));
    QCOMPARE(::write(output.descriptor(), "converted", 9), ssize_t(9));
    QCOMPARE(output.finish(error), ZuFFOutputFile::Finish::Placed);
    QCOMPARE(ZuTestFiles::contentOf(path("moved/a.mp3")), QByteArray("converted"));
}

void TestFFOutputFile::unplacedFileGoesWithTheOutput()
{
    // The disk fails while the finished file is synced, and nobody is left to discard it
    // (its task was deleted meanwhile).
    QString unfinished;
    {
        ZuFFOutputFile output(path("a.mp3"), false);
        QString error;
        QVERIFY(output.create(error));
        unfinished = output.unfinishedPath();
        ZuTestFiles::write(unfinished, "converted");
        ZuFailingFileCalls::fileSyncError = EIO;
        QCOMPARE(output.finish(error), ZuFFOutputFile::Finish::NotWritten);
        QVERIFY2(error.startsWith(unfinished) && error.contains(std::strerror(EIO)), qPrintable(error));
        QVERIFY(QFile::exists(unfinished));
    }
    QVERIFY(!QFile::exists(unfinished));
    QVERIFY(!QFile::exists(path("a.mp3")));
}

void TestFFOutputFile::dropBoxFolderTakesTheFile()
{
    // A folder its user may write into but not list (mode 0333, a drop box): the file is
    // made and named there all the same, and the folder sync that cannot be had there is no
    // failure. Root reads any folder, so the file system is used as another user, on a
    // thread of its own (the file system's user is a thread's own).
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0711) == 0);
    const QString dropBox = path("drop");
    QVERIFY(QDir().mkpath(dropBox));
    QVERIFY(::chmod(QFile::encodeName(dropBox).constData(), 0333) == 0);
    bool listable = true;
    bool opened = false;
    bool created = false;
    ZuFFOutputFile::Finish finish = ZuFFOutputFile::Finish::Failed;
    QString placed;
    QString error;
    std::thread user([&] {
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
        const int listing = ::open(QFile::encodeName(dropBox).constData(), O_RDONLY | O_DIRECTORY);
        listable = listing >= 0;
        if (listable) {
            ::close(listing);
        }
        auto folder = std::make_shared<ZuFFOutputFolder>();
        opened = folder->open(dropBox, error);
        if (!opened) {
            return;
        }
        ZuFFOutputFile output(dropBox + "/a.mp3", false, folder);
        created = output.create(error);
        if (!created || ::write(output.descriptor(), "converted", 9) != 9) {
            return;
        }
        finish = output.finish(error);
        placed = output.placedPath();
    });
    user.join();
    QVERIFY2(!listable, "the drop box can be listed by the user the test acts as");
    QVERIFY2(opened && created, qPrintable(error));
    QCOMPARE(finish, ZuFFOutputFile::Finish::Placed);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(placed, dropBox + "/a.mp3");
    QCOMPARE(ZuTestFiles::contentOf(placed), QByteArray("converted"));
    QCOMPARE(QDir(dropBox).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"a.mp3"});
}

KELVARO_TEST_MAIN(TestFFOutputFile)
#include "tst_ffoutputfile.moc"
