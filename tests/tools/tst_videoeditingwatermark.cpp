/*
 * Opens the video editing dialog on a generated 1280x720 video, switches it to the watermark tool,
 * types a text and checks that the width and height spin boxes take the pixel size of the texture
 * the SDL renderer made for that text. Applying stores the watermark rectangle as fractions of the
 * frame. Picking red through the colour dialog must then change the stored colour while leaving
 * that rectangle as it was. Both players' start signals are emitted by hand, and ZuModalAnswerer
 * answers the modal colour dialog so the click cannot block the test.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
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
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoEditingDialog.h"

// The watermark texts drawn by a real SDL renderer, which needs an X display.
class TestVideoEditingWatermark : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typedTextFitsTheRectangleAndAColourKeepsIt();

private:
    QTemporaryDir m_dir;
};

void TestVideoEditingWatermark::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // A 1280x720 frame makes the expected ratios below easy to work out by hand.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("hd.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=1:s=1280x720:r=25", "-c:v", "mpeg4"}));
}

void TestVideoEditingWatermark::typedTextFitsTheRectangleAndAColourKeepsIt()
{
    QString error;
    ZuMediaList list(nullptr);
    ZuMedia *media = ZuMedia::createFromFile(m_dir.filePath("hd.mkv"), &error, true);
    QVERIFY2(media, qPrintable(error));
    const ZuConversionSettings target = ZuTestCatalog::videoTarget();
    media->setConvertPreset("video", &target);
    list.insertItem(media, -1);
    ZuVideoEditingDialog dialog(nullptr, media, 1, &list);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Emitted by hand so the dialog behaves as if both players had started.
    emit dialog.findChild<ZuFFVideoPlayerWidget *>("video_player_src")->sMediaPlayed();
    emit dialog.findChild<ZuFFVideoPlayerWidget *>("video_player_dst")->sMediaPlayed();
    dialog.findChild<QPushButton *>("tool_edit_watermark")->click();
    // Lets the work queued by the tool switch run before the watermark player is examined.
    QCoreApplication::processEvents();
    ZuFFVideoPlayerWidget *watermark =
        dialog.findChild<ZuFFVideoPlayerWidget *>("video_player_dst_watermark");
    // Without a renderer no texture can be made, and the checks that follow would mean nothing.
    QVERIFY(watermark->sdlRenderer());
    dialog.findChild<QCheckBox *>("watermark_enable")->click();
    dialog.findChild<QLineEdit *>("watermark_text_edit")->setText("Kelvaro watermark");
    QVERIFY(watermark->editRectOverlayTexture());
    // The texture size is in pixels, for example 300 by 40 for the typed text.
    const QSize texture = ZuTestGrab::textureSize(watermark->editRectOverlayTexture());
    QVERIFY(texture.width() > 0 && texture.height() > 0);
    const int textureWidth = texture.width();
    const int textureHeight = texture.height();
    // The spin boxes must be fitted to the text exactly, not merely be close to it.
    QCOMPARE(dialog.findChild<QSpinBox *>("watermark_width")->value(), textureWidth);
    QCOMPARE(dialog.findChild<QSpinBox *>("watermark_height")->value(), textureHeight);
    dialog.findChild<QPushButton *>("apply")->click();
    const QRectF fitted = media->videoEditingSettings().watermarkRect();
    // The rectangle holds ratios of the output frame, not pixels.
    QCOMPARE(fitted.width(), textureWidth / 1280.0);
    QCOMPARE(fitted.height(), textureHeight / 720.0);
    QTRY_VERIFY(watermark->isEditRectVisible());
    ZuTestGrab::saveImage(watermark->screen()->grabWindow(dialog.winId()).toImage(), "text_watermark");

    ZuModalAnswerer answerer;
    // A colour dialog gets red and is accepted. Any other modal widget is closed, so an unexpected
    // dialog cannot hang the test.
    answerer.answerWith([](QWidget *p_widget) {
        auto *colours = qobject_cast<QColorDialog *>(p_widget);
        if (colours) {
            colours->setCurrentColor(Qt::red);
            colours->accept();
        } else {
            p_widget->close();
        }
    });
    dialog.findChild<QPushButton *>("watermark_text_color")->click();
    // Waits until the queued answer has been given and the colour dialog is gone.
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    dialog.findChild<QPushButton *>("apply")->click();
    QCOMPARE(media->videoEditingSettings().watermarkColor(), QColor(Qt::red));
    // Changing the colour must not refit or move the rectangle.
    QCOMPARE(media->videoEditingSettings().watermarkRect(), fitted);
    QVERIFY(watermark->editRectOverlayTexture());
}

KELVARO_TEST_MAIN(TestVideoEditingWatermark)
#include "tst_videoeditingwatermark.moc"
