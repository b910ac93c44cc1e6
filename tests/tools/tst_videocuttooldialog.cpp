/*
 * Drives the cut tool dialog without a real player and checks the clip list it keeps against a
 * ten-second tone generated once in initTestCase. Each test opens a fresh dialog with open(),
 * moves the position slider, clicks named buttons or emits row and marker signals, and reads the
 * result back through describe(). describe() gives one "name start-end" row per clip, with " *" on
 * the selected clip. The slider's numbers equal hundredths of a second on the ten-second range, so
 * 400 is 4 s and 599 is 5.99 s. ZuModalAnswerer answers the message boxes the dialog raises, so
 * the close and OK checks run without blocking.
 */
#include <algorithm>
#include <memory>

#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>

#include "app/ZuTimeValue.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuCutClipSectionMarkerWidget.h"
#include "tools/ZuVideoCutToolClipWidget.h"
#include "tools/ZuVideoCutToolDialog.h"
#include "widgets/ZuSlider.h"

namespace {

// Media and clip times are in microseconds: 1000 units make the millisecond that the time edits
// show, and describe() divides by a million to print seconds.
constexpr qint64 kSecond = 1000000;

// A missing child stops the whole run with qFatal, so callers never dereference null. A renamed
// object name in the dialog fails here with that name.
template <typename T> T *child(const QWidget *p_dialog, const char *p_name)
{
    T *found = p_dialog->findChild<T *>(QLatin1String(p_name));
    if (!found) {
        qFatal("no child %s", p_name);
    }
    return found;
}

QPushButton *button(const QWidget *p_dialog, const char *p_name)
{
    return child<QPushButton>(p_dialog, p_name);
}

// A row as the user sees it.
QString describe(const ZuMediaCutClip *p_clip)
{
    // arg(double) prints in the short 'g' form, so 4 s reads "4" and 5.99 s reads "5.99" with no
    // trailing zeros.
    return QStringLiteral("%1 %2-%3%4")
        .arg(p_clip->name())
        .arg(double(p_clip->start()) / kSecond)
        .arg(double(p_clip->end()) / kSecond)
        .arg(p_clip->isSelected() ? QStringLiteral(" *") : QString());
}

QStringList describe(const ZuVideoCutToolDialog &p_dialog)
{
    QStringList rows;
    // clips() is taken in list order, so rows compare by position as well as by content.
    for (const ZuMediaCutClip *clip : p_dialog.clips()) {
        rows << describe(clip);
    }
    return rows;
}

// The row widgets in the order of the list.
QList<ZuVideoCutToolClipWidget *> rows(const ZuVideoCutToolDialog &p_dialog)
{
    QList<ZuVideoCutToolClipWidget *> result;
    // Rows come from the layout of "clips_contents" and not from clips(), so tests get the row
    // widgets themselves and can emit their requests. qobject_cast gives null for any layout item
    // that is not a row.
    QLayout *layout = child<QWidget>(&p_dialog, "clips_contents")->layout();
    for (int i = 0; i < layout->count(); ++i) {
        result << qobject_cast<ZuVideoCutToolClipWidget *>(layout->itemAt(i)->widget());
    }
    return result;
}

} // namespace

class TestVideoCutToolDialog : public QObject
{
    Q_OBJECT
private:
    // Holds the generated tone.wav, which unknownLengthDividesByNothing loads again.
    QTemporaryDir m_dir;
    // Loaded once in initTestCase and owned here; open() passes only its raw pointer to each
    // dialog.
    std::unique_ptr<ZuMedia> m_media;

    // Opens the tool as the main window does and makes its player ready the way a started
    // player does, without depending on a real player in this headless test.
    std::unique_ptr<ZuVideoCutToolDialog> open(const std::vector<const ZuMediaCutClip *> *p_clips = nullptr)
    {
        // With no clips given, the dialog makes one selected clip over the whole range, as
        // freshMediaHoldsTheWholeRange checks.
        auto dialog = std::make_unique<ZuVideoCutToolDialog>(nullptr, m_media.get(), p_clips);
        dialog->show();
        // The signal is emitted only when the dialog is not ready yet, so it is not delivered a
        // second time.
        if (!dialog->isPlayerReady()) {
            emit child<ZuFFVideoPlayerWidget>(dialog.get(), "video_player")->sMediaPlayed();
        }
        return dialog;
    }
    static void setPosition(ZuVideoCutToolDialog *p_dialog, int p_value)
    {
        // setValue alone emits valueChanged but not sliderMoved, which Qt sends only for a user
        // drag, so the drag signal is emitted by hand after the value is set.
        auto *position = child<ZuSlider>(p_dialog, "position");
        position->setValue(p_value);
        emit position->sliderMoved(p_value);
    }

private slots:
    void initTestCase();
    void freshMediaHoldsTheWholeRange();
    void cutNewRemoveAndMove();
    void cutButtonFollowsThePosition_data();
    void cutButtonFollowsThePosition();
    void setStartAndEndWithTheSlider();
    void markersEditTheSelectedClip();
    void timeEditsClampAndShowTheClip();
    void timeEditsCapAtADay_data();
    void timeEditsCapAtADay();
    void rowsStackFromTheTop();
    void totals();
    void closingAsks_data();
    void closingAsks();
    void emptyClipIsRefusedAtOk();
    void enterPressesNothing();
    void unknownLengthDividesByNothing();
    void grab();
};

void TestVideoCutToolDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("tone.wav"));
    // The ten-second length is the base of every slider value and time in the tests below.
    QVERIFY(ZuTestMedia::sine(path, 10.0));
    QString error;
    m_media.reset(ZuMedia::createFromFile(path, &error, true));
    QVERIFY2(m_media, qPrintable(error));
    // An exact 10 s range keeps the slider's hundredths equal to whole hundredths of a second.
    QCOMPARE(m_media->rangeDuration(), 10 * kSecond);
}

void TestVideoCutToolDialog::freshMediaHoldsTheWholeRange()
{
    auto dialog = open();
    QVERIFY(dialog->isPlayerReady());
    // The dialog counts a fresh media as changed, so closing it asks, as closingAsks checks.
    QCOMPARE(describe(*dialog), QStringList{QStringLiteral("Clip 1 0-10 *")});
    QVERIFY(dialog->isChanged());
    QCOMPARE(child<QLabel>(dialog.get(), "current")->text(), QStringLiteral("00:00:00.000"));
    QCOMPARE(child<QLabel>(dialog.get(), "end")->text(), QStringLiteral("00:00:10.000"));
    QCOMPARE(child<QTimeEdit>(dialog.get(), "time_end")->time(), QTime(0, 0, 10));
    // An audio file gets the audio picture at once and no grab.
    QVERIFY(dialog->clips().front()->snapshotImage());
    QVERIFY(!dialog->isSnapshotScheduled());
    // Next frame stays off here while the clip and transport buttons below are on.
    QVERIFY(!button(dialog.get(), "next_frame")->isEnabled());
    for (const char *name : {"new_clip", "set_start", "set_end", "stop"}) {
        QVERIFY2(button(dialog.get(), name)->isEnabled(), name);
    }
    // A single clip cannot be removed, moved up or down.
    const ZuVideoCutToolClipWidget *row = rows(*dialog).front();
    QVERIFY(!row->isRemoveEnabled());
    QVERIFY(!row->isMoveUpEnabled());
    QVERIFY(!row->isMoveDownEnabled());
}

void TestVideoCutToolDialog::cutNewRemoveAndMove()
{
    auto dialog = open();
    // 400 of the 10 s range is 4 s. The cut splits the selected 0-10 clip there, and the later
    // piece takes the selection.
    setPosition(dialog.get(), 400);
    QVERIFY(button(dialog.get(), "cut")->isEnabled());
    button(dialog.get(), "cut")->click();
    QCOMPARE(describe(*dialog), (QStringList{"Clip 1 0-4", "Clip 2 4-10 *"}));

    // A new clip copies the selected clip's bounds and goes last.
    rows(*dialog).front()->clip();
    // Selecting the first row as a click on it would, so the new clip copies 0-4.
    emit rows(*dialog).front()->sSelectRequest(rows(*dialog).front());
    button(dialog.get(), "new_clip")->click();
    QCOMPARE(describe(*dialog), (QStringList{"Clip 1 0-4", "Clip 2 4-10", "Clip 3 0-4 *"}));
    // The row widgets stay the same objects as they move, so this list keeps naming them by their
    // old places below.
    QList<ZuVideoCutToolClipWidget *> list = rows(*dialog);
    QVERIFY(!list[0]->isMoveUpEnabled());
    QVERIFY(list[0]->isMoveDownEnabled());
    QVERIFY(list[1]->isMoveUpEnabled() && list[1]->isMoveDownEnabled());
    QVERIFY(!list[2]->isMoveDownEnabled());
    QVERIFY(list[0]->isRemoveEnabled() && list[2]->isRemoveEnabled());

    // Moves keep the selection and rename by place.
    emit list[2]->sMoveUpRequest(list[2]);
    QCOMPARE(describe(*dialog), (QStringList{"Clip 1 0-4", "Clip 2 0-4 *", "Clip 3 4-10"}));
    QCOMPARE(rows(*dialog)[1], list[2]);
    // list[0] is already first and list[1], the 4-10 row, is now last, so both requests leave the
    // list as it is.
    emit list[0]->sMoveUpRequest(list[0]);
    emit list[1]->sMoveDownRequest(list[1]);
    QCOMPARE(describe(*dialog), (QStringList{"Clip 1 0-4", "Clip 2 0-4 *", "Clip 3 4-10"}));

    // Removing the selected row selects the first; removing another keeps the selection.
    emit list[2]->sRemoveRequest(list[2]);
    QCOMPARE(describe(*dialog), (QStringList{"Clip 1 0-4 *", "Clip 2 4-10"}));
    QCOMPARE(dialog->currentClipWidget(), list[0]);
    // The list is read again because the removed widget is no longer in the layout.
    list = rows(*dialog);
    emit list[1]->sRemoveRequest(list[1]);
    QCOMPARE(describe(*dialog), (QStringList{"Clip 1 0-4 *"}));
    // The last clip stays.
    emit list[0]->sRemoveRequest(list[0]);
    QCOMPARE(dialog->clips().size(), size_t(1));
}

void TestVideoCutToolDialog::cutButtonFollowsThePosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("enabled");
    // The selected clip runs from 2 s to 6 s of 10 s: slider 200 to 600.
    QTest::newRow("before the start") << 199 << false;
    QTest::newRow("at the start") << 200 << true;
    QTest::newRow("before the end") << 599 << true;
    QTest::newRow("at the end") << 600 << false;
}

void TestVideoCutToolDialog::cutButtonFollowsThePosition()
{
    QFETCH(int, position);
    QFETCH(bool, enabled);
    ZuMediaCutClip existing(10 * kSecond, 0);
    existing.setEnd(6 * kSecond);
    // The clip runs from 2 s to 6 s on a 10 s bound, passed to the dialog as an existing cut.
    existing.setStart(2 * kSecond);
    const std::vector<const ZuMediaCutClip *> clips{&existing};
    auto dialog = open(&clips);
    setPosition(dialog.get(), position);
    QCOMPARE(button(dialog.get(), "cut")->isEnabled(), enabled);
    // A click on a disabled button does nothing, so the rows with no cut keep the one clip.
    button(dialog.get(), "cut")->click();
    if (!enabled) {
        QCOMPARE(describe(*dialog), QStringList{"Clip 1 2-6 *"});
    } else if (position == 200) {
        // A cut at the start leaves an empty first piece.
        QCOMPARE(describe(*dialog), (QStringList{"Clip 1 2-2", "Clip 2 2-6 *"}));
    } else {
        // 599 is 5.99 s, which leaves a last piece of a hundredth of a second.
        QCOMPARE(describe(*dialog), (QStringList{"Clip 1 2-5.99", "Clip 2 5.99-6 *"}));
    }
    // The dialog edits its own clips: the clip passed in keeps its 2 s and 6 s.
    QCOMPARE(existing.start(), 2 * kSecond);
    QCOMPARE(existing.end(), 6 * kSecond);
}

void TestVideoCutToolDialog::setStartAndEndWithTheSlider()
{
    auto dialog = open();
    // 300 and 700 set the start to 3 s and the end to 7 s.
    setPosition(dialog.get(), 300);
    button(dialog.get(), "set_start")->click();
    setPosition(dialog.get(), 700);
    button(dialog.get(), "set_end")->click();
    QCOMPARE(describe(*dialog), QStringList{"Clip 1 3-7 *"});
    const auto *position = child<ZuSlider>(dialog.get(), "position");
    // The slider highlights the selected clip in its own units, 300 to 700.
    QCOMPARE(position->highlightedRangeStart(), 300);
    QCOMPARE(position->highlightedRangeEnd(), 700);
    // An end before the start makes the clip empty at its start.
    setPosition(dialog.get(), 100);
    button(dialog.get(), "set_end")->click();
    QCOMPARE(describe(*dialog), QStringList{"Clip 1 3-3 *"});
}

void TestVideoCutToolDialog::markersEditTheSelectedClip()
{
    auto dialog = open();
    auto *start = child<ZuCutClipSectionMarkerWidget>(dialog.get(), "section_marker_start");
    auto *end = child<ZuCutClipSectionMarkerWidget>(dialog.get(), "section_marker_end");
    QVERIFY(start->hasBounds() && end->hasBounds());
    const auto *position = child<ZuSlider>(dialog.get(), "position");
    // The start marker's right edge and the end marker's left edge stand on the slider's ends.
    QCOMPARE(start->x() + start->width(), position->x());
    QCOMPARE(end->x(), position->x() + position->width() - 1);
    // The marker fractions cover the whole range: 0.25 of 10 s is 2.5 s and 0.5 is 5 s.
    emit start->sMovedToInBounds(0.25, 0);
    emit end->sMovedToInBounds(0.5, 0);
    QCOMPARE(describe(*dialog), QStringList{"Clip 1 2.5-5 *"});
    // A marker stands at bounds.left plus (width - 1) times its fraction, so it moves to match the
    // clip.
    QCOMPARE(start->x(), start->bounds().left() + int((start->bounds().width() - 1) * 0.25));
    // Past the end, the start stops at the end and its marker stands there again.
    emit start->sMovedToInBounds(0.9, 0);
    QCOMPARE(describe(*dialog), QStringList{"Clip 1 5-5 *"});
    // The start marker goes back to the 0.5 place of the end, not the 0.9 it was dragged to.
    QCOMPARE(start->x(), start->bounds().left() + int((start->bounds().width() - 1) * 0.5));
}

void TestVideoCutToolDialog::timeEditsClampAndShowTheClip()
{
    ZuMediaCutClip existing(10 * kSecond, 0);
    existing.setEnd(6 * kSecond);
    existing.setStart(2 * kSecond);
    const std::vector<const ZuMediaCutClip *> clips{&existing};
    auto dialog = open(&clips);
    auto *start = child<QTimeEdit>(dialog.get(), "time_start");
    auto *duration = child<QTimeEdit>(dialog.get(), "time_dur");
    auto *end = child<QTimeEdit>(dialog.get(), "time_end");
    // The range is under a day, so the time edits are on.
    QVERIFY(start->isEnabled());
    QCOMPARE(start->time(), QTime(0, 0, 2));
    QCOMPARE(duration->time(), QTime(0, 0, 4));

    // A start past the end makes an empty clip at the end, and the edit shows it.
    start->setTime(QTime(0, 0, 8));
    QCOMPARE(describe(*dialog), QStringList{"Clip 1 6-6 *"});
    QCOMPARE(start->time(), QTime(0, 0, 6));
    QCOMPARE(duration->time(), QTime(0, 0, 0));
    // A duration past the bound ends at the bound.
    duration->setTime(QTime(0, 0, 9));
    QCOMPARE(describe(*dialog), QStringList{"Clip 1 6-10 *"});
    QCOMPARE(duration->time(), QTime(0, 0, 4));
    QCOMPARE(end->time(), QTime(0, 0, 10));
    // An end at 7.25 s gives a duration of 1.25 s, down to the millisecond.
    end->setTime(QTime(0, 0, 7, 250));
    QCOMPARE(describe(*dialog), QStringList{"Clip 1 6-7.25 *"});
    QCOMPARE(duration->time(), QTime(0, 0, 1, 250));
    QVERIFY(dialog->isChanged());
}

void TestVideoCutToolDialog::timeEditsCapAtADay_data()
{
    QTest::addColumn<qint64>("range");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("end");
    // A day is 86,400,000,000 microseconds.
    const qint64 day = 24 * 3600 * kSecond;
    QTest::newRow("ten seconds") << 10 * kSecond << true << "00:00:10.000";
    QTest::newRow("a day less a millisecond") << day - 1000 << true << "23:59:59.999";
    // Past the last time the edits can show, though it reads the same.
    QTest::newRow("a day less a microsecond") << day - 1 << false << "23:59:59.999";
    QTest::newRow("a day") << day << false << "24:00:00.000";
    // The end label counts hours past 24, which a QTime cannot show.
    QTest::newRow("thirty hours") << day + 6 * 3600 * kSecond << false << "30:00:00.000";
}

// The edits cannot show a day or more: they stop at 23:59:59.999, and a longer range keeps
// them disabled while the rest of the tool works.
void TestVideoCutToolDialog::timeEditsCapAtADay()
{
    QFETCH(qint64, range);
    QFETCH(bool, editable);
    QFETCH(QString, end);
    QString error;
    // A separate media from the same file takes the new range, so m_media keeps its 10 s for the
    // other tests.
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_media->location(), &error, true));
    QVERIFY2(media, qPrintable(error));
    media->setRange(0, range);
    ZuVideoCutToolDialog dialog(nullptr, media.get(), nullptr);
    dialog.show();
    // The readiness signal is sent by hand, as in open(), because this dialog lives on the stack.
    emit child<ZuFFVideoPlayerWidget>(&dialog, "video_player")->sMediaPlayed();
    QCOMPARE(child<QLabel>(&dialog, "end")->text(), end);
    QCOMPARE(dialog.clips().front()->end(), range);
    QVERIFY(button(&dialog, "cut")->isEnabled());
    for (const char *name : {"time_start", "time_dur", "time_end"}) {
        auto *edit = child<QTimeEdit>(&dialog, name);
        QVERIFY2(edit->isEnabled() == editable, name);
        // Every edit has the same upper time whatever the range.
        QCOMPARE(edit->maximumTime(), QTime(23, 59, 59, 999));
    }
    if (editable) {
        QCOMPARE(child<QTimeEdit>(&dialog, "time_end")->time(), QTime::fromString(end, "hh:mm:ss.zzz"));
        // The last millisecond the edit can show still reaches the clip.
        child<QTimeEdit>(&dialog, "time_start")->setTime(QTime(23, 59, 59, 999));
        // 23:59:59.999 is 86,399,999,000 µs. For the 10 s range the start stops at the 10 s end.
        QCOMPARE(dialog.clips().front()->start(), std::min(range, (24 * 3600 - 1) * kSecond + 999000));
    }
}

void TestVideoCutToolDialog::rowsStackFromTheTop()
{
    auto dialog = open();
    const QList<ZuVideoCutToolClipWidget *> one = rows(*dialog);
    // QTRY waits for the layout to place the rows: the first stands 2 px below the top.
    QTRY_COMPARE(one[0]->y(), 2);
    setPosition(dialog.get(), 400);
    button(dialog.get(), "cut")->click();
    const QList<ZuVideoCutToolClipWidget *> two = rows(*dialog);
    // geometry().bottom() is y + height - 1, hence the + 1 before the 2 px gap.
    QTRY_COMPARE(two[1]->y(), two[0]->geometry().bottom() + 1 + 2);
    QCOMPARE(two[0]->y(), 2);
}

void TestVideoCutToolDialog::totals()
{
    auto dialog = open();
    QCOMPARE(child<QLabel>(dialog.get(), "clips_count")->text(), QStringLiteral("Count clips: 1"));
    QCOMPARE(child<QLabel>(dialog.get(), "clips_dur_total")->text(),
             QStringLiteral("Total duration: 00:00:10.000"));
    setPosition(dialog.get(), 400);
    button(dialog.get(), "cut")->click();
    // The new clip copies the selected 4-10 clip, so the total is 4 + 6 + 6 = 16 s.
    button(dialog.get(), "new_clip")->click();
    QCOMPARE(child<QLabel>(dialog.get(), "clips_count")->text(), QStringLiteral("Count clips: 3"));
    QCOMPARE(child<QLabel>(dialog.get(), "clips_dur_total")->text(),
             QStringLiteral("Total duration: 00:00:16.000"));
}

void TestVideoCutToolDialog::closingAsks_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("result"); // -1 still open
    // how picks the close path: the Cancel button, close(), or the Escape key.
    const int cancel = 0, close = 1, escape = 2;
    // Yes applies the changes and accepts (1), No rejects (0), Cancel keeps the dialog open.
    QTest::newRow("cancel, fresh, no") << cancel << false << false << int(QMessageBox::No) << true << 0;
    QTest::newRow("cancel, fresh, yes") << cancel << false << false << int(QMessageBox::Yes) << true << 1;
    QTest::newRow("cancel, fresh, stay")
        << cancel << false << false << int(QMessageBox::Cancel) << true << -1;
    QTest::newRow("close, fresh, no") << close << false << false << int(QMessageBox::No) << true << 0;
    QTest::newRow("escape, fresh, stay")
        << escape << false << false << int(QMessageBox::Cancel) << true << -1;
    QTest::newRow("escape, fresh, no") << escape << false << false << int(QMessageBox::No) << true << 0;
    // An unedited existing clip closes rejected and asks nothing.
    QTest::newRow("cancel, existing") << cancel << true << false << 0 << false << 0;
    QTest::newRow("close, existing") << close << true << false << 0 << false << 0;
    QTest::newRow("escape, existing") << escape << true << false << 0 << false << 0;
    QTest::newRow("escape, existing edited") << escape << true << true << int(QMessageBox::No) << true << 0;
}

void TestVideoCutToolDialog::closingAsks()
{
    QFETCH(int, how);
    QFETCH(bool, existing);
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, result);
    ZuMediaCutClip clip(10 * kSecond, 0);
    // A clip already over the whole 0-10 range, so passing it leaves the dialog unchanged.
    clip.setEnd(10 * kSecond);
    const std::vector<const ZuMediaCutClip *> clips{&clip};
    auto dialog = open(existing ? &clips : nullptr);
    QCOMPARE(dialog->isChanged(), !existing);
    if (edit) {
        // An end set at 5 s marks the dialog changed, so the edited row asks too.
        setPosition(dialog.get(), 500);
        button(dialog.get(), "set_end")->click();
    }
    ZuModalAnswerer answerer;
    if (asked) {
        // Only the rows that expect a question plan an answer. Any other box is counted by
        // unexpectedCount, checked below.
        answerer.answerMessageBox(QMessageBox::StandardButton(answer));
    }
    // QDialog's result starts at 0, the value of Rejected. Setting -1 first makes a 0 or 1 below
    // come only from closing.
    dialog->setResult(-1);
    if (how == 0) {
        button(dialog.get(), "cancel")->click();
    } else if (how == 1) {
        dialog->close();
    } else {
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    }
    QCOMPARE(answerer.seen().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(answerer.seen().front().text,
                 QStringLiteral("Some parameters have been changed.\nDo you want to apply the changes?"));
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(dialog->isVisible(), result == -1);
    if (result != -1) {
        QCOMPARE(dialog->result(), result);
    }
}

void TestVideoCutToolDialog::emptyClipIsRefusedAtOk()
{
    auto dialog = open();
    setPosition(dialog.get(), 0);
    button(dialog.get(), "cut")->click();
    // A cut at 0 leaves a first clip 0-0 with no length.
    QCOMPARE(describe(*dialog), (QStringList{"Clip 1 0-0", "Clip 2 0-10 *"}));
    ZuModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Ok);
    dialog->setResult(-1);
    // OK is refused with a message naming the empty clip, and the dialog stays open.
    button(dialog.get(), "ok")->click();
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY2(answerer.seen().front().text.contains(QStringLiteral("\"Clip 1\" has no length")),
             qPrintable(answerer.seen().front().text));
    QVERIFY(dialog->isVisible());
    // Once the empty clip is gone, OK accepts.
    emit rows(*dialog).front()->sRemoveRequest(rows(*dialog).front());
    button(dialog.get(), "ok")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestVideoCutToolDialog::enterPressesNothing()
{
    auto dialog = open();
    // The window is made active so the time edit can take the focus the key clicks need.
    dialog->activateWindow();
    auto *edit = child<QTimeEdit>(dialog.get(), "time_start");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    auto *player = child<ZuFFVideoPlayerWidget>(dialog.get(), "video_player");
    QSignalSpy pause(player, &ZuFFVideoPlayerWidget::sPauseChanged);
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    // No button is default or auto-default, so Return in an edit finds no button for QDialog to
    // press.
    for (QPushButton *each : buttons) {
        QVERIFY2(!each->autoDefault() && !each->isDefault(), qPrintable(each->objectName()));
    }
    ZuModalAnswerer answerer;
    // Both Return and keypad Enter are tried, since they are separate keys.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    QVERIFY(dialog->isVisible());
    QCOMPARE(answerer.seen().size(), 0);
    // Neither key changed the clip or closed the dialog.
    QCOMPARE(describe(*dialog), QStringList{"Clip 1 0-10 *"});
}

void TestVideoCutToolDialog::unknownLengthDividesByNothing()
{
    // A media whose probe found no length: the tool shows it without dividing by zero.
    const QString path = m_dir.filePath(QStringLiteral("tone.wav"));
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(path, nullptr, true));
    // A clip built with zero length, on media loaded without an error string.
    ZuMediaCutClip clip(0, 0);
    const std::vector<const ZuMediaCutClip *> clips{&clip};
    // The swap makes open() use this media. Swapping back restores m_media. The dialog is declared
    // after media, so it is destroyed first.
    std::swap(media, m_media);
    auto dialog = open(&clips);
    std::swap(media, m_media);
    // Slider, set start, play section and the marker all act on the zero range, and the clip stays
    // 0-0.
    setPosition(dialog.get(), 500);
    button(dialog.get(), "set_start")->click();
    button(dialog.get(), "play_section")->click();
    auto *start = child<ZuCutClipSectionMarkerWidget>(dialog.get(), "section_marker_start");
    emit start->sMovedToInBounds(0.5, 0);
    QCOMPARE(describe(*dialog), QStringList{"Clip 1 0-0 *"});
    // There is no inner point in a zero-length clip, so cut is off.
    QVERIFY(!button(dialog.get(), "cut")->isEnabled());
}

void TestVideoCutToolDialog::grab()
{
    auto dialog = open();
    setPosition(dialog.get(), 400);
    button(dialog.get(), "cut")->click();
    // The short wait lets the posted layout and paint events run before the picture is saved.
    QTest::qWait(50);
    ZuTestGrab::save(dialog.get(), QStringLiteral("wav"));
}

KELVARO_TEST_MAIN(TestVideoCutToolDialog)
#include "tst_videocuttooldialog.moc"
