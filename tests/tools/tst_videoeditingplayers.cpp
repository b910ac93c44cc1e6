#include <memory>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuApplication.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaList.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMessageLines.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoEditingDialog.h"
#include "widgets/ZuSlider.h"

namespace {

template <typename T> T *child(QWidget *p_dialog, const char *p_name)
{
    return p_dialog->findChild<T *>(p_name);
}

} // namespace

// The dialog's two players under a real X display: they play the source and the edited
// output side by side, and a change reaches the running output player without a restart.
class TestVideoEditingPlayers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsEditsAndResetsLive();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ZuTestMessageLines> m_filterLines;
};

void TestVideoEditingPlayers::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // Installed here, after the test library's own handler, which it passes every line on to.
    m_filterLines = std::make_unique<ZuTestMessageLines>(QStringLiteral("Output preview video filter:"));
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("clip.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=20:s=320x240:r=25", "-f", "lavfi", "-i",
                                   "sine=d=20", "-c:v", "mpeg4", "-c:a", "mp3"}));
}

void TestVideoEditingPlayers::cleanupTestCase()
{
    m_filterLines.reset();
}

void TestVideoEditingPlayers::playsEditsAndResetsLive()
{
    ZuMediaList list(nullptr);
    ZuMedia *media = ZuTestCatalog::probeWithVideoTarget(m_dir.filePath("clip.mkv"));
    QVERIFY(media);
    ZuVideoEditingSettings record = media->videoEditingSettings();
    record.rotateClockwise();
    record.setBrightnessFromRange(60, -100, 100);
    media->setVideoEditingSettings(record, false, false);
    list.insertItem(media, -1);

    auto *dialog = new ZuVideoEditingDialog(nullptr, media, 2, &list);
    auto *source = child<ZuFFVideoPlayerWidget>(dialog, "video_player_src");
    auto *output = child<ZuFFVideoPlayerWidget>(dialog, "video_player_dst");
    QSignalSpy sourceStarts(source, &ZuFFVideoPlayerWidget::sMediaPlayed);
    QSignalSpy outputStarts(output, &ZuFFVideoPlayerWidget::sMediaPlayed);
    QSignalSpy outputClosed(output, &ZuFFVideoPlayerWidget::sMediaClosed);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    // Both players reported their start while the dialog was built: the controls say so.
    QVERIFY(source->duration() > 0);
    QVERIFY(output->duration() > 0);
    QTRY_VERIFY(child<QPushButton>(dialog, "stop")->isEnabled());
    QTRY_COMPARE(output->videoWidth(), 240);
    QCOMPARE(output->videoHeight(), 320);
    QTRY_VERIFY(output->height() > output->width());
    QTRY_VERIFY(source->relPlayPosition() > 0.02);
    ZuTestGrab::saveImage(dialog->screen()->grabWindow(dialog->winId()).toImage(), "before_reset");

    child<QPushButton>(dialog, "category_settings_reset")->click();
    QCOMPARE(m_filterLines->lines().size(), 1);
    QVERIFY2(m_filterLines->lines().last().contains("eq="), qPrintable(m_filterLines->lines().last()));
    QTRY_COMPARE(output->videoWidth(), 320);
    QCOMPARE(output->videoHeight(), 240);
    QTRY_VERIFY(output->width() > output->height());
    QTest::qWait(200);
    // Laid out in the middle of its area, where the new size put it.
    QTRY_VERIFY(qAbs(output->geometry().center().x() - output->parentWidget()->width() / 2) <= 1);
    ZuTestGrab::saveImage(dialog->screen()->grabWindow(dialog->winId()).toImage(), "after_reset");

    child<QPushButton>(dialog, "category_settings_reset_all")->click();
    QCOMPARE(m_filterLines->lines().size(), 2);
    QVERIFY2(!m_filterLines->lines().last().contains("eq="), qPrintable(m_filterLines->lines().last()));

    emit child<ZuSlider>(dialog, "position")->sliderMoved(500);
    QTRY_VERIFY(source->relPlayPosition() > 0.4);
    QTRY_VERIFY(output->relPlayPosition() > 0.4);
    QCOMPARE(sourceStarts.count(), 0);
    QCOMPARE(outputStarts.count(), 0);
    QCOMPARE(outputClosed.count(), 0);

    // Close with the working copy changed, answered No: the media keeps its record.
    ZuModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::No);
    child<QPushButton>(dialog, "close")->click();
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY(media->videoEditingSettings() == record);
    QVERIFY(!dialog->isVisible());
    // Destroyed while both players still play.
    delete dialog;
}

KELVARO_TEST_MAIN(TestVideoEditingPlayers)
#include "tst_videoeditingplayers.moc"
