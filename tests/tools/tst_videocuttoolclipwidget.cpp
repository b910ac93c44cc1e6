/*
 * Tests ZuVideoCutToolClipWidget, the row that shows one ZuMediaCutClip. Its name, start, length
 * and end labels show hours, minutes, seconds and milliseconds, and a read-only ZuSlider
 * highlights the clip in thousandths of the media's length. The row updates itself when the clip
 * changes, and it swaps a loading picture for the clip's snapshot as the clip announces one. It
 * paints hovered and selected backgrounds, with selection winning, and turns presses and button
 * clicks into request signals. A row without a clip still shows placeholders.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "media/ZuMediaCutClip.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tools/ZuVideoCutToolClipWidget.h"
#include "widgets/ZuSlider.h"

namespace {

// Times are in microseconds.
constexpr qint64 kSecond = 1000000;

QString labelText(const ZuVideoCutToolClipWidget &p_row, const char *p_name)
{
    // Finds one of the row's labels by its object name.
    return p_row.findChild<QLabel *>(QLatin1String(p_name))->text();
}

void hover(QWidget *p_widget, bool p_in)
{
    // Enter and Leave are sent straight to the widget, so hovering needs no real pointer.
    QEvent event(p_in ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(p_widget, &event);
}

} // namespace

class TestVideoCutToolClipWidget : public QObject
{
    Q_OBJECT
private slots:
    void showsTimesAndRange_data();
    void showsTimesAndRange();
    void followsTheClip();
    void picturesReplaceTheLoadingPicture();
    void selectedWinsOverHovered();
    void pressesAndButtons();
    void withoutClip();
};

void TestVideoCutToolClipWidget::showsTimesAndRange_data()
{
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("durationText");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("whole") << 10 * kSecond << qint64(0) << 10 * kSecond << "00:00:00.000"
                           << "00:00:10.000"
                           << "00:00:10.000" << 0 << 1000;
    // 2.5 to 4 s of 10 s: duration 1.5 s, highlight 2500000 / 10000000 * 1000 = 250 to 400.
    QTest::newRow("inside") << 10 * kSecond << 2500000LL << 4 * kSecond << "00:00:02.500"
                            << "00:00:01.500"
                            << "00:00:04.000" << 250 << 400;
    // Hours fill the first field: 3600 of 7200 s is 500, and 5400 of 7200 s is 750.
    QTest::newRow("long") << 7200 * kSecond << 3600 * kSecond << 5400 * kSecond << "01:00:00.000"
                          << "00:30:00.000"
                          << "01:30:00.000" << 500 << 750;
    // A media of unknown length gives no range to show, and nothing divides by zero.
    QTest::newRow("unknown length") << qint64(0) << qint64(0) << qint64(0) << "00:00:00.000"
                                    << "00:00:00.000"
                                    << "00:00:00.000" << 0 << 0;
}

void TestVideoCutToolClipWidget::showsTimesAndRange()
{
    QFETCH(qint64, bound);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    ZuMediaCutClip clip(bound, 0);
    clip.setEnd(end);
    clip.setStart(start);
    clip.setName(QStringLiteral("Clip 3"));
    ZuVideoCutToolClipWidget row(nullptr, &clip);
    QCOMPARE(labelText(row, "name"), QStringLiteral("Clip 3"));
    QTEST(labelText(row, "start"), "startText");
    QTEST(labelText(row, "duration"), "durationText");
    QTEST(labelText(row, "end"), "endText");
    const auto *section = row.findChild<ZuSlider *>(QStringLiteral("section"));
    // hasHighlightedRange holds even for the unknown-length row, whose range is then 0 to 0.
    QVERIFY(section->hasHighlightedRange());
    QTEST(section->highlightedRangeStart(), "low");
    QTEST(section->highlightedRangeEnd(), "high");
    // The slider only shows the range: it has no handle and takes no input.
    QVERIFY(!section->handleVisible());
    QVERIFY(section->interactionDisabled());
}

void TestVideoCutToolClipWidget::followsTheClip()
{
    ZuMediaCutClip clip(10 * kSecond, 0);
    clip.setEnd(10 * kSecond);
    ZuVideoCutToolClipWidget row(nullptr, &clip);
    const auto *section = row.findChild<ZuSlider *>(QStringLiteral("section"));
    // Nothing is called on the row after it is built; each change to the clip shows up in the row
    // at once.
    clip.setStart(2 * kSecond);
    QCOMPARE(labelText(row, "start"), QStringLiteral("00:00:02.000"));
    QCOMPARE(labelText(row, "duration"), QStringLiteral("00:00:08.000"));
    // 2 s of 10 s gives 200.
    QCOMPARE(section->highlightedRangeStart(), 200);
    clip.setEnd(6 * kSecond);
    QCOMPARE(labelText(row, "end"), QStringLiteral("00:00:06.000"));
    QCOMPARE(labelText(row, "duration"), QStringLiteral("00:00:04.000"));
    // 6 s of 10 s gives 600.
    QCOMPARE(section->highlightedRangeEnd(), 600);
    clip.setName(QStringLiteral("Clip 9"));
    QCOMPARE(labelText(row, "name"), QStringLiteral("Clip 9"));
}

void TestVideoCutToolClipWidget::picturesReplaceTheLoadingPicture()
{
    ZuMediaCutClip clip(10 * kSecond, 0);
    // A picture held before the row exists is not shown: the row waits for an announced one.
    QImage *held = new QImage(10, 10, QImage::Format_RGB32);
    held->fill(Qt::blue);
    clip.setSnapshotImage(held);
    ZuVideoCutToolClipWidget row(nullptr, &clip);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    auto *snapshot = row.findChild<QLabel *>(QStringLiteral("snapshot"));
    auto *loading = row.findChild<QLabel *>(QStringLiteral("snapshot_loading"));
    QVERIFY(!snapshot->isVisible());
    QVERIFY(loading->isVisible());
    // The loading label shows a picture of its own while it waits.
    QVERIFY(!loading->pixmap(Qt::ReturnByValue).isNull());

    QImage *picture = new QImage(100, 80, QImage::Format_RGB32);
    picture->fill(QColor(10, 200, 30));
    // Announcing a new picture through setSnapshotImage swaps the loading label for the snapshot.
    clip.setSnapshotImage(picture);
    QVERIFY(snapshot->isVisible());
    QVERIFY(!loading->isVisible());
    const QPixmap shown = snapshot->pixmap(Qt::ReturnByValue);
    // The 100 by 80 picture is shown at 70 by 48, and its centre (35, 24) keeps the fill colour.
    QCOMPARE(shown.size(), QSize(70, 48));
    QCOMPARE(shown.toImage().pixelColor(35, 24), QColor(10, 200, 30));
    ZuTestGrab::save(&row, QStringLiteral("picture"));

    // A null picture brings the loading label back.
    clip.setSnapshotImage(nullptr);
    QVERIFY(!snapshot->isVisible());
    QVERIFY(loading->isVisible());
}

void TestVideoCutToolClipWidget::selectedWinsOverHovered()
{
    ZuMediaCutClip clip(10 * kSecond, 0);
    ZuVideoCutToolClipWidget row(nullptr, &clip);
    row.resize(746, 52);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // A spot between the widgets of the row, where only the row paints.
    const QPoint spot(row.width() - 30, row.height() - 3);
    const QColor plain = row.grab().toImage().pixelColor(spot);
    // The plain background must differ from both colours, or the comparisons below would prove
    // nothing.
    QVERIFY(plain != ZuVideoCutToolClipWidget::selectedColor());
    QVERIFY(plain != ZuVideoCutToolClipWidget::hoveredColor());

    hover(&row, true);
    // Hover comes first. Selecting while hovered switches to the selected colour, which stays
    // after the pointer leaves until the clip is deselected.
    QCOMPARE(row.grab().toImage().pixelColor(spot), ZuVideoCutToolClipWidget::hoveredColor());
    clip.setSelected(true);
    QCOMPARE(row.grab().toImage().pixelColor(spot), ZuVideoCutToolClipWidget::selectedColor());
    ZuTestGrab::save(&row, QStringLiteral("selected_hovered"));
    hover(&row, false);
    QCOMPARE(row.grab().toImage().pixelColor(spot), ZuVideoCutToolClipWidget::selectedColor());
    clip.setSelected(false);
    QCOMPARE(row.grab().toImage().pixelColor(spot), plain);
}

void TestVideoCutToolClipWidget::pressesAndButtons()
{
    ZuMediaCutClip clip(10 * kSecond, 0);
    ZuVideoCutToolClipWidget row(nullptr, &clip);
    row.show();
    QSignalSpy select(&row, &ZuVideoCutToolClipWidget::sSelectRequest);
    QSignalSpy remove(&row, &ZuVideoCutToolClipWidget::sRemoveRequest);
    QSignalSpy up(&row, &ZuVideoCutToolClipWidget::sMoveUpRequest);
    QSignalSpy down(&row, &ZuVideoCutToolClipWidget::sMoveDownRequest);
    // A right press inside the row asks for nothing; a left press asks for selection and passes
    // the row itself.
    QTest::mousePress(&row, Qt::RightButton, Qt::NoModifier, QPoint(300, 40));
    QCOMPARE(select.count(), 0);
    QTest::mousePress(&row, Qt::LeftButton, Qt::NoModifier, QPoint(300, 40));
    QCOMPARE(select.count(), 1);
    QCOMPARE(select.at(0).at(0).value<ZuVideoCutToolClipWidget *>(), &row);

    // Each button sends its own request exactly once.
    row.findChild<QPushButton *>(QStringLiteral("remove"))->click();
    row.findChild<QPushButton *>(QStringLiteral("move_up"))->click();
    row.findChild<QPushButton *>(QStringLiteral("move_down"))->click();
    QCOMPARE(remove.count(), 1);
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 1);

    // Each button is enabled on its own: turning off remove and move up leaves move down on.
    row.setRemoveEnabled(false);
    row.setMoveUpEnabled(false);
    QVERIFY(!row.isRemoveEnabled());
    QVERIFY(!row.isMoveUpEnabled());
    QVERIFY(row.isMoveDownEnabled());
}

void TestVideoCutToolClipWidget::withoutClip()
{
    // Without a clip the row shows "..." and a zero start, and hovering and painting through grab
    // must still work.
    ZuVideoCutToolClipWidget row(nullptr, nullptr);
    QCOMPARE(row.clip(), nullptr);
    QCOMPARE(labelText(row, "name"), QStringLiteral("..."));
    QCOMPARE(labelText(row, "start"), QStringLiteral("00:00:00.000"));
    hover(&row, true);
    row.grab();
}

KELVARO_TEST_MAIN(TestVideoCutToolClipWidget)
#include "tst_videocuttoolclipwidget.moc"
