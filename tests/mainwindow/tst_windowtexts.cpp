// Every window of the program in English and in German, measured with the fonts of this
// system: no label, button, check box, radio button, combo box entry or header title is cut.

#include <functional>
#include <memory>

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFAsyncTaskQueue.h"
#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "conversion/ZuConversionProgressDialog.h"
#include "conversion/ZuDvdConversionModeChoiceDialog.h"
#include "mainwindow/ZuFailedMediaToAddDialog.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "mainwindow/ZuMediaPropertiesDialog.h"
#include "mainwindow/ZuSettingsDialog.h"
#include "media/ZuMedia.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "presets/ZuConversionPresetSaveDialog.h"
#include "presets/ZuConversionSettingPreset.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuConversionSettingsEditDialog.h"
#include "tests/support/ZuFakeFFmpeg.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestTextFit.h"
#include "tools/ZuVideoCutToolDialog.h"
#include "widgets/ZuAboutDialog.h"
#include "widgets/ZuListWidget.h"

using namespace ZuFFHelper;

namespace {

// Upper bound for waits on the task queue, in milliseconds: 60000 ms, one minute.
constexpr int kLongWait = 60000;
// Enough tasks for row numbers of three digits and a vertical scroll bar.
constexpr int kLongRunTasks = 300;

// A run of many tasks that wait; the first one runs until the queue stops it.
ZuFFAsyncTaskQueue *longRun()
{
    auto *queue = new ZuFFAsyncTaskQueue(1);
    for (int k = 0; k < kLongRunTasks; ++k) {
        ZuFFCommandLine line;
        line.add(QStringList{"sleep:60"});
        // The names are long and carry a counter from 0 to 299, which widens the name columns as
        // far as this run can. Each output path is "/output/" followed by the same name.
        const QString name = QString("a_long_recording_of_the_evening_concert_%1.mp3").arg(k);
        queue->addTask(new ZuFFAsyncTask(line, 1000000, name, "/output/" + name));
    }
    // The caller gets the queue; open() passes it straight to the progress dialog.
    return queue;
}

// One row per language, named by its code (init() switches to it).
void addLanguageRows()
{
    // Each tag is the language code itself, so init() takes the whole tag as the code.
    QTest::addColumn<QString>("language");
    for (const char *code : {"en", "de"}) {
        QTest::newRow(code) << QString(code);
    }
}

} // namespace

class TestWindowTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void textsFit_data();
    void textsFit();
    void chooserShowsWholeCategories_data();
    void chooserShowsWholeCategories();
    void progressWindowOfALongRun_data();
    void progressWindowOfALongRun();

private:
    // Builds the named window ready to show and returns null for an unknown name, which textsFit
    // rejects.
    std::unique_ptr<QWidget> open(const QString &p_window);

    // The working folder, filled with the English and German files before startUp runs inside it.
    QTemporaryDir m_work;
    // Holds the generated media and serves as the output folder.
    QTemporaryDir m_dir;
    // The working folder before the test, restored last in cleanupTestCase.
    QString m_startFolder;
    // The fake ffmpeg and the probed media live for the whole run. cleanupTestCase resets them,
    // media first, before the application shuts down.
    std::unique_ptr<ZuFakeFFmpeg> m_fake;
    std::unique_ptr<ZuMedia> m_media;
};

void TestWindowTexts::initTestCase()
{
    m_startFolder = QDir::currentPath();
    QVERIFY(ZuTestLanguages::fillWorkingFolder(m_work.path(), {"en", "de"}, true));
    QVERIFY(QDir::setCurrent(m_work.path()));
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->settings()->setOutputFolder(m_dir.path());
    m_fake = std::make_unique<ZuFakeFFmpeg>();
    QVERIFY(m_fake->isValid());
    // Two long-named two-second sine files encoded with libvorbis; the first is probed into
    // m_media for the properties and cut tool windows.
    for (const QString &name : {QString("casualties_of_war_in_the_long_version.ogg"),
                                QString("sieg_und_niederlage_der_langen_namen.ogg")}) {
        QVERIFY(ZuTestMedia::generate(m_dir.filePath(name),
                                      {"-f", "lavfi", "-i", "sine=d=2", "-c:a", "libvorbis"}));
    }
    QString error;
    m_media.reset(
        ZuMedia::createFromFile(m_dir.filePath("casualties_of_war_in_the_long_version.ogg"), &error, true));
    QVERIFY2(m_media, qPrintable(error));
}

// Every row's name ends with the language it runs in.
void TestWindowTexts::init()
{
    // The language is the last space-separated word of the tag: "main window with rows de" gives
    // "de", and a plain "en" gives "en".
    const QString language = QString(QTest::currentDataTag()).section(' ', -1);
    ZuApplication *app = ZuApplication::instance();
    app->setLanguage(language);
    // The switch must have taken effect, so no row measures its texts in another language
    // unnoticed.
    QCOMPARE(app->currentLanguageCode(), language);
}

void TestWindowTexts::cleanupTestCase()
{
    m_media.reset();
    m_fake.reset();
    ZuApplication::instance()->shutDown();
    QDir::setCurrent(m_startFolder);
}

std::unique_ptr<QWidget> TestWindowTexts::open(const QString &p_window)
{
    ZuApplication *app = ZuApplication::instance();
    const ZuConversionSettingPresetDatabase *database = app->presetDatabase();
    const ZuConversionSettingPreset *preset = nullptr;
    // The first preset is kept, then replaced by each default preset met, so the last default wins
    // and the first preset is used when none is default.
    for (const ZuConversionSettingPreset *candidate : database->presets()) {
        if (!preset || candidate->isDefault()) {
            preset = candidate;
        }
    }
    if (p_window == "main window" || p_window == "main window with rows") {
        auto window = std::make_unique<ZuMainWindow>();
        window->show();
        if (p_window == "main window with rows") {
            // The whole media folder is added and its first row selected, so the selected row's
            // texts are measured too.
            window->addMedia({{m_dir.path(), ZuMediaEntry::Folder}});
            const QVector<ZuMediaListItemWidget *> rows = window->rowWidgets();
            if (!rows.isEmpty()) {
                window->selectMediaListItemWidget(rows.first(), false, false, false);
            }
        }
        return window;
    }
    if (p_window == "preset chooser") {
        auto chooser = std::make_unique<ZuConversionPresetChooseDialog>(nullptr);
        auto *categories = chooser->findChild<ZuListWidget *>("categories");
        // The second category is selected before the window is shown.
        categories->setCurrentRow(1);
        return chooser;
    }
    if (p_window == "conversion settings") {
        // Without any preset the dialog gets an empty name and a null settings pointer.
        return std::make_unique<ZuConversionSettingsEditDialog>(
            nullptr, false, preset ? preset->name() : QString(), preset ? &preset->settings() : nullptr);
    }
    if (p_window == "preset save") {
        auto dialog = std::make_unique<ZuConversionPresetSaveDialog>(nullptr);
        dialog->setPresetName("My preset");
        return dialog;
    }
    if (p_window == "settings") {
        return std::make_unique<ZuSettingsDialog>(nullptr, app->settings());
    }
    if (p_window == "failed media") {
        auto dialog = std::make_unique<ZuFailedMediaToAddDialog>(nullptr);
        dialog->setFailedItems({{m_dir.filePath("broken.ogg"), "Invalid data found when processing input"}},
                               false);
        return dialog;
    }
    if (p_window == "media properties") {
        auto dialog = std::make_unique<ZuMediaPropertiesDialog>(nullptr);
        dialog->setMedia(m_media.get());
        return dialog;
    }
    if (p_window == "about") {
        return std::make_unique<ZuAboutDialog>(nullptr);
    }
    if (p_window == "progress") {
        return std::make_unique<ZuConversionProgressDialog>(nullptr, longRun());
    }
    if (p_window == "cut tool") {
        auto dialog = std::make_unique<ZuVideoCutToolDialog>(nullptr, m_media.get(), nullptr);
        dialog->show();
        // When the player is not ready after show, the video player's sMediaPlayed signal is
        // emitted directly instead of waiting for playback.
        if (!dialog->isPlayerReady()) {
            emit dialog->findChild<ZuFFVideoPlayerWidget *>("video_player")->sMediaPlayed();
        }
        return dialog;
    }
    if (p_window == "dvd conversion mode") {
        return std::make_unique<ZuDvdConversionModeChoiceDialog>(nullptr);
    }
    // Unknown window names end here with null.
    return nullptr;
}

void TestWindowTexts::textsFit_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"main window", "main window with rows", "preset chooser",
                               "conversion settings", "preset save", "settings", "failed media",
                               "media properties", "about", "progress", "cut tool", "dvd conversion mode"}) {
        for (const char *language : {"en", "de"}) {
            // Tags read "window language", such as "preset save de", giving 24 rows for 12 windows
            // in 2 languages.
            QTest::newRow(qPrintable(QString("%1 %2").arg(window, language))) << QString(window);
        }
    }
}

void TestWindowTexts::textsFit()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> widget = open(window);
    QVERIFY(widget);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    QCoreApplication::processEvents();
    // The texts are measured before the grab, and the image is saved even when some are cut. The
    // image is named after the tag with spaces as underscores, and a failure lists every cut text,
    // one per line.
    const QStringList cut = ZuTestTextFit::cutTexts(widget.get());
    ZuTestGrab::save(widget.get(), QString(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
}

void TestWindowTexts::chooserShowsWholeCategories_data()
{
    addLanguageRows();
}

void TestWindowTexts::chooserShowsWholeCategories()
{
    ZuConversionPresetChooseDialog chooser(nullptr);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    auto *categories = chooser.findChild<ZuListWidget *>("categories");
    auto *presets = chooser.findChild<ZuListWidget *>("presets");
    QStringList cut;
    // Each category is selected in turn and the preset rows it shows are measured; the category
    // list itself is measured last.
    for (int row = 0; row < categories->count(); ++row) {
        categories->setCurrentRow(row);
        cut << ZuTestTextFit::cutChooserRows(presets);
    }
    cut << ZuTestTextFit::cutChooserRows(categories);
    ZuTestGrab::save(&chooser, QString("chooser_%1").arg(QTest::currentDataTag()));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
}

void TestWindowTexts::progressWindowOfALongRun_data()
{
    addLanguageRows();
}

void TestWindowTexts::progressWindowOfALongRun()
{
    // 300 waiting tasks, enough for a vertical scroll bar and three-digit row numbers.
    ZuFFAsyncTaskQueue *queue = longRun();
    ZuConversionProgressDialog dialog(nullptr, queue);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Waits up to a minute for the first task to run, so the table shows a running row.
    QTRY_COMPARE_WITH_TIMEOUT(queue->taskAt(0)->state(), Running, kLongWait);
    // The widest times a task of a day shows.
    auto *label = dialog.findChild<QLabel *>("current_time_info");
    // 86399000 ms is 23 h 59 min 59 s, the last second of a day, passed as all three times.
    label->setText(ZuConversionProgressDialog::timeLineText(86399000, 86399000, 86399000));
    QCoreApplication::processEvents();
    auto *tasks = dialog.findChild<QTableWidget *>("tasks");
    // A vertical scroll bar is required. A horizontal one, columns wider than the viewport, or a
    // time line wider than its label are collected as problems and reported together after the
    // grab.
    QVERIFY(tasks->verticalScrollBar()->isVisible());
    QStringList problems;
    if (tasks->horizontalScrollBar()->isVisible()) {
        problems << "a horizontal scroll bar";
    }
    if (tasks->horizontalHeader()->length() > tasks->viewport()->width()) {
        problems << QString("the columns need %1 of %2 pixels")
                        .arg(tasks->horizontalHeader()->length())
                        .arg(tasks->viewport()->width());
    }
    const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
    if (textWidth > label->contentsRect().width()) {
        problems << QString("the time line \"%1\" needs %2 of %3 pixels")
                        .arg(label->text())
                        .arg(textWidth)
                        .arg(label->contentsRect().width());
    }
    ZuTestGrab::save(&dialog, QString("long_run_%1").arg(QTest::currentDataTag()));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    // The queue is stopped and the test waits for sAllTasksFinished, so the run has ended before
    // the dialog goes out of scope.
    bool ended = false;
    connect(queue, &ZuFFAsyncTaskQueue::sAllTasksFinished, this, [&] { ended = true; });
    queue->stop();
    QTRY_VERIFY_WITH_TIMEOUT(ended, kLongWait);
}

KELVARO_TEST_MAIN(TestWindowTexts)
#include "tst_windowtexts.moc"
