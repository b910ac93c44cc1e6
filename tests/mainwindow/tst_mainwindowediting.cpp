/*
 * Checks which page the video editing dialog opens on when reached from the main window's editing
 * buttons, and when those buttons do nothing. initTestCase installs a format catalog from
 * ZuTestCatalog and makes a 1-second video and a half-second tone. probe loads one of them under
 * an output name, and row finds the row for a media or group name. answerEditing is registered
 * before each button press: the dialog reports its page into the caller's int and is closed, so
 * the button's call returns. The window remembers the last page opened, and the tests read it back
 * through lastEditingPage.
 */
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoEditingDialog.h"

// The main window's road into the video editing dialog, whose buttons the product hides.
class TestMainWindowEditing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensOnTheChosenPage_data();
    void opensOnTheChosenPage();
    void remembersTheLastPage();
    void needsOneSelectedMedia_data();
    void needsOneSelectedMedia();

private:
    ZuMedia *probe(const QString &p_file, const QString &p_name);
    ZuMediaListItemWidget *row(ZuMainWindow &p_window, const QString &p_name);
    // Answers the next dialog: notes its page, optionally switches the page, then closes it.
    void answerEditing(ZuModalAnswerer &p_answerer, int *p_openedPage, const char *p_pageButton = nullptr);

    QTemporaryDir m_dir;
};

void TestMainWindowEditing::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    app->settings()->setOutputFolder(m_dir.filePath("out"));
    QVERIFY(QDir().mkpath(m_dir.filePath("out")));
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("video.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=d=1:s=160x120:r=25", "-f", "lavfi", "-i",
                                   "sine=d=1", "-c:v", "mpeg4"}));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("tone.wav"), 0.5));
}

void TestMainWindowEditing::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

// Loads the file through ZuTestCatalog and sets the output name used to find its row. If the probe
// fails it returns null, which the insert call then receives.
ZuMedia *TestMainWindowEditing::probe(const QString &p_file, const QString &p_name)
{
    ZuMedia *media = ZuTestCatalog::probeWithVideoTarget(m_dir.filePath(p_file));
    if (media) {
        media->setOutputName(p_name);
    }
    return media;
}

// Matches a media row by output name or a group row by group name and returns the first hit, or
// null when no row has that name.
ZuMediaListItemWidget *TestMainWindowEditing::row(ZuMainWindow &p_window, const QString &p_name)
{
    for (ZuMediaListItemWidget *widget : p_window.rowWidgets()) {
        if ((widget->media() && widget->media()->outputName() == p_name) ||
            (widget->mediaGroup() && widget->mediaGroup()->name() == p_name)) {
            return widget;
        }
    }
    return nullptr;
}

void TestMainWindowEditing::answerEditing(ZuModalAnswerer &p_answerer, int *p_openedPage,
                                          const char *p_pageButton)
{
    // The lambda keeps p_openedPage as a pointer, so the int it points to has to outlive the
    // dialog. Every caller passes a local of the test that presses the button.
    p_answerer.answerWith([p_openedPage, p_pageButton](QWidget *p_widget) {
        auto *dialog = qobject_cast<ZuVideoEditingDialog *>(p_widget);
        // Any other modal is closed unanswered so that it cannot block the test.
        if (!dialog) {
            p_widget->close();
            return;
        }
        *p_openedPage = dialog->currentToolPage();
        if (p_pageButton) {
            dialog->findChild<QPushButton *>(p_pageButton)->click();
        }
        dialog->findChild<QPushButton *>("close")->click();
    });
}

void TestMainWindowEditing::opensOnTheChosenPage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    const char *const buttons[] = {"tool_edit",        "tool_edit_crop",    "tool_edit_rotate_mirror",
                                   "tool_edit_effect", "tool_edit_enhance", "tool_edit_watermark",
                                   "tool_edit_3d"};
    for (int i = 0; i < 7; ++i) {
        // On a fresh window tool_edit maps to page 1, the same as crop. The other buttons map to
        // their index, so tool_edit_effect at index 3 expects page 3.
        QTest::addRow("video, %s", buttons[i]) << "video.mkv" << buttons[i] << (i == 0 ? 1 : i);
    }
    // Without video only the effects page can be shown, whatever was asked.
    QTest::newRow("audio, tool_edit") << "tone.wav"
                                      << "tool_edit" << 3;
    QTest::newRow("audio, tool_edit_crop") << "tone.wav"
                                           << "tool_edit_crop" << 3;
}

void TestMainWindowEditing::opensOnTheChosenPage()
{
    QFETCH(QString, file);
    QFETCH(QString, button);
    QFETCH(int, page);
    ZuMainWindow window;
    QVERIFY(window.insertMediaListItem(probe(file, "A"), nullptr, false));
    window.selectMediaListItemWidget(row(window, "A"), false, false, false);
    ZuModalAnswerer answerer;
    int opened = -1;
    answerEditing(answerer, &opened);
    // Calls the slot named after the button, such as on_tool_edit_crop_clicked. invokeMethod
    // returns false when no such slot exists.
    QVERIFY(QMetaObject::invokeMethod(&window, qPrintable("on_" + button + "_clicked")));
    QCOMPARE(answerer.seen().size(), 1);
    // The page the dialog opened on also becomes the window's remembered page.
    QCOMPARE(opened, page);
    QCOMPARE(window.lastEditingPage(), page);
}

void TestMainWindowEditing::remembersTheLastPage()
{
    ZuMainWindow window;
    QVERIFY(window.insertMediaListItem(probe("video.mkv", "A"), nullptr, false));
    window.selectMediaListItemWidget(row(window, "A"), false, false, false);
    ZuModalAnswerer answerer;
    int opened = -1;
    answerEditing(answerer, &opened, "tool_edit_watermark");
    // The dialog opens on page 1 from crop. The answer then switches to the watermark page before
    // closing, so the window remembers page 5.
    window.on_tool_edit_crop_clicked();
    QCOMPARE(opened, 1);
    QCOMPARE(window.lastEditingPage(), 5);

    answerEditing(answerer, &opened);
    // With a page remembered, the plain edit button opens that page instead of page 1.
    window.on_tool_edit_clicked();
    QCOMPARE(opened, 5);
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestMainWindowEditing::needsOneSelectedMedia_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::newRow("no row") << QStringList();
    QTest::newRow("two rows") << QStringList{"A", "B"};
    QTest::newRow("a group") << QStringList{"G"};
}

void TestMainWindowEditing::needsOneSelectedMedia()
{
    QFETCH(QStringList, selected);
    ZuMainWindow window;
    QVERIFY(window.insertMediaListItem(probe("video.mkv", "A"), nullptr, false));
    QVERIFY(window.insertMediaListItem(probe("video.mkv", "B"), nullptr, false));
    // C sits inside group G, so selecting "G" selects the group row and not a media row.
    auto *group = new ZuMediaGroup("G", MediaGroupCut, true);
    group->childList().insertItem(probe("video.mkv", "C"), -1);
    QVERIFY(window.insertMediaListItem(group, nullptr, false));
    window.refreshAfterMediaListChange();
    for (int i = 0; i < selected.size(); ++i) {
        // Passing i > 0 keeps earlier rows selected, so the "two rows" case ends with both
        // selected, as the next check confirms.
        window.selectMediaListItemWidget(row(window, selected[i]), i > 0, false, false);
    }
    QCOMPARE(window.selectedWidgets().size(), selected.size());
    ZuModalAnswerer answerer;
    // Neither the plain edit button nor the effects button may open the dialog without exactly one
    // selected media. The remembered page stays at its initial 0.
    window.on_tool_edit_clicked();
    window.on_tool_edit_effect_clicked();
    QVERIFY(answerer.seen().isEmpty());
    QCOMPARE(window.lastEditingPage(), 0);
}

KELVARO_TEST_MAIN(TestMainWindowEditing)
#include "tst_mainwindowediting.moc"
