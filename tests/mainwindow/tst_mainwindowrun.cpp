#include <QPushButton>
#include <QTemporaryDir>

#include "app/ZuAppSettings.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestRun.h"

namespace {

const QString Mp3 = QStringLiteral("MP3 (*.mp3)");

using ZuTestRun::closeWhenDone;
using ZuTestRun::durationOf;

} // namespace

// Runs the real window with the real ffmpeg program, from adding to the converted files.
class TestMainWindowRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void addChooseConvert();

private:
    QTemporaryDir m_dir;
};

void TestMainWindowRun::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    QVERIFY(QDir().mkpath(m_dir.filePath("in")) && QDir().mkpath(m_dir.filePath("out")));
    app->settings()->setOutputFolder(m_dir.filePath("out"));
    app->settings()->setMaxSimultanousRunningConvertTasks(2);
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("in/a.wav"), 1.0));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("in/b.wav"), 1.5));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("in/c.wav"), 2.0));
}

void TestMainWindowRun::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

void TestMainWindowRun::addChooseConvert()
{
    ZuMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.on_convert_preset_clicked();
    QVERIFY(window.convertPresetChooseDialog());
    emit window.convertPresetChooseDialog()->sPresetSelected(Mp3);
    QCOMPARE(window.clipboardConvertPresetName(), Mp3);

    {
        // The adding progress shows only when adding takes a while: a second answerer,
        // left with an answer it did not need, goes with this scope.
        ZuModalAnswerer adding;
        adding.answerFileDialog(m_dir.filePath("in"));
        adding.answerWith([](QWidget *) {});
        window.findChild<QPushButton *>("add_media_folder")->click();
        QTRY_COMPARE(window.rowWidgets().size(), 3);
        QTRY_VERIFY(!window.addProgressDialog());
        QCOMPARE(adding.unexpectedCount(), 0);
    }

    ZuModalAnswerer answerer;
    answerer.answerWith(closeWhenDone);
    window.findChild<QPushButton *>("convert")->click();
    QVERIFY(window.isVisible());
    const QStringList names{"a", "b", "c"};
    const double seconds[] = {1.0, 1.5, 2.0};
    // Two MP3 frames of 1152 samples at 44.1 kHz.
    const double tolerance = 2 * 1152.0 / 44100.0;
    for (int i = 0; i < 3; ++i) {
        const QString output = m_dir.filePath("out/" + names[i] + ".mp3");
        QVERIFY2(QFile::exists(output), qPrintable(output));
        QVERIFY2(qAbs(durationOf(output) - seconds[i]) <= tolerance, qPrintable(output));
    }

    // Again, keeping the existing files: numbered names.
    for (int i = 0; i < 3; ++i) {
        answerer.answerMessageBox(QMessageBox::No);
    }
    answerer.answerWith(closeWhenDone);
    window.findChild<QPushButton *>("convert")->click();
    for (const QString &name : names) {
        QVERIFY2(QFile::exists(m_dir.filePath("out/" + name + "_1.mp3")), qPrintable(name));
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
}

KELVARO_TEST_MAIN(TestMainWindowRun)
#include "tst_mainwindowrun.moc"
