/*
 * Checks ZuRectFitter::fitRect, which places a source rectangle in a target rectangle in one of
 * several ways. Kind 0 returns the target. Kind 1 scales the source to fit inside the target, kind
 * 2 scales it to cover the target, and kind 3 takes the mean of those two results. Any other kind
 * returns the source unchanged, position included. The result is centred in the target. When
 * canGrow is false, a source smaller than the target keeps its size, but a larger source is still
 * shrunk. The integer overload works on inclusive QRect edges and rounds as Qt does.
 */
#include "media/ZuRectFitter.h"
#include "tests/support/ZuTestMain.h"

class TestRectFitter : public QObject
{
    Q_OBJECT
private slots:
    void floatingFit_data();
    void floatingFit();
    void integerFit_data();
    void integerFit();
};

void TestRectFitter::floatingFit_data()
{
    QTest::addColumn<QRectF>("source");
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("canGrow");
    QTest::addColumn<QRectF>("expected");

    const QRectF hd(0, 0, 1920, 1080);
    const QRectF square(0, 0, 1000, 1000);
    // Covering a 1000 square with a 16:9 picture needs a height of 1000, so the width is
    // 1000*1920/1080, about 1777.78, and x is (1000-1777.78)/2, about -388.89.
    const double fillWidth = 1000.0 * 1920.0 / 1080.0;
    const QRectF fill((1000.0 - fillWidth) / 2, 0, fillWidth, 1000);
    // Fitting inside keeps a width of 1000, so the height is 1000*1080/1920 = 562.5 and y is
    // (1000-562.5)/2 = 218.75.
    const QRectF inside(0, 218.75, 1000, 562.5);
    QTest::newRow("fit inside: letterbox bars above and below") << hd << square << 1 << true << inside;
    QTest::newRow("fill: cut left and right") << hd << square << 2 << true << fill;
    // Medium is the mean of x, y, width and height taken one at a time, which gives about -194.4,
    // 109.4, 1388.9 and 781.25.
    QTest::newRow("medium: mean of inside and fill")
        << hd << square << 3 << true
        << QRectF((inside.x() + fill.x()) / 2, (inside.y() + fill.y()) / 2,
                  (inside.width() + fill.width()) / 2, (inside.height() + fill.height()) / 2);

    const QRectF small(0, 0, 320, 240);
    // Without growing, 320x240 keeps its size in 1920x1080 and is centred at x (1920-320)/2 = 800
    // and y (1080-240)/2 = 420.
    QTest::newRow("no grow keeps a small picture centred")
        << small << hd << 1 << false << QRectF(800, 420, 320, 240);
    // The height limits the scale: 1080/240 = 4.5 gives 1440x1080, centred at x (1920-1440)/2 =
    // 240.
    QTest::newRow("can grow enlarges to the target's height")
        << small << hd << 1 << true << QRectF(240, 0, 1440, 1080);
    // Fill would scale by 1920/320 = 6, so with growing forbidden the result is the same as for
    // fit inside.
    QTest::newRow("fill without growing keeps the small picture")
        << small << hd << 2 << false << QRectF(800, 420, 320, 240);
    // canGrow only limits enlarging. A picture bigger than the target is still shrunk to the
    // letterbox result.
    QTest::newRow("no grow still shrinks a large picture") << hd << square << 1 << false << inside;

    const QRectF offsetTarget(100, 50, 400, 400);
    // The source's own position does not matter. 200x100 scales by 2 to 400x200, takes the
    // target's x of 100, and takes y 50 + (400-200)/2 = 150.
    QTest::newRow("centred in a target away from the origin")
        << QRectF(7, 9, 200, 100) << offsetTarget << 1 << true << QRectF(100, 150, 400, 200);

    const QRectF sameRatio(10, 20, 1280, 720);
    // 1280x720 has the same ratio as 1920x1080, so inside, fill and medium all land exactly on the
    // target.
    QTest::newRow("same ratio, inside") << hd << sameRatio << 1 << true << sameRatio;
    QTest::newRow("same ratio, fill") << hd << sameRatio << 2 << true << sameRatio;
    QTest::newRow("same ratio, medium") << hd << sameRatio << 3 << true << sameRatio;

    // Stretch returns the target even though canGrow is false and the source is smaller.
    QTest::newRow("stretch returns the target") << small << offsetTarget << 0 << false << offsetTarget;
    QTest::newRow("unknown kind returns the source")
        << QRectF(5, 6, 320, 240) << hd << 7 << true << QRectF(5, 6, 320, 240);
    QTest::newRow("negative kind returns the source")
        << QRectF(5, 6, 320, 240) << hd << -1 << true << QRectF(5, 6, 320, 240);
}

void TestRectFitter::floatingFit()
{
    QFETCH(QRectF, source);
    QFETCH(QRectF, target);
    QFETCH(int, kind);
    QFETCH(bool, canGrow);
    QFETCH(QRectF, expected);
    QCOMPARE(ZuRectFitter::fitRect(source, target, kind, canGrow), expected);
}

void TestRectFitter::integerFit_data()
{
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("expected");

    const QRect hd(QPoint(0, 0), QPoint(1919, 1079));
    const QRect square(QPoint(0, 0), QPoint(999, 999));
    // Corner-point rectangles are inclusive. The hd source is 1920 wide (0..1919), and the result
    // rows 219..780 are the 562.5-high letterbox after rounding.
    QTest::newRow("inside") << hd << square << 1 << QRect(QPoint(0, 219), QPoint(999, 780));
    // Columns -389..1388 are 1778 wide, which is the 1777.78 fill width after rounding, with the
    // left edge past the target.
    QTest::newRow("fill") << hd << square << 2 << QRect(QPoint(-389, 0), QPoint(1388, 999));
    // Each edge lies about halfway between the inside and fill results, for example -194 between 0
    // and -389.
    QTest::newRow("medium") << hd << square << 3 << QRect(QPoint(-194, 109), QPoint(1193, 890));
    // Stretch returns the target's edges whatever the source size.
    QTest::newRow("stretch") << QRect(0, 0, 7, 3) << square << 0 << square;
    QTest::newRow("unknown kind") << QRect(3, 4, 20, 10) << square << 7 << QRect(3, 4, 20, 10);

    // Qt's rounding: halves go towards positive infinity on both sides of zero.
    QTest::newRow("x 2.5 rounds to 3")
        << QRect(0, 0, 5, 10) << QRect(0, 0, 10, 10) << 1 << QRect(QPoint(3, 0), QPoint(7, 9));
    // A target that starts at -5 puts the 5-wide picture at -5 + (10-5)/2 = -2.5, which rounds up
    // to -2.
    QTest::newRow("x -2.5 rounds to -2")
        << QRect(0, 0, 5, 10) << QRect(-5, 0, 10, 10) << 1 << QRect(QPoint(-2, 0), QPoint(2, 9));
    // 52x100 scales by 0.1 to 5.2 wide, so x is -5 + (10-5.2)/2 = -2.6. That is more than half
    // below -2, so it rounds to -3.
    QTest::newRow("x -2.6 rounds to -3")
        << QRect(0, 0, 52, 100) << QRect(-5, 0, 10, 10) << 1 << QRect(QPoint(-3, 0), QPoint(2, 9));
}

void TestRectFitter::integerFit()
{
    QFETCH(QRect, source);
    QFETCH(QRect, target);
    QFETCH(int, kind);
    QFETCH(QRect, expected);
    // The integer form is only run with canGrow true, so the no-grow rules are checked only
    // through the floating rows.
    QCOMPARE(ZuRectFitter::fitRect(source, target, kind, true), expected);
}

KELVARO_TEST_MAIN(TestRectFitter)
#include "tst_rectfitter.moc"
