/*
 * Tests the media properties dialog end to end. initTestCase generates a three-stream file once
 * and probes it into m_media, which several tests share; cleanupTestCase releases it before
 * shutting the application down. Each test builds its own dialog, optionally hands it the media
 * through setMedia, and compares the label with ZuMediaPropertiesText::html. Saving is tested by
 * clicking save_text while a ZuModalAnswerer, set up before the click, answers the file dialog and
 * any message box and records which modal dialogs appeared.
 */
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "mainwindow/ZuMediaPropertiesDialog.h"
#include "mainwindow/ZuMediaPropertiesText.h"
#include "media/ZuMedia.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

namespace {

// Returns the file's bytes, or a marker when it cannot be opened, so a missing file never compares
// equal to the empty expectation in mediaWithoutStreams.
QByteArray contents(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestMediaPropertiesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsEmptyWithItsLayout();
    void showsAndSavesTheStreams();
    void mediaWithoutStreams();
    void saveWithoutMediaAsksNothing();
    void unwritablePathShowsTheError();
    void grab();

private:
    // Holds the generated media and the saved text files, and is removed together with the test
    // object.
    QTemporaryDir m_dir;
    // Reset in cleanupTestCase before shutDown, so the probed media is destroyed while the
    // application is still started.
    std::unique_ptr<ZuMedia> m_media;
};

void TestMediaPropertiesDialog::initTestCase()
{
    QVERIFY(ZuApplication::instance()->startUp());
    ZuApplication::instance()->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // Inputs mapped in order 0, 1, 2 give audio, video, audio streams; the video rate 30000/1001 ≈
    // 29.97 is shown as "29.97 fps" and saved truncated to 29.
    QVERIFY(ZuTestMedia::generate(
        m_dir.filePath("three.mkv"),
        {"-f",   "lavfi", "-i",   "sine=d=1", "-f",   "lavfi", "-i",   "testsrc=d=1:s=64x48:r=30000/1001",
         "-f",   "lavfi", "-i",   "sine=d=1", "-map", "0",     "-map", "1",
         "-map", "2",     "-c:v", "mpeg4",    "-c:a", "mp2"}));
    QString error;
    // On failure the error text is filled in and printed by QVERIFY2.
    m_media.reset(ZuMedia::createFromFile(m_dir.filePath("three.mkv"), &error, true));
    QVERIFY2(m_media, qPrintable(error));
}

void TestMediaPropertiesDialog::cleanupTestCase()
{
    m_media.reset();
    ZuApplication::instance()->shutDown();
}

void TestMediaPropertiesDialog::startsEmptyWithItsLayout()
{
    ZuMediaPropertiesDialog dialog(nullptr);
    QCOMPARE(dialog.findChild<QLabel *>("label")->text(), QString());
    QLayout *layout = dialog.findChild<QWidget *>("text_scroll_area_contents")->layout();
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 5);
    QCOMPARE(layout->contentsMargins(), QMargins(5, 5, 5, 5));
    // The label must be the first item inside the scroll area contents, ahead of anything else
    // that layout holds.
    QCOMPARE(layout->indexOf(dialog.findChild<QLabel *>("label")), 0);
    QCOMPARE(dialog.windowTitle(), QString("Properties"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
}

void TestMediaPropertiesDialog::showsAndSavesTheStreams()
{
    ZuMediaPropertiesDialog dialog(nullptr);
    dialog.setMedia(m_media.get());
    const QString shown = dialog.findChild<QLabel *>("label")->text();
    QCOMPARE(shown, ZuMediaPropertiesText::html(m_media.get()));
    // Streams are numbered separately per kind but listed in probe order, so audio #1, video #1
    // and audio #2 alternate.
    QVERIFY(shown.indexOf("Audio stream #1") < shown.indexOf("Video stream #1"));
    QVERIFY(shown.indexOf("Video stream #1") < shown.indexOf("Audio stream #2"));
    QVERIFY(shown.contains("29.97 fps"));

    dialog.show();
    const QString path = m_dir.filePath("properties.txt");
    // Set up before the click, because the click runs the file dialog and must find the answer
    // already queued.
    ZuModalAnswerer answerer;
    answerer.answerFileDialog(path);
    dialog.findChild<QPushButton *>("save_text")->click();
    // Zero means no modal dialog appeared beyond the one that was answered.
    QCOMPARE(answerer.unexpectedCount(), 0);
    const QByteArray written = contents(path);
    QCOMPARE(written, ZuMediaPropertiesText::plainText(m_media.get()).toUtf8());
    // The saved text truncates 29.97 to 29 and right-aligns labels to a fixed colon column.
    QVERIFY(written.contains("     Frame rate: 29 fps\n"));
    // Lines must end in a bare LF, with no CR.
    QVERIFY(!written.contains('\r'));
    QCOMPARE(answerer.seen().first().className, QString("QFileDialog"));
}

void TestMediaPropertiesDialog::mediaWithoutStreams()
{
    // A default ZuMedia has no streams, so the label stays empty, yet saving still creates a
    // zero-length file.
    ZuMedia empty;
    ZuMediaPropertiesDialog dialog(nullptr);
    dialog.setMedia(&empty);
    QCOMPARE(dialog.findChild<QLabel *>("label")->text(), QString());
    dialog.show();
    const QString path = m_dir.filePath("empty.txt");
    ZuModalAnswerer answerer;
    answerer.answerFileDialog(path);
    dialog.findChild<QPushButton *>("save_text")->click();
    QVERIFY(QFile::exists(path));
    QCOMPARE(contents(path), QByteArray());
}

void TestMediaPropertiesDialog::saveWithoutMediaAsksNothing()
{
    ZuMediaPropertiesDialog dialog(nullptr);
    dialog.show();
    ZuModalAnswerer answerer;
    dialog.findChild<QPushButton *>("save_text")->click();
    // Flushes queued events so that a dialog opened later would still be counted; zero seen means
    // save does nothing without media.
    QCoreApplication::processEvents();
    QCOMPARE(answerer.seen().size(), 0);
}

void TestMediaPropertiesDialog::unwritablePathShowsTheError()
{
    ZuMediaPropertiesDialog dialog(nullptr);
    dialog.setMedia(m_media.get());
    dialog.show();
    ZuModalAnswerer answerer;
    // /proc refuses new files, so the write fails after the file dialog returns this path.
    answerer.answerFileDialog("/proc/properties.txt");
    answerer.answerMessageBox(QMessageBox::Ok);
    dialog.findChild<QPushButton *>("save_text")->click();
    // First the file dialog, then the error box at index 1.
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen().at(1).title, QString("Error"));
    QCOMPARE(answerer.seen().at(1).text, QString("Unable to write properties file."));
    // A failed write leaves the dialog open.
    QVERIFY(dialog.isVisible());
}

void TestMediaPropertiesDialog::grab()
{
    ZuMediaPropertiesDialog dialog(nullptr);
    dialog.setMedia(m_media.get());
    dialog.show();
    // Waits for exposure and pending events before grabbing, so the image holds painted content.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    QVERIFY(!ZuTestGrab::save(&dialog, "dialog").isEmpty());
}

KELVARO_TEST_MAIN(TestMediaPropertiesDialog)
#include "tst_mediapropertiesdialog.moc"
