/*
 * Drives ZuCutClipSectionMarkerWidget with mouse events sent straight to it and checks where it
 * moves and what it reports. Within the rectangle given to setBounds, dragging and moveToRel clamp
 * the marker and report its place as fractions through sMovedToInBounds, and a release emits
 * sMovedToInBoundsFinished. Without bounds a drag moves the marker freely and nothing is reported.
 * The last test paints a start and an end marker over a white parent and compares grabbed pictures
 * for their shape and for hover.
 */
#include <QMouseEvent>
#include <QSignalSpy>

#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tools/ZuCutClipSectionMarkerWidget.h"

namespace {

void send(QWidget *p_widget, QEvent::Type p_type, QPoint p_pos, Qt::MouseButton p_button,
          Qt::MouseButtons p_buttons)
{
    // The global position comes from the widget's own mapping; sendEvent delivers the event at
    // once, so the marker's state can be checked right after the call.
    QMouseEvent event(p_type, p_pos, p_widget->mapToGlobal(p_pos), p_button, p_buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(p_widget, &event);
}

// Presses at (4, 8) inside the marker and moves by the offset with the left button held.
void drag(ZuCutClipSectionMarkerWidget *p_marker, QPoint p_offset)
{
    const QPoint grab(4, 8);
    send(p_marker, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    // As in a real move with the button held, the event's button is NoButton while the held
    // buttons include LeftButton.
    send(p_marker, QEvent::MouseMove, grab + p_offset, Qt::NoButton, Qt::LeftButton);
}

} // namespace

class TestCutClipSectionMarker : public QObject
{
    Q_OBJECT
private slots:
    void startsAsStartMarker();
    void dragInsideBounds_data();
    void dragInsideBounds();
    void dragWithoutBoundsIsFreeAndSilent();
    void rightButtonDoesNotDrag();
    void releaseAloneFinishes();
    void zeroWidthBoundsReportZero();
    void moveToRel_data();
    void moveToRel();
    void kindAndPictures();
};

void TestCutClipSectionMarker::startsAsStartMarker()
{
    ZuCutClipSectionMarkerWidget marker(nullptr);
    QVERIFY(marker.isStartMarker());
    // A 9 by 16 size makes (8, 15) the bottom right pixel that kindAndPictures checks.
    QCOMPARE(marker.size(), QSize(9, 16));
    QVERIFY(marker.hasMouseTracking());
    QVERIFY(!marker.hasBounds());
    QCOMPARE(marker.bounds(), QRect());
}

void TestCutClipSectionMarker::dragInsideBounds_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("expectedX");
    QTest::addColumn<double>("expectedFraction");
    // Bounds from x 10 to 110 at y 2; the marker starts at x 10.
    QTest::newRow("inside") << 25 << 35 << 0.25;
    // The inside row gives 10 + 25 = 35, and (35 - 10) / 100 = 0.25. Here 10 + 100 lands exactly
    // on the right edge at 110, fraction 1.0, and 10 + 300 is clamped back to 110.
    QTest::newRow("at the right end") << 100 << 110 << 1.0;
    QTest::newRow("past the right end") << 300 << 110 << 1.0;
    // 10 - 50 = -40 is clamped to the left edge at 10, fraction 0.0.
    QTest::newRow("past the left end") << -50 << 10 << 0.0;
}

void TestCutClipSectionMarker::dragInsideBounds()
{
    QFETCH(int, dx);
    QFETCH(int, expectedX);
    QFETCH(double, expectedFraction);
    QWidget parent;
    parent.resize(200, 20);
    ZuCutClipSectionMarkerWidget marker(&parent);
    marker.move(10, 2);
    marker.setBounds(QRect(QPoint(10, 2), QPoint(110, 2)));
    QSignalSpy moved(&marker, &ZuCutClipSectionMarkerWidget::sMovedToInBounds);
    // The vertical offset of 7 is dropped as well, because the bounds are a single line at y 2.
    drag(&marker, QPoint(dx, 7));
    QCOMPARE(marker.pos(), QPoint(expectedX, 2));
    // One move gives exactly one report, even when the position was clamped.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toDouble(), expectedFraction);
    // A zero-height bounds rectangle gives no vertical fraction to speak of.
    QCOMPARE(moved.at(0).at(1).toDouble(), 0.0);
}

void TestCutClipSectionMarker::dragWithoutBoundsIsFreeAndSilent()
{
    QWidget parent;
    parent.resize(200, 100);
    ZuCutClipSectionMarkerWidget marker(&parent);
    marker.move(10, 2);
    QSignalSpy moved(&marker, &ZuCutClipSectionMarkerWidget::sMovedToInBounds);
    drag(&marker, QPoint(57, 31));
    // Free movement: (10 + 57, 2 + 31) = (67, 33).
    QCOMPARE(marker.pos(), QPoint(67, 33));
    QCOMPARE(moved.count(), 0);
    // Without bounds moveToRel leaves the marker where it is, even when told to report.
    marker.moveToRel(0.5, 0.5, true);
    QCOMPARE(marker.pos(), QPoint(67, 33));
    QCOMPARE(moved.count(), 0);
}

void TestCutClipSectionMarker::rightButtonDoesNotDrag()
{
    QWidget parent;
    ZuCutClipSectionMarkerWidget marker(&parent);
    marker.move(10, 2);
    marker.setBounds(QRect(QPoint(10, 2), QPoint(110, 2)));
    QSignalSpy moved(&marker, &ZuCutClipSectionMarkerWidget::sMovedToInBounds);
    QSignalSpy finished(&marker, &ZuCutClipSectionMarkerWidget::sMovedToInBoundsFinished);
    // A right press, move and release together neither move the marker nor report anything, not
    // even a finish.
    send(&marker, QEvent::MouseButtonPress, QPoint(4, 8), Qt::RightButton, Qt::RightButton);
    send(&marker, QEvent::MouseMove, QPoint(40, 8), Qt::NoButton, Qt::RightButton);
    send(&marker, QEvent::MouseButtonRelease, QPoint(40, 8), Qt::RightButton, Qt::NoButton);
    QCOMPARE(marker.pos(), QPoint(10, 2));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(finished.count(), 0);
}

void TestCutClipSectionMarker::releaseAloneFinishes()
{
    ZuCutClipSectionMarkerWidget marker(nullptr);
    QSignalSpy finished(&marker, &ZuCutClipSectionMarkerWidget::sMovedToInBoundsFinished);
    // A release with no press before it still reports one finished move.
    send(&marker, QEvent::MouseButtonRelease, QPoint(4, 8), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(finished.count(), 1);
}

void TestCutClipSectionMarker::zeroWidthBoundsReportZero()
{
    QWidget parent;
    ZuCutClipSectionMarkerWidget marker(&parent);
    marker.move(30, 2);
    marker.setBounds(QRect(QPoint(30, 2), QPoint(30, 2)));
    QSignalSpy moved(&marker, &ZuCutClipSectionMarkerWidget::sMovedToInBounds);
    // With bounds of zero width and height, a drag of 20 leaves x at 30, and the fraction 0 comes
    // without a division by zero.
    drag(&marker, QPoint(20, 0));
    QCOMPARE(marker.pos(), QPoint(30, 2));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toDouble(), 0.0);
    // The vertical fraction of a zero-height rectangle must be a number, not NaN.
    QVERIFY(!qIsNaN(moved.at(0).at(1).toDouble()));
}

void TestCutClipSectionMarker::moveToRel_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<double>("reportedX");
    // Bounds (10, 4) to (110, 14).
    QTest::newRow("origin") << 0.0 << 0.0 << QPoint(10, 4) << 0.0;
    // Middle: 10 + 0.5 * 100 = 60 and 4 + 0.5 * 10 = 9.
    QTest::newRow("middle") << 0.5 << 0.5 << QPoint(60, 9) << 0.5;
    // 10 + 0.333 * 100 = 43.3 is cut to 43, while the reported fraction stays 0.333 instead of
    // being recomputed from the pixel.
    QTest::newRow("truncated") << 0.333 << 0.0 << QPoint(43, 4) << 0.333;
    // Fractions above 1 or below 0 clamp to the far corners of the bounds.
    QTest::newRow("clamped high") << 1.7 << 2.0 << QPoint(110, 14) << 1.0;
    QTest::newRow("clamped low") << -0.5 << -1.0 << QPoint(10, 4) << 0.0;
}

void TestCutClipSectionMarker::moveToRel()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPoint, expected);
    QFETCH(double, reportedX);
    QWidget parent;
    ZuCutClipSectionMarkerWidget marker(&parent);
    marker.setBounds(QRect(QPoint(10, 4), QPoint(110, 14)));
    QSignalSpy moved(&marker, &ZuCutClipSectionMarkerWidget::sMovedToInBounds);
    // Passing false moves without reporting; the marker is then put back at (0, 0) so that the
    // reporting call has to move it again.
    marker.moveToRel(x, y, false);
    QCOMPARE(marker.pos(), expected);
    QCOMPARE(moved.count(), 0);
    marker.move(0, 0);
    marker.moveToRel(x, y, true);
    QCOMPARE(marker.pos(), expected);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toDouble(), reportedX);
}

void TestCutClipSectionMarker::kindAndPictures()
{
    QWidget parent;
    parent.setStyleSheet(QStringLiteral("background: white"));
    parent.resize(40, 20);
    ZuCutClipSectionMarkerWidget start(&parent);
    ZuCutClipSectionMarkerWidget end(&parent);
    end.setStartMarker(false);
    QVERIFY(!end.isStartMarker());
    end.move(20, 2);
    start.move(5, 2);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QImage normal = start.grab().toImage();
    // The start marker stands with its right edge on the point, the end marker with its left.
    QVERIFY(qAlpha(normal.pixel(8, 15)) > 0 || normal.pixelColor(8, 15) != Qt::white);
    // The start marker's pixel (8, 15) checked above is its bottom right. The end marker must
    // cover its bottom left (0, 15) and leave its top right (8, 0) white or transparent.
    const QImage endImage = end.grab().toImage();
    QVERIFY(endImage.pixelColor(0, 15) != Qt::white);
    QVERIFY(endImage.pixelColor(8, 0) == Qt::white || qAlpha(endImage.pixel(8, 0)) == 0);
    // Enter and Leave are sent directly, so hover changes without a real pointer; the picture must
    // differ while hovered and come back exactly afterwards.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&start, &enter);
    QVERIFY(start.isHovered());
    QVERIFY(start.grab().toImage() != normal);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&start, &leave);
    QVERIFY(!start.isHovered());
    QCOMPARE(start.grab().toImage(), normal);
    ZuTestGrab::save(&parent, QStringLiteral("markers"));
}

KELVARO_TEST_MAIN(TestCutClipSectionMarker)
#include "tst_cutclipsectionmarker.moc"
