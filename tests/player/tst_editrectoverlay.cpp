/*
 * Checks ZuEditRectOverlay, which edits a rectangle given in reference (video) coordinates while
 * it is shown scaled in a widget. zones() scales the rectangle and builds hit zones around it:
 * outline, side bands, handles and a centre cross. hitTest and cursorShape turn a point into a
 * part and a cursor. track() keeps drag state across calls. Each call passes the global pointer,
 * the button state and the widget's global origin, and gets back a Step with the cursor part and,
 * when a grab moved, a request in reference units.
 */
#include "player/ZuEditRectOverlay.h"
#include "tests/support/ZuTestMain.h"

using Part = ZuEditableRectPointOrSide;
using Scale = ZuEditRectOverlay::Scale;

// Registers Scale with Qt's metatype system, which QTest needs to carry it in a data column.
Q_DECLARE_METATYPE(ZuEditRectOverlay::Scale)

class tst_EditRectOverlay : public QObject
{
    Q_OBJECT

private slots:
    void zonesScaleFromReferenceToArea_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<Scale>("scale");
        QTest::addColumn<QRect>("outline");
        QTest::addColumn<QRect>("topLeftHandle");
        QTest::addColumn<QRect>("bottomRightHandle");
        QTest::addColumn<QRect>("rightBand");

        // Scale holds the display size first and the video size second, here a factor of 2. The
        // rectangle doubles to (20, 20, 200, 100), and each 10 by 10 handle is centred on its
        // point, bottom right on (220, 120). The right band spans x 215 to 225 and runs from
        // handle top 15 to handle bottom 125.
        QTest::newRow("twice the reference")
            << QRect(10, 10, 100, 50) << Scale{QSize(400, 200), QSize(200, 100)} << QRect(20, 20, 200, 100)
            << QRect(15, 15, 10, 10) << QRect(215, 115, 10, 10) << QRect(215, 15, 10, 110);
        // Equal sizes keep the rectangle as it is. In the next row the factor is 0.5: (3, 1, 5, 3)
        // gives 1.5, 0.5, 2.5, 1.5, rounded to (2, 1, 3, 2). Handles and band are laid around that
        // rounded outline, bottom right centred on (5, 3).
        QTest::newRow("same size") << QRect(0, 0, 50, 30) << Scale{QSize(80, 60), QSize(80, 60)}
                                   << QRect(0, 0, 50, 30) << QRect(-5, -5, 10, 10) << QRect(45, 25, 10, 10)
                                   << QRect(45, -5, 10, 40);
        // Halves round up: 1.5 to 2, 0.5 to 1, 2.5 to 3.
        QTest::newRow("halves") << QRect(3, 1, 5, 3) << Scale{QSize(100, 100), QSize(200, 200)}
                                << QRect(2, 1, 3, 2) << QRect(-3, -4, 10, 10) << QRect(0, -2, 10, 10)
                                << QRect(0, -4, 10, 12);
    }
    void zonesScaleFromReferenceToArea()
    {
        QFETCH(QRect, rect);
        QFETCH(Scale, scale);
        // Index 0 is the outline; other zones are indexed by their Part value.
        const ZuEditRectOverlay::Zones zones = ZuEditRectOverlay::zones(rect, scale);
        QTEST(zones[0], "outline");
        QTEST(zones[size_t(Part::TopLeftPoint)], "topLeftHandle");
        QTEST(zones[size_t(Part::BottomRightPoint)], "bottomRightHandle");
        QTEST(zones[size_t(Part::RightSide)], "rightBand");
    }

    void zonesOfEveryPart()
    {
        const ZuEditRectOverlay::Zones zones =
            ZuEditRectOverlay::zones(QRect(10, 20, 100, 50), Scale{QSize(200, 100), QSize(200, 100)});
        // In order: the outline; top, left, right and bottom bands, 10 wide and reaching 5 past
        // the corners; the eight handles row by row from top left; and a 20 by 1 and a 1 by 20
        // line crossing at the centre (60, 45).
        const QVector<QRect> expected{
            {10, 20, 100, 50}, {5, 15, 110, 10}, {5, 15, 10, 60},   {105, 15, 10, 60}, {5, 65, 110, 10},
            {5, 15, 10, 10},   {55, 15, 10, 10}, {105, 15, 10, 10}, {5, 40, 10, 10},   {105, 40, 10, 10},
            {5, 65, 10, 10},   {55, 65, 10, 10}, {105, 65, 10, 10}, {50, 45, 20, 1},   {60, 35, 1, 20}};
        for (int i = 0; i < ZuEditRectOverlay::ZoneCount; ++i) {
            QVERIFY2(zones[size_t(i)] == expected.at(i), qPrintable(QStringLiteral("zone %1").arg(i)));
        }
    }

    void hitZonesTakePrecedence_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Part>("part");
        // The rectangle (20, 20, 200, 100) of the first geometry row.
        QTest::newRow("handle over the top band") << QPoint(15, 15) << Part::TopLeftPoint;
        // Handles win over the bands beneath them. A zone counts its far border, one past
        // QRect::right(): handle (15, 15, 10, 10) takes 25, and the right band ends at 225, so 226
        // hits nothing.
        QTest::newRow("handle's far border") << QPoint(25, 25) << Part::TopLeftPoint;
        QTest::newRow("top band beside the handle") << QPoint(26, 15) << Part::TopSide;
        QTest::newRow("one right of the right edge") << QPoint(221, 40) << Part::RightSide;
        QTest::newRow("band's outer border") << QPoint(225, 40) << Part::RightSide;
        QTest::newRow("beyond the band") << QPoint(226, 40) << Part::None;
        QTest::newRow("left band") << QPoint(18, 60) << Part::LeftSide;
        QTest::newRow("bottom band") << QPoint(60, 124) << Part::BottomSide;
        QTest::newRow("inside") << QPoint(60, 60) << Part::Inside;
        // Middle handles sit on the side midpoints (120, 20) and (220, 70); (225, 125) is the far
        // corner of the bottom-right handle.
        QTest::newRow("top middle handle") << QPoint(120, 20) << Part::TopPoint;
        QTest::newRow("right middle handle") << QPoint(220, 70) << Part::RightPoint;
        QTest::newRow("bottom right handle") << QPoint(225, 125) << Part::BottomRightPoint;
        QTest::newRow("outside") << QPoint(300, 300) << Part::None;
    }
    void hitZonesTakePrecedence()
    {
        QFETCH(QPoint, point);
        QFETCH(Part, part);
        const ZuEditRectOverlay::Zones zones =
            ZuEditRectOverlay::zones(QRect(10, 10, 100, 50), Scale{QSize(400, 200), QSize(200, 100)});
        QCOMPARE(int(ZuEditRectOverlay::hitTest(zones, point)), int(part));
    }

    void cursorShapes_data()
    {
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("shape");
        QTest::newRow("none") << Part::None << int(Qt::ArrowCursor);
        QTest::newRow("inside") << Part::Inside << int(Qt::SizeAllCursor);
        QTest::newRow("top side") << Part::TopSide << int(Qt::SizeVerCursor);
        QTest::newRow("left side") << Part::LeftSide << int(Qt::SizeHorCursor);
        // Diagonal cursors pair opposite corners: top left with bottom right, top right with
        // bottom left.
        QTest::newRow("top left") << Part::TopLeftPoint << int(Qt::SizeFDiagCursor);
        QTest::newRow("top right") << Part::TopRightPoint << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom left") << Part::BottomLeftPoint << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom right") << Part::BottomRightPoint << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom point") << Part::BottomPoint << int(Qt::SizeVerCursor);
        QTest::newRow("right point") << Part::RightPoint << int(Qt::SizeHorCursor);
    }
    void cursorShapes()
    {
        QFETCH(Part, part);
        QFETCH(int, shape);
        QCOMPARE(int(ZuEditRectOverlay::cursorShape(part)), shape);
    }

    void zeroSidesGiveNoScale_data()
    {
        QTest::addColumn<Scale>("scale");
        QTest::addColumn<bool>("valid");
        QTest::newRow("normal") << Scale{QSize(400, 200), QSize(200, 100)} << true;
        // A zero side in either size makes the scale invalid.
        QTest::newRow("no display width") << Scale{QSize(0, 200), QSize(200, 100)} << false;
        QTest::newRow("no video height") << Scale{QSize(400, 200), QSize(200, 0)} << false;
        QTest::newRow("nothing decoded") << Scale{QSize(0, 0), QSize(0, 0)} << false;
    }
    void zeroSidesGiveNoScale()
    {
        QFETCH(Scale, scale);
        QTEST(scale.isValid(), "valid");
    }

    // The widget at global (100, 50), twice the reference; rectangle (10, 10, 100, 50)
    // shows as (20, 20, 200, 100), its top-left handle at global (115..125, 65..75).
    void dragReportsInReferenceCoordinates()
    {
        const Scale scale{QSize(400, 200), QSize(200, 100)};
        const ZuEditRectOverlay::Zones zones = ZuEditRectOverlay::zones(QRect(10, 10, 100, 50), scale);
        const QPoint origin(100, 50);
        ZuEditRectOverlay overlay;

        // Global (120, 70) minus the origin is (20, 20), inside the top-left handle; with the
        // button up this only hovers and sets the cursor part.
        ZuEditRectOverlay::Step step = overlay.track(zones, scale, QPoint(120, 70), false, origin);
        QCOMPARE(int(step.cursorPart), int(Part::TopLeftPoint));
        QVERIFY(!step.hasRequest);

        // The press grabs the part under the pointer but asks for nothing yet.
        step = overlay.track(zones, scale, QPoint(120, 70), true, origin);
        QVERIFY(!step.hasRequest);
        QCOMPARE(int(overlay.grabbedPart()), int(Part::TopLeftPoint));

        // Moving 3 display pixels is 1.5 reference units: x is (123 - 100) / 2 = 11.5, and the
        // press point (120, 70) maps to (10, 10) for xOnLDown and yOnLDown.
        step = overlay.track(zones, scale, QPoint(123, 70), true, origin);
        QVERIFY(step.hasRequest);
        QCOMPARE(int(step.request.part), int(Part::TopLeftPoint));
        QCOMPARE(step.request.deltaX, 1.5);
        QCOMPARE(step.request.deltaY, 0.0);
        QCOMPARE(step.request.x, 11.5);
        QCOMPARE(step.request.y, 10.0);
        QCOMPARE(step.request.xOnLDown, 10.0);
        QCOMPARE(step.request.yOnLDown, 10.0);
        QCOMPARE(int(step.cursorPart), int(Part::TopLeftPoint));

        // No movement, no request; the grabbed part keeps its cursor off the rectangle.
        step = overlay.track(zones, scale, QPoint(123, 70), true, origin);
        QVERIFY(!step.hasRequest);
        // Deltas run from the last tracked point (123, 70), not from the press. The cursor stays
        // on the grabbed handle though the pointer is far off the rectangle.
        step = overlay.track(zones, scale, QPoint(600, 600), true, origin);
        QVERIFY(step.hasRequest);
        QCOMPARE(int(step.cursorPart), int(Part::TopLeftPoint));
        QCOMPARE(step.request.deltaX, (600 - 123) / 2.0);
        QCOMPARE(step.request.deltaY, (600 - 70) / 2.0);

        // Released outside: the grab ends wherever the pointer is.
        step = overlay.track(zones, scale, QPoint(600, 600), false, origin);
        QVERIFY(!step.hasRequest);
        QVERIFY(!overlay.isDragging());
        QCOMPARE(int(overlay.grabbedPart()), int(Part::None));
        QCOMPARE(int(step.cursorPart), int(Part::None));

        // A press outside every zone drags nothing, reported as None.
        overlay.track(zones, scale, QPoint(600, 600), true, origin);
        // The press at (600, 600) hit no zone, yet moving 2 pixels still yields a request, with
        // part None.
        step = overlay.track(zones, scale, QPoint(602, 600), true, origin);
        QVERIFY(step.hasRequest);
        QCOMPARE(int(step.request.part), int(Part::None));
        QCOMPARE(int(step.cursorPart), int(Part::None));
    }

    void pressPositionFollowsAMovedWidget()
    {
        const Scale scale{QSize(200, 100), QSize(200, 100)};
        const ZuEditRectOverlay::Zones zones = ZuEditRectOverlay::zones(QRect(10, 10, 100, 50), scale);
        ZuEditRectOverlay overlay;
        // Identity scale: the press at (50, 30) with origin (0, 0) lands inside the rectangle.
        overlay.track(zones, scale, QPoint(50, 30), true, QPoint(0, 0));
        // The window moved by (5, 5) during the drag: the press maps into the widget anew.
        const ZuEditRectOverlay::Step step = overlay.track(zones, scale, QPoint(52, 30), true, QPoint(5, 5));
        QVERIFY(step.hasRequest);
        QCOMPARE(int(step.request.part), int(Part::Inside));
        // The press is mapped with the current origin (5, 5), giving (45, 25), and x is 52 - 5 =
        // 47.
        QCOMPARE(step.request.xOnLDown, 45.0);
        QCOMPARE(step.request.yOnLDown, 25.0);
        QCOMPARE(step.request.x, 47.0);
    }

    void endDragForgetsTheGrab()
    {
        const Scale scale{QSize(200, 100), QSize(200, 100)};
        const ZuEditRectOverlay::Zones zones = ZuEditRectOverlay::zones(QRect(10, 10, 100, 50), scale);
        ZuEditRectOverlay overlay;
        overlay.track(zones, scale, QPoint(50, 30), true, QPoint(0, 0));
        QVERIFY(overlay.isDragging());
        overlay.endDrag();
        QVERIFY(!overlay.isDragging());
        QCOMPARE(int(overlay.grabbedPart()), int(Part::None));
        // Still pressed at the next tick: a new grab, not a jump from the old position.
        const ZuEditRectOverlay::Step step = overlay.track(zones, scale, QPoint(90, 30), true, QPoint(0, 0));
        QVERIFY(!step.hasRequest);
        // (90, 30) lies inside (10, 10, 100, 50), so the new grab takes Inside.
        QCOMPARE(int(overlay.grabbedPart()), int(Part::Inside));
    }
};

KELVARO_TEST_MAIN(tst_EditRectOverlay)
#include "tst_editrectoverlay.moc"
