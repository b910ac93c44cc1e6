/*
 * Opens the video editing dialog on each of six tool pages while German is the active language,
 * and checks that no visible one-line label, text button or either of the two apply buttons is
 * narrower than its size hint. initTestCase fills a temporary working folder with the English and
 * German languages, makes it current, starts the application, installs the test format catalogue,
 * switches to German and generates a one-second 320x240 test video with a sine track.
 * cleanupTestCase shuts the application down and returns to the starting folder. Each data row
 * names a page and a German text that must be among the measured texts, so a pass also proves the
 * translation was loaded.
 */
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuApplication.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaList.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoEditingDialog.h"

// The editing dialog's pages and buttons in German, whose texts are longer than the
// English ones the form's fixed widths were made for.
class TestVideoEditingTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void germanTextsFit_data();
    void germanTextsFit();

private:
    // m_dir holds the generated video; m_work is the working folder that stays current for the
    // whole run.
    QTemporaryDir m_dir;
    QTemporaryDir m_work;
    QString m_startFolder;
};

void TestVideoEditingTexts::initTestCase()
{
    // Saved before the working folder is made current, so cleanupTestCase can go back to it.
    m_startFolder = QDir::currentPath();
    QVERIFY(ZuTestLanguages::fillWorkingFolder(m_work.path(), {"en", "de"}, false));
    QVERIFY(QDir::setCurrent(m_work.path()));
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    app->setLanguage("de");
    // Without this check, a failed switch would let every width test pass on the shorter English
    // texts.
    QCOMPARE(app->currentLanguageCode(), QString("de"));
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("video.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=1:s=320x240:r=25", "-f", "lavfi", "-i",
                                   "sine=d=1", "-c:v", "mpeg4"}));
}

void TestVideoEditingTexts::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
    QDir::setCurrent(m_startFolder);
}

void TestVideoEditingTexts::germanTextsFit_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("pageText");
    // The page numbers 1 to 6 go straight to the dialog's constructor as its starting page and are
    // compared with currentToolPage.
    QTest::newRow("crop") << 1 << "Beibehalten:";
    QTest::newRow("rotate") << 2 << "90° gegen den Uhrzeigersinn drehen";
    QTest::newRow("effects") << 3 << "Deinterlacing:";
    QTest::newRow("enhance") << 4 << "Stabilisieren / Verwackeln verringern";
    QTest::newRow("watermark") << 5 << "Oberer Rand:";
    QTest::newRow("stereo") << 6 << "Nebeneinander (volle Auflösung)";
}

void TestVideoEditingTexts::germanTextsFit()
{
    QFETCH(int, page);
    QFETCH(QString, pageText);
    QString error;
    ZuMediaList list(nullptr);
    ZuMedia *media = ZuMedia::createFromFile(m_dir.filePath("video.mkv"), &error, true);
    QVERIFY2(media, qPrintable(error));
    const ZuConversionSettings target = ZuTestCatalog::videoTarget();
    media->setConvertPreset("video", &target);
    list.insertItem(media, -1);
    ZuVideoEditingDialog dialog(nullptr, media, page, &list);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A dialog that fell back to another page would measure the wrong widgets, so this check comes
    // before any measuring.
    QCOMPARE(dialog.currentToolPage(), page);

    QStringList texts;
    QStringList cut;
    // Records every measured text and, for a widget narrower than its size hint, a line such as:
    // name "Beibehalten:" 80 < 112.
    auto check = [&](QWidget *p_widget, const QString &p_text) {
        texts << p_text;
        if (p_widget->width() < p_widget->sizeHint().width()) {
            cut << QString("%1 \"%2\" %3 < %4")
                       .arg(p_widget->objectName(), p_text)
                       .arg(p_widget->width())
                       .arg(p_widget->sizeHint().width());
        }
    };
    // Only the widgets under category_settings are scanned, and hidden ones are skipped, so only
    // what the current page shows is measured.
    for (QWidget *widget : dialog.findChild<QWidget *>("category_settings")->findChildren<QWidget *>()) {
        if (!widget->isVisible()) {
            continue;
        }
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // Word-wrapped labels can grow taller instead of wider, and empty texts have nothing
            // to cut. Texts with '<' are left out.
            if (!label->wordWrap() && !label->text().isEmpty() && !label->text().contains('<')) {
                check(label, label->text());
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (!button->text().isEmpty()) {
                check(button, button->text());
            }
        }
    }
    // The two buttons outside the page area are measured on every row.
    for (const char *name : {"apply_to_all", "apply"}) {
        auto *button = dialog.findChild<QPushButton *>(name);
        check(button, button->text());
    }
    // The German catalogue is in use: a page's long text is among those measured.
    QVERIFY2(texts.contains(pageText), qPrintable(texts.join(" | ")));
    // On failure the message lists every cut widget with its width and size hint.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
    // Saves a grab named after the page, page1 to page6.
    ZuTestGrab::save(&dialog, QString("page%1").arg(page));
}

KELVARO_TEST_MAIN(TestVideoEditingTexts)
#include "tst_videoeditingtexts.moc"
