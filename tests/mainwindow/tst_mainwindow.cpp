/*
 * Drives the main window's media list through its public slots and helpers. It covers filling the
 * list from a compact layout string, selection with Ctrl, Shift and right clicks, moves, insertion
 * and removal, and unique output names. It also covers adding folders and drops with their failure
 * dialog, row controls built only when rows come into view, thumbnail generation, DVD titles and
 * starting a conversion. After each step, invariantBroken checks that the row widgets follow the
 * item tree and that the selection flags agree. answerAddingRoad collects what the failure dialog
 * lists. Media come from one generated tone.wav in a per-run temporary folder, probed under the
 * output names the layouts give.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuAppSettings.h"
#include "mainwindow/ZuFailedMediaToAddDialog.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuDVDInfo.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuFakeFFmpeg.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "widgets/ZuAutoTextShorteningLabel.h"

namespace {

ZuMediaListItemWidget *rowOf(ZuMediaListItem *p_item)
{
    // Every row widget is a ZuMediaListItemWidget, so the cast reads back the row that shows an
    // item.
    return static_cast<ZuMediaListItemWidget *>(p_item->widget());
}

// The items of the tree, depth first.
QVector<ZuMediaListItem *> treeOrder(const ZuMediaList &p_list)
{
    // Each top-level item is followed by what collectChildItems adds for it; invariantBroken
    // compares this order with rowWidgets index by index.
    QVector<ZuMediaListItem *> items;
    for (int i = 0; i < p_list.count(); ++i) {
        items << p_list.itemAt(i);
        p_list.itemAt(i)->collectChildItems(true, items);
    }
    return items;
}

// What must hold after every step: the layout follows the tree, rows and items point at
// each other, the selected rows and only they are flagged, the anchor is null or a row.
QString invariantBroken(const ZuMainWindow &p_window)
{
    // Returns an empty string when everything holds, else the first breach found, which
    // CHECK_INVARIANT prints.
    const QVector<ZuMediaListItemWidget *> rows = p_window.rowWidgets();
    const QVector<ZuMediaListItem *> items = treeOrder(p_window.mediaList());
    // Example: three rows for four items means a row was not made or not removed. This is checked
    // first so the index loop below stays in range for both vectors.
    if (rows.size() != items.size()) {
        return QString("%1 rows for %2 items").arg(rows.size()).arg(items.size());
    }
    for (int i = 0; i < rows.size(); ++i) {
        // Both directions are compared, so a row showing the right item while that item points at
        // another widget is caught too.
        if (rows[i]->mediaListItem() != items[i] || items[i]->widget() != rows[i]) {
            return QString("row %1 does not show the item in tree order").arg(i);
        }
        if (items[i]->isSelected() != p_window.selectedWidgets().contains(rows[i])) {
            return QString("row %1: selected flag and selection differ").arg(i);
        }
    }
    // A null anchor is allowed; a non-null one must still be one of the rows.
    if (p_window.shiftAnchor() && !rows.contains(p_window.shiftAnchor())) {
        return "the anchor is not a row";
    }
    return QString();
}

// A macro rather than a function because QVERIFY2 returns from the function it appears in, which
// must be the test slot. The do-while(false) lets it stand as one statement before a semicolon.
#define CHECK_INVARIANT(window)                                                                              \
    do {                                                                                                     \
        const QString broken = invariantBroken(window);                                                      \
        QVERIFY2(broken.isEmpty(), qPrintable(broken));                                                      \
    } while (false)

QString namesOf(const QVector<ZuMediaListItemWidget *> &p_rows)
{
    QStringList names;
    for (ZuMediaListItemWidget *row : p_rows) {
        // Media rows give their output name and group rows their group name, joined by single
        // spaces to match expected texts such as "A G c d E".
        names << (row->media() ? row->media()->outputName() : row->mediaGroup()->name());
    }
    return names.join(' ');
}

ZuConversionSettings mp3Target()
{
    // An audio-only MP3 target: video and subtitles disabled, one channel.
    ZuConversionSettings settings;
    settings.DstFormatName = "mp3";
    settings.DstVideoMode = ZuConversionSettings::Disabled;
    settings.DstSubtitleMode = ZuConversionSettings::Disabled;
    settings.DstAudioCodecName = "mp3";
    settings.DstAudioChannels = 1;
    settings.DstAudioSampleRate = 44100;
    settings.DstAudioBitrate = 128;
    return settings;
}

// The adding road's progress dialog is modal too; the road closes it itself.
void leaveOpen(QWidget *) {}

// Writes a file under a name given as bytes, which need not be valid in any encoding.
bool writeUnderRawName(const QByteArray &p_path, const QByteArray &p_content)
{
    // O_EXCL makes the call fail on an existing name instead of overwriting it.
    const int descriptor = ::open(p_path.constData(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    // True only when the file was created and a single write stored every byte; a short write
    // counts as a failure.
    const bool written = descriptor >= 0 && ::write(descriptor, p_content.constData(), p_content.size()) ==
                                                ssize_t(p_content.size());
    // Closed whenever it was opened, whether the write succeeded or not.
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return written;
}

// Removes a temporary folder holding names Qt cannot decode, which QTemporaryDir leaves;
// made after the folder, so that it goes first.
struct RawTreeRemover
{
    // Given to rm after "--", so a path beginning with a dash is not taken as an option.
    QString path;
    // Runs at scope end. Declared after the QTemporaryDir, the remover is destroyed first, so the
    // folder is already gone when QTemporaryDir cleans up.
    ~RawTreeRemover() { QProcess::execute("rm", {"-rf", "--", path}); }
};

// Answers the modal windows of an adding road in whichever order they come (a fast road
// may end before the answerer sees its progress dialog): the failed-media dialog is read
// into p_failures ("location" p_separator "reason") and closed, anything else left alone.
// With p_grabName, a picture of the failed-media dialog is saved under that name.
void answerAddingRoad(ZuModalAnswerer &p_answerer, QStringList &p_failures, const QString &p_separator,
                      const QString &p_grabName = QString())
{
    // The same answer is queued twice, once for each modal the road may open. The lambda copies
    // p_separator and p_grabName but holds p_failures by reference, so the caller's list must
    // outlive the road.
    for (int i = 0; i < 2; ++i) {
        p_answerer.answerWith([&p_failures, p_separator, p_grabName](QWidget *p_dialog) {
            if (!qobject_cast<ZuFailedMediaToAddDialog *>(p_dialog)) {
                return;
            }
            if (!p_grabName.isEmpty()) {
                ZuTestGrab::save(p_dialog, p_grabName);
            }
            // Each table row becomes its location cell, the separator and its reason cell.
            for (QTableWidget *table : p_dialog->findChildren<QTableWidget *>()) {
                for (int row = 0; row < table->rowCount(); ++row) {
                    p_failures << table->item(row, 0)->text() + p_separator + table->item(row, 1)->text();
                }
            }
            // Rejecting closes the failure dialog so the adding road can finish.
            static_cast<QDialog *>(p_dialog)->reject();
        });
    }
}

// Remembers which of the widgets it watches moved.
class MoveWatcher : public QObject
{
public:
    QSet<QObject *> moved;

protected:
    // Records only Move events, per watched widget.
    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        // Returning false below lets every event reach the widget as usual.
        if (p_event->type() == QEvent::Move) {
            moved.insert(p_watched);
        }
        return false;
    }
};

// Lays the list out as it would be before its next paint.
void settleLayouts()
{
    // Handling layout requests can post new ones for other widgets, so three rounds of sending
    // posted LayoutRequest events and processing events let nested layouts settle.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// What lies right of the list's viewport, where nothing reaches it: rows, their names and
// their buttons. Empty when everything is in reach.
QString outsideTheViewport(const QScrollArea *p_list, const QVector<ZuMediaListItemWidget *> &p_rows)
{
    const QWidget *viewport = p_list->viewport();
    QStringList outside;
    // A container wider than the viewport means something in it reaches past the right edge.
    if (p_list->widget()->width() > viewport->width()) {
        outside
            << QString("the rows' container: %1 > %2").arg(p_list->widget()->width()).arg(viewport->width());
    }
    for (const ZuMediaListItemWidget *row : p_rows) {
        // Rows hidden inside collapsed groups cannot be seen and are skipped.
        if (row->isHidden()) {
            continue;
        }
        const QString name = row->media() ? row->media()->baseName() : row->mediaGroup()->name();
        QList<const QWidget *> parts{row};
        // Named controls are checked only on rows that have made them; rows still waiting are
        // checked as a whole.
        if (row->hasControls()) {
            for (const char *control : {"convert_dst_name", "convert_dst_name_edit", "convert_preset",
                                        "remove", "up", "down", "audio_tracks", "audio_tracks_add"}) {
                parts << row->findChild<QWidget *>(control);
            }
        }
        for (const QWidget *part : parts) {
            // The part's top-right corner in viewport coordinates. Example: a remove button ending
            // at 812 in an 800-pixel viewport yields "<name> remove ends at 812 > 800".
            const int right = part->mapTo(viewport, QPoint(part->width(), 0)).x();
            // isVisibleTo the row's parent counts only parts shown within the row; hidden controls
            // cannot stick out.
            if (part->isVisibleTo(row->parentWidget()) && right > viewport->width()) {
                outside << QString("%1 %2 ends at %3 > %4")
                               .arg(name, part->objectName())
                               .arg(right)
                               .arg(viewport->width());
            }
        }
    }
    return outside.join("\n");
}

int seenCount(const ZuModalAnswerer &p_answerer, const QString &p_className)
{
    int count = 0;
    for (const ZuModalAnswerer::Seen &seen : p_answerer.seen()) {
        // Adds one per modal of the given class, so a progress dialog and one failure dialog give
        // 1 for ZuFailedMediaToAddDialog.
        count += seen.className == p_className;
    }
    return count;
}

} // namespace

// QTest runs each private slot in declaration order, with _data slots feeding the slot of the same
// name. All slots share m_dir and the application set up in initTestCase.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startState();
    void selection_data();
    void selection();
    void backgroundClickDeselects();
    void collapseDeselectsChildren();
    void moves_data();
    void moves();
    void insertionAfterAnItemInsideAGroup();
    void removal();
    void removeButtonClick();
    void uniqueNames();
    void progressLabel_data();
    void progressLabel();
    void addingATree();
    void undecodableNamesAreListed();
    void failureDialogAfterTheProgressCloses();
    void drops();
    void cancelAfterTheThird();
    void rowsMakeTheirControlsInView();
    void longTrackTitleLeavesEveryRowInView();
    void secondAddWhileAddingIsRefused_data();
    void secondAddWhileAddingIsRefused();
    void endingTheRoadLeavesNoWorker_data();
    void endingTheRoadLeavesNoWorker();
    void oneThumbnailAtATime();
    void dvdTitles();
    void unreadableDvd();
    void conversionStart();

private:
    ZuMedia *probe(const QString &p_name, const QString &p_outputName = QString());
    // Rows named A, B, ...: p_layout "A B [G c d] E" puts c and d into the cut group G.
    void fill(ZuMainWindow &p_window, const QString &p_layout);
    ZuMediaListItemWidget *named(ZuMainWindow &p_window, const QString &p_name);
    QString path(const QString &p_name) const { return m_dir.filePath(p_name); }

    // One temporary folder for the whole run, holding tone.wav, the generated videos, the DVD and
    // the output folder "out".
    QTemporaryDir m_dir;
};

void TestMainWindow::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    // startUp must succeed first; then the output folder is pointed into m_dir and created, and
    // tone.wav is generated once for every test that probes it.
    QVERIFY(app->startUp());
    app->settings()->setOutputFolder(path("out"));
    QVERIFY(QDir().mkpath(path("out")));
    QVERIFY(ZuTestMedia::sine(path("tone.wav"), 0.5));
}

void TestMainWindow::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

ZuMedia *TestMainWindow::probe(const QString &p_name, const QString &p_outputName)
{
    QString error;
    // On failure the error text is printed and null returned; otherwise p_outputName, when given,
    // becomes the name that rows and namesOf show.
    ZuMedia *media = ZuMedia::createFromFile(path(p_name), &error, true);
    if (!media) {
        qWarning() << p_name << error;
    } else if (!p_outputName.isEmpty()) {
        media->setOutputName(p_outputName);
    }
    return media;
}

void TestMainWindow::fill(ZuMainWindow &p_window, const QString &p_layout)
{
    // The group being filled, or null at the top level.
    ZuMediaGroup *group = nullptr;
    for (QString token : p_layout.split(' ', Qt::SkipEmptyParts)) {
        // "[G" opens cut group G; the following items go into its child list until a token ends
        // with ']'.
        if (token.startsWith('[')) {
            group = new ZuMediaGroup(token.mid(1), MediaGroupCut, true);
            continue;
        }
        // Example "A B [G c d] E": A and B go to the top; G opens and c joins it; "d]" joins G as
        // d and then inserts G at the top; E goes to the top.
        const bool closes = token.endsWith(']');
        token.remove(']');
        ZuMedia *media = probe("tone.wav", token);
        if (group) {
            group->childList().insertItem(media, -1);
        } else {
            QVERIFY(p_window.insertMediaListItem(media, nullptr, false));
        }
        if (closes) {
            // The group is inserted only once all its children are in it.
            QVERIFY(p_window.insertMediaListItem(group, nullptr, false));
            group = nullptr;
        }
    }
    // One refresh after all the inserts brings the rows up to date.
    p_window.refreshAfterMediaListChange();
}

ZuMediaListItemWidget *TestMainWindow::named(ZuMainWindow &p_window, const QString &p_name)
{
    // Linear search by output name for media and by name for groups; the first match wins, so
    // layouts use distinct names.
    for (ZuMediaListItemWidget *row : p_window.rowWidgets()) {
        if ((row->media() && row->media()->outputName() == p_name) ||
            (row->mediaGroup() && row->mediaGroup()->name() == p_name)) {
            return row;
        }
    }
    qWarning() << "no row" << p_name;
    return nullptr;
}

void TestMainWindow::startState()
{
    // The window before any media: the first-steps panel shows, the list and the DVD and edit
    // tools are hidden, and actions that need a selection are disabled.
    ZuMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QString("Kelvaro"));
    for (const char *shown : {"add_media_file", "add_media_folder", "settings", "tool_cut", "main_menu"}) {
        QVERIFY2(window.findChild<QWidget *>(shown)->isVisible(), shown);
    }
    for (const char *hidden :
         {"add_media_dvd", "add_media_dvd_folder", "add_media_dvd_ifo", "tool_edit", "tool_edit_crop",
          "tool_edit_rotate_mirror", "tool_edit_effect", "tool_edit_enhance", "tool_edit_watermark",
          "tool_edit_3d", "first_steps_text", "medialist"}) {
        QVERIFY2(!window.findChild<QWidget *>(hidden)->isVisible(), hidden);
    }
    QVERIFY(!window.findChild<QWidget *>("tool_cut")->isEnabled());
    QVERIFY(!window.findChild<QWidget *>("convert_settings_apply_to_selected")->isEnabled());
    QVERIFY(!window.findChild<QWidget *>("convert_settings_apply_to_all")->isEnabled());
    QVERIFY(window.findChild<QWidget *>("first_steps_text_audio_only")->isVisible());
    QVERIFY(window.findChild<QWidget *>("first_steps")->isVisible());
    auto *folder = window.findChild<QLineEdit *>("output_folder");
    QVERIFY(folder->isReadOnly());
    QCOMPARE(folder->text(), path("out"));
    QCOMPARE(folder->toolTip(), path("out"));
    QVERIFY(!window.findChild<QCheckBox *>("convert_merge")->isChecked());
    QVERIFY(window.acceptDrops());
    QCOMPARE(window.size(), QSize(1024, 650));
    ZuTestGrab::save(&window, "start");

    // Adding rows swaps the first-steps panel for the list, and selecting a row enables tool_cut.
    fill(window, "A B [G c d] E");
    QVERIFY(window.findChild<QWidget *>("medialist")->isVisible());
    QVERIFY(!window.findChild<QWidget *>("first_steps")->isVisible());
    window.selectMediaListItemWidget(named(window, "B"), false, false, false);
    QVERIFY(window.findChild<QWidget *>("tool_cut")->isEnabled());
    ZuTestGrab::save(&window, "rows");
}

void TestMainWindow::selection_data()
{
    // steps lists the clicks; selected gives the names in selection order after them; anchor gives
    // the shift anchor's output name, or empty.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("anchor");

    // A step: "[ctrl] [shift] [right] Row"; the selection in selection order afterwards.
    QTest::newRow("click") << QStringList{"A"} << "A"
                           << "A";
    QTest::newRow("shift range") << QStringList{"A", "shift D"} << "A B C D"
                                 << "A";
    QTest::newRow("shift range, ctrl off") << QStringList{"A", "shift D", "ctrl C"} << "A B D"
                                           << "A";
    // Trace: A selects A and sets the anchor. shift D selects A to D. ctrl C drops C. shift B
    // selects from anchor A to B only, replacing the rest, leaving A B with anchor A.
    QTest::newRow("the A-D case") << QStringList{"A", "shift D", "ctrl C", "shift B"} << "A B"
                                  << "A";
    QTest::newRow("shift upwards") << QStringList{"D", "shift B"} << "B C D"
                                   << "D";
    // Ctrl together with Shift leaves both the selection and the anchor as they were.
    QTest::newRow("ctrl and shift change nothing") << QStringList{"B", "ctrl shift D"} << "B"
                                                   << "B";
    QTest::newRow("ctrl into nothing selects") << QStringList{"ctrl C"} << "C"
                                               << "C";
    QTest::newRow("ctrl adds") << QStringList{"A", "ctrl C"} << "A C"
                               << "A";
    // Ctrl-clicking the only selected row deselects it, leaving nothing selected and no anchor.
    QTest::newRow("ctrl off the last clears the anchor") << QStringList{"A", "ctrl A"} << ""
                                                         << "";
    QTest::newRow("shift without anchor") << QStringList{"shift C"} << "C"
                                          << "C";
    // A right click on a selected row keeps the selection. Outside the selection it selects only
    // that row and moves the anchor there, ignoring Ctrl.
    QTest::newRow("right click in the selection") << QStringList{"A", "shift C", "right B"} << "A B C"
                                                  << "A";
    QTest::newRow("right click outside") << QStringList{"A", "shift C", "right D"} << "D"
                                         << "D";
    QTest::newRow("right click ignores ctrl") << QStringList{"A", "ctrl right D"} << "D"
                                              << "D";
    // Select all puts the anchor on the first row, whichever row was clicked before.
    QTest::newRow("select all") << QStringList{"C", "all"} << "A B C D"
                                << "A";
    QTest::newRow("deselect all") << QStringList{"C", "none"} << ""
                                  << "";
}

void TestMainWindow::selection()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, selected);
    QFETCH(QString, anchor);

    ZuMainWindow window;
    fill(window, "A B C D");
    for (const QString &step : steps) {
        // The row name is the last word, and each modifier word turns on its flag, so "ctrl right
        // D" is a right click with Ctrl on D.
        const QStringList words = step.split(' ');
        if (step == "all") {
            window.selectAll();
        } else if (step == "none") {
            window.deselectAll();
        } else {
            window.selectMediaListItemWidget(named(window, words.last()), words.contains("ctrl"),
                                             words.contains("shift"), words.contains("right"));
        }
        // Checked after every step, so a breach that a later step would hide is still caught.
        CHECK_INVARIANT(window);
    }
    QCOMPARE(namesOf(window.selectedWidgets()), selected);
    // The anchor's output name, or an empty string when there is none, matching the anchor column.
    QCOMPARE(window.shiftAnchor() ? window.shiftAnchor()->media()->outputName() : QString(), anchor);
}

void TestMainWindow::backgroundClickDeselects()
{
    ZuMainWindow window;
    window.show();
    fill(window, "A B");
    window.selectMediaListItemWidget(named(window, "A"), false, false, false);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A real click on the empty area below the rows, where the user sees the list's
    // background: it lands on the widget under the pointer.
    auto *list = window.findChild<QScrollArea *>("medialist");
    // 20 pixels in and 10 above the viewport's bottom edge, below the two rows.
    const QPoint below(20, list->viewport()->height() - 10);
    // childAt gives the deepest widget under the point, possibly the rows' container; when there
    // is none, the viewport itself takes the click.
    QWidget *target = list->viewport()->childAt(below);
    target = target ? target : list->viewport();
    QVERIFY2(!qobject_cast<ZuMediaListItemWidget *>(target), "the point is below the rows");
    // Mapped into the target's own coordinates so the click lands at the computed point.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(list->viewport(), below));
    QVERIFY(window.selectedWidgets().isEmpty());
    QVERIFY(!window.shiftAnchor());
    CHECK_INVARIANT(window);
    // A click on a row selects it; nothing selected, the background changes nothing.
    QTest::mouseClick(named(window, "B"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(namesOf(window.selectedWidgets()), QString("B"));
    // With nothing selected, a background click must also leave the selection empty.
    window.deselectAll();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(list->viewport(), below));
    QVERIFY(window.selectedWidgets().isEmpty());
}

void TestMainWindow::collapseDeselectsChildren()
{
    ZuMainWindow window;
    window.show();
    fill(window, "A [G c d] E");
    // A plain click on c makes it the anchor; adding E with Ctrl keeps the anchor on c.
    window.selectMediaListItemWidget(named(window, "c"), false, false, false);
    window.selectMediaListItemWidget(named(window, "E"), true, false, false);
    // Collapsing G hides c, which drops c from the selection and clears the anchor that pointed at
    // it, leaving only E selected.
    window.onExpandRequest(named(window, "G"), false);
    CHECK_INVARIANT(window);
    QCOMPARE(namesOf(window.selectedWidgets()), QString("E"));
    QVERIFY(!window.shiftAnchor());
    QVERIFY(named(window, "c")->isHidden());
    window.onExpandRequest(named(window, "G"), true);
    QVERIFY(!named(window, "c")->isHidden());
}

void TestMainWindow::moves_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("order");

    // A move acts within the row's siblings: first and last rows stay put, a group moves as a
    // block with its children, and a child never leaves its group.
    QTest::newRow("first up stays") << "A B C" << QStringList{"up A"} << "A B C";
    QTest::newRow("last down stays") << "A B C" << QStringList{"down C"} << "A B C";
    QTest::newRow("up") << "A B C" << QStringList{"up C"} << "A C B";
    QTest::newRow("down") << "A B C" << QStringList{"down A"} << "B A C";
    QTest::newRow("group moves as a block") << "A [G c d] E" << QStringList{"up G"} << "G c d A E";
    QTest::newRow("over a group") << "A [G c d] E" << QStringList{"down A"} << "G c d A E";
    QTest::newRow("first child stays in its group") << "[G c d] E" << QStringList{"up c"} << "G c d E";
    QTest::newRow("last child stays in its group") << "A [G c d] E" << QStringList{"down d"} << "A G c d E";
    QTest::newRow("children swap") << "A [G c d] E" << QStringList{"down c"} << "A G d c E";
    // Trace from A G c d E: down A gives G c d A E; down A gives G c d E A; up A gives G c d A E;
    // up E gives G c d E A.
    QTest::newRow("around and back") << "A [G c d] E" << QStringList{"down A", "down A", "up A", "up E"}
                                     << "G c d E A";
}

void TestMainWindow::moves()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, steps);
    QFETCH(QString, order);

    ZuMainWindow window;
    fill(window, layout);
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        if (words.first() == "up") {
            window.onMoveUpRequest(named(window, words.last()));
        } else {
            window.onMoveDownRequest(named(window, words.last()));
        }
        CHECK_INVARIANT(window);
    }
    // Compared over every row in display order, children included.
    QCOMPARE(namesOf(window.rowWidgets()), order);
}

void TestMainWindow::insertionAfterAnItemInsideAGroup()
{
    ZuMainWindow window;
    fill(window, "A [G c d] E");
    // The item inside G after which N is inserted.
    ZuMediaListItem *inside = named(window, "c")->mediaListItem();
    QVERIFY(window.insertMediaListItem(probe("tone.wav", "N"), inside, false));
    CHECK_INVARIANT(window);
    // N lands at the top level after the whole group, not among G's children, so the list's third
    // top-level item is N.
    QCOMPARE(namesOf(window.rowWidgets()), QString("A G c d N E"));
    QCOMPARE(window.mediaList().itemAt(2)->widget(), named(window, "N"));
}

void TestMainWindow::removal()
{
    ZuMainWindow window;
    fill(window, "A [G c d] E");
    // A group and its child, both selected: the child goes first, then the group.
    window.selectMediaListItemWidget(named(window, "G"), false, false, false);
    window.selectMediaListItemWidget(named(window, "d"), true, false, false);
    window.on_mediaListContextMenu_action_remove_triggered();
    CHECK_INVARIANT(window);
    QCOMPARE(namesOf(window.rowWidgets()), QString("A E"));

    // The last clip of a cut group takes the group with it.
    fill(window, "[H x]");
    // fill appended H with x after A and E; removing x leaves H empty, so H goes as well.
    window.onRemoveRequest(named(window, "x"));
    CHECK_INVARIANT(window);
    QCOMPARE(namesOf(window.rowWidgets()), QString("A E"));

    // A Ctrl-click leaves the anchor on an unselected row; removing that row clears it.
    window.selectMediaListItemWidget(named(window, "A"), false, false, false);
    window.selectMediaListItemWidget(named(window, "E"), true, false, false);
    // This Ctrl-click deselects A but leaves the anchor on it.
    window.selectMediaListItemWidget(named(window, "A"), true, false, false);
    QCOMPARE(window.shiftAnchor(), named(window, "A"));
    window.onRemoveRequest(named(window, "A"));
    CHECK_INVARIANT(window);
    QVERIFY(!window.shiftAnchor());

    // Removing everything returns to the start state: the first-steps panel is visible, the list
    // is hidden and the cut tool is disabled.
    window.removeAllMediaListItems();
    CHECK_INVARIANT(window);
    QCOMPARE(window.mediaList().count(), 0);
    QVERIFY(!window.findChild<QWidget *>("first_steps")->isHidden());
    QVERIFY(window.findChild<QWidget *>("medialist")->isHidden());
    QVERIFY(!window.findChild<QWidget *>("tool_cut")->isEnabled());
}

void TestMainWindow::removeButtonClick()
{
    ZuMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fill(window, "A B");
    // The row's remove button, found by object name.
    auto *remove = named(window, "B")->findChild<QPushButton *>("remove");
    QVERIFY(remove);
    // Polled until the button shows, since it has to be visible before it can be clicked.
    QTRY_VERIFY(remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);
    // Polled, so a removal that finishes through the event loop is waited for.
    QTRY_COMPARE(namesOf(window.rowWidgets()), QString("A"));
    CHECK_INVARIANT(window);
}

void TestMainWindow::uniqueNames()
{
    ZuMainWindow window;
    // Three inserts under the same name get x, x(1) and x(2); each later one takes the next free
    // number.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(window.insertMediaListItem(probe("tone.wav", "x"), nullptr, false));
    }
    QCOMPARE(namesOf(window.rowWidgets()), QString("x x(1) x(2)"));
    ZuMediaListItemWidget *second = window.rowWidgets().at(1);
    // Setting the second row back to x collides with the first row; making it unique again yields
    // x(1), the name it had.
    second->media()->setOutputName("x");
    window.makeConvertDstNameUnique(second);
    QCOMPARE(namesOf(window.rowWidgets()), QString("x x(1) x(2)"));
    // A name freed is taken by the next rename.
    window.rowWidgets().at(0)->media()->setOutputName("y");
    // With the first row now y, x is free, so the second row keeps x.
    second->media()->setOutputName("x");
    window.makeConvertDstNameUnique(second);
    QCOMPARE(namesOf(window.rowWidgets()), QString("y x x(2)"));
}

void TestMainWindow::progressLabel_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("60") << 60 << false;
    QTest::newRow("61") << 61 << true;
}

void TestMainWindow::progressLabel()
{
    QFETCH(int, length);
    QFETCH(bool, shortened);
    QString location = "/";
    // Starts from "/" and appends letters from 'b' on ('a' + i % 26) until the size equals length,
    // giving 60 or 61 characters.
    for (int i = 1; location.size() < length; ++i) {
        location += QChar('a' + i % 26);
    }
    const QString label = ZuMainWindow::progressLabelText(location);
    // Up to 60 characters the location is shown whole; at 61 it becomes "..." plus its last 60
    // characters.
    QCOMPARE(label, shortened ? "..." + location.right(60) : location);
}

void TestMainWindow::addingATree()
{
    // Names the walk must handle, a dotless file it skips, files that fail and a link loop.
    QTemporaryDir tree;
    // Names holding quote, apostrophe, hash, percent, blank and non-ASCII characters, each a copy
    // of tone.wav.
    const QStringList good{"quote\".wav",  "apostrophe'.wav", "hash#.wav",
                           "per%cent.wav", "with blank.wav",  "nön-ascii.wav"};
    QVERIFY(QDir().mkpath(tree.filePath("sub/deeper")));
    for (const QString &name : good) {
        QVERIFY(QFile::copy(path("tone.wav"), tree.filePath("sub/" + name)));
    }
    QVERIFY(QFile::copy(path("tone.wav"), tree.filePath("sub/deeper/deep.wav")));
    QVERIFY(QFile::copy(path("tone.wav"), tree.filePath("dotless")));
    // garbage.wav holds 4096 repeated bytes and empty.wav holds nothing. Both have a .wav suffix,
    // so the walk lists them and adding them fails.
    QFile garbage(tree.filePath("garbage.wav"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, '\x5a'));
    garbage.close();
    QFile empty(tree.filePath("empty.wav"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A link from deep inside the tree back to its root; the walk must still end.
    QVERIFY(QFile::link(tree.path(), tree.filePath("sub/deeper/loop.dir")));

    // The walk's order is the file system's.
    QVector<ZuMainWindow::MediaEntry> files;
    ZuMainWindow::expandMediaEntries({{tree.path(), ZuMediaEntry::Folder}}, files);
    QStringList walked;
    for (const ZuMainWindow::MediaEntry &file : files) {
        walked << file.location;
    }
    // The 6 good files plus deep.wav, garbage.wav and empty.wav make 9, so neither dotless nor
    // anything reached through loop.dir is listed.
    QCOMPARE(walked.size(), good.size() + 3);
    QVERIFY(!walked.contains(tree.filePath("dotless")));

    ZuMainWindow window;
    window.show();
    ZuModalAnswerer answerer;
    QStringList failures;
    // Failures read as "location reason" with a space between, so startsWith(location + " ")
    // identifies each one.
    answerAddingRoad(answerer, failures, " ");
    window.addMedia({{tree.path(), ZuMediaEntry::Folder}});
    // Exactly one failure dialog, listing both failures together.
    QCOMPARE(seenCount(answerer, "ZuFailedMediaToAddDialog"), 1);
    QCOMPARE(answerer.unexpectedCount(), 0);
    CHECK_INVARIANT(window);
    QStringList shown;
    QStringList expectedRows;
    QStringList expectedFailures;
    // Rows and failures are expected in walk order, split by whether the file is one of the two
    // broken ones.
    for (const QString &file : walked) {
        if (file.endsWith("garbage.wav")) {
            expectedFailures << file;
        } else if (file.endsWith("empty.wav")) {
            expectedFailures << file;
        } else {
            expectedRows << file;
        }
    }
    for (ZuMediaListItemWidget *row : window.rowWidgets()) {
        shown << row->media()->location();
    }
    QCOMPARE(shown, expectedRows);
    QCOMPARE(failures.size(), expectedFailures.size());
    for (int i = 0; i < failures.size(); ++i) {
        QVERIFY2(failures[i].startsWith(expectedFailures[i] + " "), qPrintable(failures[i]));
    }
    // Once addMedia returns, the progress dialog is gone.
    QVERIFY(!window.addProgressDialog());
}

// Names whose bytes are not UTF-8 (Latin-1 from an old archive) cannot be listed or opened
// by Qt; they are listed among the failures, readable, with what the user can do.
void TestMainWindow::undecodableNamesAreListed()
{
    QTemporaryDir tree;
    // Declared after tree so it runs first; see RawTreeRemover.
    const RawTreeRemover remover{tree.path()};
    QVERIFY(QFile::copy(path("tone.wav"), tree.filePath("before.wav")));
    QVERIFY(QDir().mkpath(tree.filePath("sub")));
    QVERIFY(QFile::copy(path("tone.wav"), tree.filePath("sub/beside.wav")));
    QFile tone(path("tone.wav"));
    QVERIFY(tone.open(QIODevice::ReadOnly));
    const QByteArray sound = tone.readAll();
    // Raw names are built from the folder's encoded bytes plus bytes that are not UTF-8, bypassing
    // QString.
    const QByteArray root = QFile::encodeName(tree.path()) + '/';
    const auto writeRaw = [&](const QByteArray &p_name) { return writeUnderRawName(root + p_name, sound); };
    QVERIFY(writeRaw("caf\xe9.wav"));
    QVERIFY(writeRaw("sub/\xe9t\xe9.flac"));
    // A folder with such a name: inside.wav within it cannot be reached, and only the folder is
    // reported.
    QCOMPARE(::mkdir((root + "m\xfcsic").constData(), 0755), 0);
    QVERIFY(writeRaw("m\xfcsic/inside.wav"));
    // Left out as any hidden or dotless name is.
    QVERIFY(writeRaw(".hidd\xe9n.wav"));
    QVERIFY(writeRaw("r\xe9"
                     "adme"));

    ZuMainWindow window;
    window.show();
    ZuModalAnswerer answerer;
    QStringList failures;
    // " | " separates, because locations and reasons both hold spaces; the failure dialog is also
    // grabbed as a picture.
    answerAddingRoad(answerer, failures, " | ", "undecodable_names");
    window.addMedia({{tree.path(), ZuMediaEntry::Folder}});
    QCOMPARE(seenCount(answerer, "ZuFailedMediaToAddDialog"), 1);
    QCOMPARE(answerer.unexpectedCount(), 0);
    CHECK_INVARIANT(window);

    QStringList shown;
    for (ZuMediaListItemWidget *row : window.rowWidgets()) {
        shown << row->media()->location();
    }
    // Sorted, because the walk's order follows the file system.
    shown.sort();
    QCOMPARE(shown, QStringList({tree.filePath("before.wav"), tree.filePath("sub/beside.wav")}));

    // Bytes that cannot be decoded come back from the dialog as replacement characters.
    const QChar unknown = QChar::ReplacementCharacter;
    QStringList expected{tree.filePath(QString("caf%1.wav").arg(unknown)) + " | file",
                         tree.filePath(QString("m%1sic").arg(unknown)) + " | folder",
                         tree.filePath(QString("sub/%1t%1.flac").arg(unknown)) + " | file"};
    QStringList listed;
    for (const QString &failure : failures) {
        // Everything after the first separator is the reason.
        const QString reason = failure.section(" | ", 1);
        QVERIFY2(reason.startsWith("Rename it: "), qPrintable(failure));
        // Keeps the location and the reason's fourth word. In "Rename it: the file name is not
        // valid UTF-8." that word is "file", which tells files from folders.
        listed << failure.section(" | ", 0, 0) + " | " + reason.section(' ', 3, 3);
    }
    listed.sort();
    QCOMPARE(listed, expected);
}

// The finished progress window goes before the failure dialog, which bears its title.
void TestMainWindow::failureDialogAfterTheProgressCloses()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(path("tone.wav"), folder.filePath("good.wav")));
    QFile garbage(folder.filePath("garbage.wav"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, '\x5a'));
    garbage.close();

    ZuMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZuModalAnswerer answerer;
    bool failureShown = false;
    QStringList shownBehind;
    // The progress window may or may not be met first; it is left to the road.
    for (int i = 0; i < 2; ++i) {
        // Acts only on the failure dialog: every other visible top-level window apart from the
        // main window is recorded, so a progress window still open would show up in shownBehind.
        answerer.answerWith([&](QWidget *p_dialog) {
            if (!qobject_cast<ZuFailedMediaToAddDialog *>(p_dialog)) {
                return;
            }
            failureShown = true;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget != p_dialog && widget != &window && widget->isVisible()) {
                    shownBehind
                        << QString("%1 \"%2\"").arg(widget->metaObject()->className(), widget->windowTitle());
                }
            }
            static_cast<QDialog *>(p_dialog)->reject();
        });
    }
    window.addMedia({{folder.path(), ZuMediaEntry::Folder}});
    QVERIFY(failureShown);
    // Empty: the progress window had closed before the failure dialog opened.
    QCOMPARE(shownBehind, QStringList());
    // Only good.wav became a row; garbage.wav went to the failure dialog.
    QCOMPARE(window.rowWidgets().size(), 1);
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestMainWindow::drops()
{
    QTemporaryDir dropped;
    const RawTreeRemover remover{dropped.path()};
    QVERIFY(QFile::copy(path("tone.wav"), dropped.filePath("a b#c.wav")));
    QVERIFY(QDir().mkpath(dropped.filePath("folder")));
    QVERIFY(QFile::copy(path("tone.wav"), dropped.filePath("folder/inside.wav")));
    // A named pipe with a media suffix, to be refused as not a regular file.
    QVERIFY(mkfifo(QFile::encodeName(dropped.filePath("fifo.wav")).constData(), 0600) == 0);
    // A file manager drops a Latin-1 name with its bytes percent-encoded as they are.
    const QByteArray latin1 = QFile::encodeName(dropped.path()) + "/caf\xe9.wav";
    QFile tone(path("tone.wav"));
    QVERIFY(tone.open(QIODevice::ReadOnly));
    const QByteArray sound = tone.readAll();
    QVERIFY(writeUnderRawName(latin1, sound));
    // Percent-encoding every byte except '/' carries the raw name bytes in the URL unchanged.
    const QUrl latin1Url = QUrl::fromEncoded("file://" + latin1.toPercentEncoding("/"));
    // And so a folder; what it holds cannot be reached by the name Qt makes of it.
    const QByteArray latin1Folder = QFile::encodeName(dropped.path()) + "/m\xfcsic";
    QCOMPARE(::mkdir(latin1Folder.constData(), 0755), 0);
    QVERIFY(writeUnderRawName(latin1Folder + "/in.wav", sound));
    const QUrl latin1FolderUrl = QUrl::fromEncoded("file://" + latin1Folder.toPercentEncoding("/"));

    ZuMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZuModalAnswerer answerer;
    QStringList failures;
    answerAddingRoad(answerer, failures, " | ");
    QMimeData data;
    // A good file, a folder, a remote URL, the pipe and the two non-UTF-8 names.
    data.setUrls({QUrl::fromLocalFile(dropped.filePath("a b#c.wav")),
                  QUrl::fromLocalFile(dropped.filePath("folder")), QUrl("http://127.0.0.1:1/a.mp3"),
                  QUrl::fromLocalFile(dropped.filePath("fifo.wav")), latin1Url, latin1FolderUrl});
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    // The drag offers both move and copy, and the window accepts it as a move.
    QCOMPARE(enter.dropAction(), Qt::MoveAction);
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    QVERIFY(drop.isAccepted());
    // The drop adds from the event loop, so the failure dialog and the end of the road are polled
    // for.
    QTRY_COMPARE(seenCount(answerer, "ZuFailedMediaToAddDialog"), 1);
    QTRY_VERIFY(!window.addProgressDialog());
    QStringList shown;
    for (ZuMediaListItemWidget *row : window.rowWidgets()) {
        shown << row->media()->location();
    }
    // Only the good file and the folder's content become rows.
    QCOMPARE(shown, QStringList({dropped.filePath("a b#c.wav"), dropped.filePath("folder/inside.wav")}));
    // The four failures come in drop order: the URL, the pipe, then the file and the folder with
    // non-UTF-8 names.
    QCOMPARE(failures.size(), 4);
    QVERIFY2(failures[0].startsWith("http://127.0.0.1:1/a.mp3 | "), qPrintable(failures[0]));
    QCOMPARE(failures[1], dropped.filePath("fifo.wav") + " | Not a regular file.");
    QCOMPARE(failures[2], dropped.filePath(QString("caf%1.wav").arg(QChar(QChar::ReplacementCharacter))) +
                              " | Rename it: the file name is not valid UTF-8.");
    QCOMPARE(failures[3], dropped.filePath(QString("m%1sic").arg(QChar(QChar::ReplacementCharacter))) +
                              " | Rename it: the folder name is not valid UTF-8.");
}

void TestMainWindow::cancelAfterTheThird()
{
    QTemporaryDir ten;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(QFile::copy(path("tone.wav"), ten.filePath(QString("f%1.wav").arg(i))));
    }
    ZuMainWindow window;
    window.show();
    ZuModalAnswerer answerer;
    answerer.answerWith(leaveOpen);
    // Checked on every count change; at three items the progress dialog's push button is clicked.
    connect(&window.mediaList(), &ZuMediaList::sItemCountChanged, this, [&window] {
        if (window.mediaList().count() == 3 && window.addProgressDialog()) {
            window.addProgressDialog()->findChild<QPushButton *>()->click();
        }
    });
    window.addMedia({{ten.path(), ZuMediaEntry::Folder}});
    // Cancelling stops the road with exactly the three items already added.
    QCOMPARE(window.mediaList().count(), 3);
    // No failures to show.
    QCOMPARE(seenCount(answerer, "ZuFailedMediaToAddDialog"), 0);
    QCOMPARE(answerer.unexpectedCount(), 0);
    CHECK_INVARIANT(window);
}

// A big add makes the controls of the rows in view only; the others make theirs when they
// are scrolled into view, showing what changed in their media meanwhile, and the list looks
// the same as with every row made at once.
void TestMainWindow::rowsMakeTheirControlsInView()
{
    QTemporaryDir folder;
    // 40 rows, more than the 700-pixel window shows, so the last rows start out of view.
    const int count = 40;
    for (int i = 0; i < count; ++i) {
        QVERIFY(QFile::copy(path("tone.wav"), folder.filePath(QString("f%1.wav").arg(i, 2, 10, QChar('0')))));
    }
    ZuMainWindow window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZuModalAnswerer answerer;
    answerer.answerWith(leaveOpen);
    window.addMedia({{folder.path(), ZuMediaEntry::Folder}});
    QCOMPARE(answerer.unexpectedCount(), 0);
    CHECK_INVARIANT(window);
    QVector<ZuMediaListItemWidget *> rows = window.rowWidgets();
    QCOMPARE(rows.size(), count);

    auto *list = window.findChild<QScrollArea *>("medialist");
    auto *scrollBar = list->verticalScrollBar();
    const auto inView = [list](const ZuMediaListItemWidget *p_row) {
        // The viewport's rectangle in the container's coordinates, where the container sits at
        // minus the scroll offset.
        const QRect view(-list->widget()->pos(), list->viewport()->size());
        return !p_row->isHidden() && p_row->geometry().intersects(view);
    };
    // Once made, controls stay: p_exactly asks that no row out of view has them.
    const auto checkControls = [&](bool p_exactly) {
        // Reassigns the captured rows, so after each check rows holds the current display order.
        rows = window.rowWidgets();
        for (const ZuMediaListItemWidget *row : rows) {
            // An in-view row without controls always fails; an out-of-view row with controls fails
            // only when p_exactly is set.
            if (inView(row) ? !row->hasControls() : p_exactly && row->hasControls()) {
                return QString("%1: controls %2, in view %3")
                    .arg(row->media()->baseName())
                    .arg(row->hasControls())
                    .arg(inView(row));
            }
        }
        return QString();
    };
    QVERIFY(inView(rows.first()));
    QVERIFY(!inView(rows.last()));
    QString wrong = checkControls(true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Changes to a row waiting for its controls.
    ZuMediaListItemWidget *last = rows.last();
    // The last row is renamed and disabled before it has controls; once made, they must show both
    // changes.
    last->media()->setOutputName("renamed");
    last->mediaListItem()->setEnabled(false, true);
    QVERIFY(!last->hasControls());

    // Rows making their controls in the middle of the list leave the other rows in place.
    MoveWatcher moves;
    for (ZuMediaListItemWidget *row : rows) {
        row->installEventFilter(&moves);
    }
    // Scrolling to the middle makes the rows there build their controls.
    scrollBar->setValue(scrollBar->maximum() / 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    wrong = checkControls(false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(!last->hasControls());
    for (ZuMediaListItemWidget *row : rows) {
        // A row out of view must not have moved, so building controls for visible rows leaves the
        // rest in place.
        QVERIFY2(inView(row) || !moves.moved.contains(row), qPrintable(row->media()->baseName()));
    }

    scrollBar->setValue(scrollBar->maximum());
    QVERIFY(inView(last));
    wrong = checkControls(false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // Controls made late show the rename, the disabled state and the default audio track choice.
    QCOMPARE(last->findChild<ZuAutoTextShorteningLabel *>("convert_dst_name")->text(), QString("renamed"));
    QVERIFY(!last->findChild<QPushButton *>("enable")->isChecked());
    QVERIFY(last->findChild<QComboBox *>("audio_tracks")->currentText().startsWith("All audio tracks"));

    // Rows without controls come into view by moves and removals above them too.
    scrollBar->setValue(0);
    // Index of the first row still without controls after scrolling back to the top.
    const int waiting =
        std::find_if(rows.begin(), rows.end(),
                     [](const ZuMediaListItemWidget *p_row) { return !p_row->hasControls(); }) -
        rows.begin();
    QVERIFY(waiting > 1 && waiting < count - 1);
    // Moving the row above it down swaps the two, bringing the waiting row up; before the layout
    // runs, that row still has no controls.
    window.onMoveDownRequest(rows[waiting - 1]);
    QVERIFY(!rows[waiting]->hasControls());
    // The list is laid out again before it is painted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    wrong = checkControls(false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // checkControls re-read rows, so this index now holds the formerly waiting row, which is in
    // view and has its controls.
    QVERIFY(rows[waiting - 1]->hasControls());
    for (int i = 0; i < 3; ++i) {
        // Removing the top row three times shifts later rows up into view, and each must have
        // controls after the layout.
        window.onRemoveRequest(rows.first());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        wrong = checkControls(false);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    CHECK_INVARIANT(window);

    // Made late or at once, the rows look the same.
    const QImage late = list->viewport()->grab().toImage();
    // After the late picture is taken, every row builds its controls, for a second picture to
    // compare with.
    for (ZuMediaListItemWidget *row : rows) {
        row->buildControls();
    }
    QCoreApplication::processEvents();
    // Building the remaining controls must not scroll the list.
    QCOMPARE(scrollBar->value(), 0);
    const QImage allMade = list->viewport()->grab().toImage();
    // Both pictures are saved when they differ, to show where.
    if (late != allMade) {
        ZuTestGrab::save(list->viewport(), "allMade");
        ZuTestGrab::saveImage(late, "late");
    }
    QVERIFY(late == allMade);
    CHECK_INVARIANT(window);
}

// Ogg and Opus keep a recording's title on its audio stream: one long title must leave
// every row's name and buttons within the list, also once that row is shown, and the list
// follows its viewport again once the rows are gone.
void TestMainWindow::longTrackTitleLeavesEveryRowInView()
{
    QTemporaryDir folder;
    const QString title = "The Long and Winding Road of an Unusually Verbose Track Title That Never Seems "
                          "to End at All, Really";
    // The title is checked to be exactly 100 characters long.
    QCOMPARE(title.size(), 100);
    const QString opusFile = folder.filePath("z.opus");
    QVERIFY(ZuTestMedia::generate(
        opusFile, {"-f", "lavfi", "-i", "sine=d=3", "-c:a", "libopus", "-metadata:s:a:0", "title=" + title}));
    QTemporaryDir plain;
    for (int i = 0; i < 20; ++i) {
        QVERIFY(QFile::copy(path("tone.wav"), plain.filePath(QString("s%1.wav").arg(i, 2, 10, QChar('0')))));
    }
    ZuMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(1024, 650));
    auto *list = window.findChild<QScrollArea *>("medialist");
    ZuModalAnswerer answerer;

    // Each add leaves the progress dialog to the road, settles the layouts and checks that nothing
    // lies right of the viewport.
    const auto add = [&](const ZuMediaEntry &p_entry) {
        answerer.answerWith(leaveOpen);
        window.addMedia({p_entry});
        settleLayouts();
        const QString outside = outsideTheViewport(list, window.rowWidgets());
        QVERIFY2(outside.isEmpty(), qPrintable("after adding " + p_entry.location + ":\n" + outside));
    };
    // Every row is made once it comes into view: none may widen the list.
    const auto scrollThrough = [&](const QString &p_grab) {
        // Brings each row into view in turn, which makes its controls, then checks every row. A
        // picture is saved on the first breach and again at the end.
        const QVector<ZuMediaListItemWidget *> rows = window.rowWidgets();
        for (ZuMediaListItemWidget *row : rows) {
            list->ensureWidgetVisible(row, 0, 0);
            settleLayouts();
            QVERIFY(row->hasControls());
            const QString outside = outsideTheViewport(list, rows);
            if (!outside.isEmpty()) {
                ZuTestGrab::save(&window, p_grab);
            }
            QVERIFY2(outside.isEmpty(), qPrintable(row->media()->baseName() + " in view:\n" + outside));
        }
        ZuTestGrab::save(&window, p_grab);
    };

    add({plain.path(), ZuMediaEntry::Folder});
    add({opusFile, ZuMediaEntry::File});
    // 20 plain files plus the opus file, added last.
    QCOMPARE(window.rowWidgets().size(), 21);
    ZuMediaListItemWidget *opus = window.rowWidgets().last();
    QCOMPARE(opus->media()->suffix(), QString("opus"));
    // QVERIFY inside the lambdas returns only from the lambda, so QTest::currentTestFailed is
    // checked to stop here instead.
    if (!QTest::currentTestFailed()) {
        scrollThrough("long_title");
    }
    QVERIFY(!QTest::currentTestFailed());
    // The first audio track entry shows the whole title.
    QVERIFY(opus->findChild<QComboBox *>("audio_tracks")->itemText(0).contains(title));

    // The last row made was the one with the long title.
    window.removeAllMediaListItems();
    // With no rows the list is hidden. Adding the plain files again must lay it out for its
    // viewport, no longer widened by the long title.
    QVERIFY(list->isHidden());
    add({plain.path(), ZuMediaEntry::Folder});
    QCOMPARE(window.rowWidgets().size(), 20);
    if (!QTest::currentTestFailed()) {
        scrollThrough("long_title_gone");
    }
    QVERIFY(!QTest::currentTestFailed());
    CHECK_INVARIANT(window);
}

void TestMainWindow::secondAddWhileAddingIsRefused_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("called") << false;
    QTest::newRow("dropped") << true;
}

void TestMainWindow::secondAddWhileAddingIsRefused()
{
    QFETCH(bool, dropped);
    QTemporaryDir first;
    QTemporaryDir second;
    // Six files in each folder, so the first road is still running after its first item.
    for (int i = 0; i < 6; ++i) {
        QVERIFY(QFile::copy(path("tone.wav"), first.filePath(QString("f%1.wav").arg(i))));
        QVERIFY(QFile::copy(path("tone.wav"), second.filePath(QString("s%1.wav").arg(i))));
    }
    ZuMainWindow window;
    window.show();
    ZuModalAnswerer answerer;
    answerer.answerWith(leaveOpen);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(second.path())});
    bool asked = false;
    bool returnedDuringRoad = false;
    // Runs once, when the first item arrives, so the second add is issued while the first road is
    // under way.
    connect(&window.mediaList(), &ZuMediaList::sItemCountChanged, this, [&] {
        if (asked || window.mediaList().count() != 1) {
            return;
        }
        asked = true;
        if (dropped) {
            QDropEvent drop(QPointF(10, 10), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &drop);
            // The drop adds from the event loop; let it try while this road is under way.
            QCoreApplication::processEvents();
        } else {
            window.addMedia({{second.path(), ZuMediaEntry::Folder}});
            // A progress dialog still present after the call returns shows it returned at once
            // instead of after the first road.
            returnedDuringRoad = window.addProgressDialog() != nullptr;
        }
    });
    window.addMedia({{first.path(), ZuMediaEntry::Folder}});
    QVERIFY(asked);
    if (!dropped) {
        QVERIFY2(returnedDuringRoad, "the second call waited for the first road");
    }
    // Nothing of the refused request may come late.
    QCoreApplication::processEvents();
    QStringList shown;
    for (ZuMediaListItemWidget *row : window.rowWidgets()) {
        shown << QFileInfo(row->media()->location()).fileName();
    }
    shown.sort();
    // Only the first folder's six files; nothing from the refused second folder.
    QCOMPARE(shown, QStringList({"f0.wav", "f1.wav", "f2.wav", "f3.wav", "f4.wav", "f5.wav"}));
    QCOMPARE(answerer.unexpectedCount(), 0);
    CHECK_INVARIANT(window);
}

void TestMainWindow::endingTheRoadLeavesNoWorker_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("window closed") << "close";
    QTest::newRow("progress rejected") << "reject";
}

void TestMainWindow::endingTheRoadLeavesNoWorker()
{
    QFETCH(QString, how);
    QTemporaryDir many;
    for (int i = 0; i < 40; ++i) {
        QVERIFY(QFile::copy(path("tone.wav"), many.filePath(QString("f%1.wav").arg(i))));
    }
    // Counts the process's threads through /proc/self/task, which has one entry per thread.
    const auto threads = [] {
        return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    const int before = threads();
    ZuMainWindow window;
    window.show();
    ZuModalAnswerer answerer;
    answerer.answerWith(leaveOpen);
    // At two items the road is ended, by closing the window or by rejecting its progress dialog.
    connect(&window.mediaList(), &ZuMediaList::sItemCountChanged, this, [&] {
        if (window.mediaList().count() == 2) {
            if (how == "close") {
                window.close();
            } else if (window.addProgressDialog()) {
                window.addProgressDialog()->reject();
            }
        }
    });
    window.addMedia({{many.path(), ZuMediaEntry::Folder}});
    // The road stopped with the two items it had.
    QCOMPARE(window.mediaList().count(), 2);
    QVERIFY(!window.addProgressDialog());
    // No failure dialog after the road was ended.
    for (const ZuModalAnswerer::Seen &seen : answerer.seen()) {
        QCOMPARE(seen.className, QString("QProgressDialog"));
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
    // Polled, since worker threads can take a moment to end, until the count is no higher than
    // before the road.
    QTRY_VERIFY2(threads() <= before,
                 qPrintable(QString("%1 threads, %2 before").arg(threads()).arg(before)));
}

void TestMainWindow::oneThumbnailAtATime()
{
    QVERIFY(
        ZuTestMedia::generate(path("v1.mkv"), {"-f", "lavfi", "-i", "testsrc=d=1:s=64x48", "-c:v", "mpeg4"}));
    QVERIFY(
        ZuTestMedia::generate(path("v2.mkv"), {"-f", "lavfi", "-i", "testsrc=d=1:s=64x48", "-c:v", "mpeg4"}));
    ZuMainWindow window;
    window.addMedia({{path("v1.mkv"), ZuMediaEntry::File}, {path("v2.mkv"), ZuMediaEntry::File}});
    const QVector<ZuMediaListItemWidget *> rows = window.rowWidgets();
    QCOMPARE(rows.size(), 2);
    // The largest number of previews seen generating at the same sample.
    int most = 0;
    QElapsedTimer waited;
    waited.start();
    // Samples every 5 ms, for up to 60 seconds, until both previews are done.
    while (waited.elapsed() < 60000) {
        int generating = 0;
        int done = 0;
        for (ZuMediaListItemWidget *row : rows) {
            generating += row->media()->previewState() == PreviewStateGenerating;
            done += row->media()->previewState() == PreviewStateDone;
        }
        most = qMax(most, generating);
        if (done == 2) {
            break;
        }
        QTest::qWait(5);
    }
    QCOMPARE(rows[0]->media()->previewState(), int(PreviewStateDone));
    QCOMPARE(rows[1]->media()->previewState(), int(PreviewStateDone));
    // No sample ever saw more than one preview generating.
    QCOMPARE(most, 1);
}

void TestMainWindow::dvdTitles()
{
    const QString dvdauthor = QStandardPaths::findExecutable("dvdauthor");
    QVERIFY2(!dvdauthor.isEmpty(), "dvdauthor is not installed (scripts/install-deps installs it)");
    // A three-second PAL DVD stream for dvdauthor to build a disc from.
    QVERIFY(ZuTestMedia::generate(path("title.mpg"),
                                  {"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-f", "lavfi", "-i",
                                   "sine=frequency=440", "-t", "3", "-target", "pal-dvd", "-g", "25"}));
    QProcess author;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VIDEO_FORMAT", "PAL");
    author.setProcessEnvironment(environment);
    // The first pass makes one title with chapter marks at 0, 0:01 and 0:02; the second pass, with
    // -T, writes the table of contents.
    author.start(dvdauthor, {"-o", path("dvd"), "-t", "-c", "0,0:01,0:02", path("title.mpg")});
    QVERIFY(author.waitForFinished(60000) && author.exitCode() == 0);
    author.start(dvdauthor, {"-o", path("dvd"), "-T"});
    QVERIFY(author.waitForFinished(60000) && author.exitCode() == 0);

    // The same disc through four sources: its folder, the title's IFO file, its BUP file, and the
    // folder read as a drive.
    const QList<QPair<QString, int>> sources{{path("dvd"), DvdSourceFolder},
                                             {path("dvd/VIDEO_TS/VTS_01_0.IFO"), DvdSourceIfoFile},
                                             {path("dvd/VIDEO_TS/VTS_01_0.BUP"), DvdSourceIfoFile},
                                             {path("dvd"), DvdSourceDrive}};
    for (const auto &source : sources) {
        ZuMainWindow window;
        window.addDvd(source.first, source.second);
        CHECK_INVARIANT(window);
        // One top-level DVD group holding the title, which holds a chapter group that can be
        // neither removed nor moved.
        QCOMPARE(window.mediaList().count(), 1);
        auto *group = qobject_cast<ZuMediaGroup *>(window.mediaList().itemAt(0));
        QVERIFY(group);
        QCOMPARE(group->groupType(), int(MediaGroupDvdTitles));
        QCOMPARE(group->name(), QString("DVD"));
        auto *title = qobject_cast<ZuMedia *>(group->childList().itemAt(0));
        QVERIFY(title);
        QCOMPARE(title->mediaType(), int(MediaTypeDvdTitle));
        QCOMPARE(title->baseName(), QString("Title_1"));
        QCOMPARE(title->outputName(), QString("DVD_Title_1"));
        QVERIFY(title->location().startsWith("concat:"));
        auto *chapters = qobject_cast<ZuMediaGroup *>(title->childList().itemAt(0));
        QVERIFY(chapters);
        QCOMPARE(chapters->groupType(), int(MediaGroupDvdChapters));
        QVERIFY(!chapters->isRemovable() && !chapters->isMovable());
        QCOMPARE(chapters->childList().count(), 3);
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            auto *chapter = qobject_cast<ZuMedia *>(chapters->childList().itemAt(i));
            names << chapter->outputName();
            QCOMPARE(chapter->mediaType(), int(MediaTypeDvdChapter));
            QVERIFY(!chapter->isRemovable());
            QCOMPARE(chapter->previewState(), int(PreviewStateNone));
            // Chapter marks one second apart give starts of 0, 1000000 and 2000000, so range
            // starts are counted in microseconds.
            QCOMPARE(chapter->rangeStart(), qint64(i) * 1000000);
        }
        QCOMPARE(names, QStringList({"DVD_Chapter_1_1", "DVD_Chapter_1_2", "DVD_Chapter_1_3"}));
        // The chapters group starts collapsed or expanded as its row says; hidden rows follow it.
        // Titles and their chapter groups start collapsed; opening a title shows its
        // chapter group, still collapsed.
        QVERIFY(!rowOf(title)->isHidden());
        QVERIFY(!rowOf(chapters)->isExpanded());
        QVERIFY(rowOf(chapters)->isHidden());
        window.onExpandRequest(rowOf(title), true);
        QVERIFY(!rowOf(chapters)->isHidden());
        QVERIFY(rowOf(chapters->childList().itemAt(0))->isHidden());
        if (source.second == DvdSourceFolder) {
            window.resize(1024, 650);
            window.show();
            ZuTestGrab::save(&window, "dvd");
        }
    }
}

void TestMainWindow::unreadableDvd()
{
    ZuMainWindow window;
    ZuModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Ok);
    window.addDvd(path("no such dvd"), DvdSourceFolder);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().title, QString("Error"));
    QVERIFY(!answerer.seen().first().text.isEmpty());
    QCOMPARE(window.mediaList().count(), 0);
}

void TestMainWindow::conversionStart()
{
    ZuFakeFFmpeg fake;
    QVERIFY(fake.isValid());
    ZuApplication::instance()->settings()->setOutputFolder(path("out"));
    // An existing B.mp3 in the output folder, so B's output name collides.
    QFile existing(path("out/B.mp3"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("x");
    existing.close();

    ZuMainWindow window;
    window.show();
    fill(window, "A B C");
    const ZuConversionSettings target = mp3Target();
    for (ZuMediaListItemWidget *row : window.rowWidgets()) {
        row->media()->setConvertPreset("MP3", &target);
    }
    // The order becomes A C B; A is then disabled and B selected.
    window.onMoveUpRequest(named(window, "C"));
    named(window, "A")->mediaListItem()->setEnabled(false, true);
    window.selectMediaListItemWidget(named(window, "B"), false, false, false);

    ZuModalAnswerer answerer;
    // The existing B.mp3: No asks for a numbered name.
    answerer.answerMessageBox(QMessageBox::No);
    QStringList planned;
    bool windowHidden = false;
    // For the conversion dialog: records whether the main window was hidden behind it and reads
    // the planned output names from its tasks table. It then waits up to 60 seconds until the
    // close button shows or the dialog goes away, and clicks close if the dialog is still open.
    answerer.answerWith([&](QWidget *p_dialog) {
        windowHidden = !window.isVisible();
        auto *tasks = p_dialog->findChild<QTableWidget *>("tasks");
        for (int row = 0; tasks && row < tasks->rowCount(); ++row) {
            planned << tasks->item(row, 0)->text();
        }
        QPushButton *close = nullptr;
        for (QPushButton *button : p_dialog->findChildren<QPushButton *>()) {
            if (button->objectName() == "close") {
                close = button;
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden() || !p_dialog->isVisible(), 60000);
        if (p_dialog->isVisible()) {
            close->click();
        }
    });
    window.findChild<QPushButton *>("convert")->click();
    // The overwrite question and the conversion dialog.
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen().first().className, QString("QMessageBox"));
    // The moved row first, the disabled one left out, the renamed output as planned.
    QCOMPARE(planned, QStringList({"C.mp3", "B_1.mp3"}));
    QVERIFY(windowHidden);
    QVERIFY(window.isVisible());
    // The selection is cleared after converting, and B's row now shows B_1.
    QVERIFY(window.selectedWidgets().isEmpty());
    ZuMediaListItemWidget *renamed = named(window, "B_1");
    QVERIFY(renamed);
    QCOMPARE(renamed->findChild<ZuAutoTextShorteningLabel *>("convert_dst_name")->text(), QString("B_1"));
}

KELVARO_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
