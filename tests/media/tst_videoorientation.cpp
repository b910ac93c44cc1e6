/*
 * Checks ZuVideoOrientation, which describes eight picture orientations as corner maps naming the
 * source corner shown at each output corner. The tests compare every orientation with a fixed
 * table of index, corners, axis swap and FFmpeg transpose filter text. They then check the mirror
 * and rotate operations against a table of resulting indexes, along with several ways those
 * operations compose. Last, FFmpeg runs each filter through ZuTestMedia on a four-colour picture
 * to confirm the real output corners. Each `_data` slot feeds its rows to the slot of the same
 * name, which reads them with QFETCH.
 */
#include <QImage>
#include <QTemporaryDir>

#include "media/ZuVideoOrientation.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

using Corners = QVector<int>;

class TestVideoOrientation : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void fromIndexClampsAndUnknownCornersGiveEntryZero();
    void operations_data();
    void operations();
    void operationsCompose();
    void filterProducesTheCorners_data();
    void filterProducesTheCorners();

private:
    static Corners cornersOf(const ZuVideoOrientation &p_orientation);
};

// Positions run top-left, top-right, bottom-left, bottom-right, the same order as the corner
// points in filterProducesTheCorners, so a whole map compares as one vector.
Corners TestVideoOrientation::cornersOf(const ZuVideoOrientation &p_orientation)
{
    return {p_orientation.corner(0), p_orientation.corner(1), p_orientation.corner(2),
            p_orientation.corner(3)};
}

void TestVideoOrientation::table_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Corners>("corners");
    QTest::addColumn<bool>("swapsAxes");
    QTest::addColumn<QString>("filter");

    // Each Corners list names the source corner seen at each output position. For example, rotated
    // clockwise {2, 0, 3, 1} puts the source bottom-left at the top-left. Normal has an empty
    // filter, and mirrors are built from two transposes.
    QTest::newRow("normal") << int(OrientationNormal) << Corners{0, 1, 2, 3} << false << QString();
    QTest::newRow("transposed") << int(OrientationTransposed) << Corners{0, 2, 1, 3} << true
                                << "transpose=dir=cclock_flip";
    QTest::newRow("mirrored horizontally") << int(OrientationMirroredHorizontally) << Corners{1, 0, 3, 2}
                                           << false << "transpose=dir=clock,transpose=dir=clock_flip";
    QTest::newRow("rotated clockwise")
        << int(OrientationRotated90Clockwise) << Corners{2, 0, 3, 1} << true << "transpose=dir=clock";
    QTest::newRow("rotated counterclockwise")
        << int(OrientationRotated90Counterclockwise) << Corners{1, 3, 0, 2} << true << "transpose=dir=cclock";
    QTest::newRow("mirrored vertically") << int(OrientationMirroredVertically) << Corners{2, 3, 0, 1} << false
                                         << "transpose=dir=cclock,transpose=dir=clock_flip";
    QTest::newRow("rotated 180") << int(OrientationRotated180) << Corners{3, 2, 1, 0} << false
                                 << "transpose=dir=clock,transpose=dir=clock";
    QTest::newRow("antitransposed") << int(OrientationAntitransposed) << Corners{3, 1, 2, 0} << true
                                    << "transpose=dir=clock_flip";
}

void TestVideoOrientation::table()
{
    QFETCH(int, index);
    QFETCH(Corners, corners);
    QFETCH(bool, swapsAxes);
    QFETCH(QString, filter);

    const ZuVideoOrientation orientation = ZuVideoOrientation::fromIndex(index);
    QCOMPARE(cornersOf(orientation), corners);
    QCOMPARE(orientation.index(), index);
    // Building from the four corners must give back the same orientation as fromIndex, so corners
    // and index round-trip.
    QCOMPARE(ZuVideoOrientation(corners[0], corners[1], corners[2], corners[3]), orientation);
    QCOMPARE(orientation.swapsWidthAndHeight(), swapsAxes);
    QCOMPARE(orientation.transposeFilter(), filter);
}

void TestVideoOrientation::fromIndexClampsAndUnknownCornersGiveEntryZero()
{
    // Out-of-range indexes clamp: -1 gives entry 0, the default normal orientation, and 12 gives
    // the last entry.
    QCOMPARE(ZuVideoOrientation::fromIndex(-1), ZuVideoOrientation());
    QCOMPARE(ZuVideoOrientation::fromIndex(12), ZuVideoOrientation::fromIndex(OrientationAntitransposed));
    QCOMPARE(cornersOf(ZuVideoOrientation()), (Corners{0, 1, 2, 3}));

    // Corners 0, 0, 3, 3 match no table entry, so index reports 0 and the filter is empty.
    // Equality still compares corners, so this differs from the default.
    const ZuVideoOrientation unknown(0, 0, 3, 3);
    QCOMPARE(unknown.index(), 0);
    QVERIFY(unknown != ZuVideoOrientation());
    QCOMPARE(unknown.transposeFilter(), QString());
}

void TestVideoOrientation::operations_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("mirrorHorizontally");
    QTest::addColumn<int>("mirrorVertically");
    QTest::addColumn<int>("rotateClockwise");
    QTest::addColumn<int>("rotateCounterclockwise");

    // Rows are indexed by the start orientation, and columns give the index after
    // mirrorHorizontally, mirrorVertically, rotateClockwise and rotateCounterclockwise. For
    // example, from 0 (normal) a horizontal mirror gives 2 and a clockwise turn gives 3.
    const int results[8][4] = {{2, 5, 3, 4}, {3, 4, 2, 5}, {0, 6, 7, 1}, {1, 7, 6, 0},
                               {7, 1, 0, 6}, {6, 0, 1, 7}, {5, 2, 4, 3}, {4, 3, 5, 2}};
    for (int start = 0; start < 8; ++start) {
        QTest::addRow("from %d", start)
            << start << results[start][0] << results[start][1] << results[start][2] << results[start][3];
    }
}

void TestVideoOrientation::operations()
{
    QFETCH(int, start);
    QFETCH(int, mirrorHorizontally);
    QFETCH(int, mirrorVertically);
    QFETCH(int, rotateClockwise);
    QFETCH(int, rotateCounterclockwise);

    // The member-function pointer lets one lambda apply any of the four operations to a fresh copy
    // of the start orientation.
    const auto after = [start](void (ZuVideoOrientation::*p_operation)()) {
        ZuVideoOrientation orientation = ZuVideoOrientation::fromIndex(start);
        (orientation.*p_operation)();
        return orientation.index();
    };
    QCOMPARE(after(&ZuVideoOrientation::mirrorHorizontally), mirrorHorizontally);
    QCOMPARE(after(&ZuVideoOrientation::mirrorVertically), mirrorVertically);
    QCOMPARE(after(&ZuVideoOrientation::rotateClockwise), rotateClockwise);
    QCOMPARE(after(&ZuVideoOrientation::rotateCounterclockwise), rotateCounterclockwise);
}

void TestVideoOrientation::operationsCompose()
{
    // For every start, four clockwise turns, two horizontal mirrors, and a turn followed by its
    // reverse must each restore the original.
    for (int start = 0; start < 8; ++start) {
        const ZuVideoOrientation original = ZuVideoOrientation::fromIndex(start);
        ZuVideoOrientation turned = original;
        for (int i = 0; i < 4; ++i) {
            turned.rotateClockwise();
        }
        QCOMPARE(turned, original);
        ZuVideoOrientation mirrored = original;
        mirrored.mirrorHorizontally();
        mirrored.mirrorHorizontally();
        QCOMPARE(mirrored, original);
        ZuVideoOrientation backAndForth = original;
        backAndForth.rotateClockwise();
        backAndForth.rotateCounterclockwise();
        QCOMPARE(backAndForth, original);
    }
    // Mirroring both ways from normal gives corners {3, 2, 1, 0}, the half turn.
    ZuVideoOrientation both;
    both.mirrorHorizontally();
    both.mirrorVertically();
    QCOMPARE(both.index(), int(OrientationRotated180));
}

void TestVideoOrientation::filterProducesTheCorners_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < 8; ++index) {
        QTest::addRow("%d", index) << index;
    }
}

// FFmpeg itself must turn a picture so that each output corner shows the source corner
// the table names; a wrong direction would go unnoticed in the filter text alone.
void TestVideoOrientation::filterProducesTheCorners()
{
    QFETCH(int, index);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // A 6 x 4 picture (so quarter turns show) with one colour per quadrant.
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    // A 6 x 4 size changes shape under quarter turns. The quadrants are 3 by 2, and the colour
    // index matches the corner numbering: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    QImage source(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            source.setPixel(x, y, colours[(y < 2 ? 0 : 2) + (x < 3 ? 0 : 1)]);
        }
    }
    const QString input = dir.filePath("in.png");
    const QString output = dir.filePath("out.png");
    QVERIFY(source.save(input));

    const ZuVideoOrientation orientation = ZuVideoOrientation::fromIndex(index);
    QStringList arguments{"-i", input};
    // Normal has no filter, so no -vf is passed and FFmpeg keeps the picture as it is.
    if (!orientation.transposeFilter().isEmpty()) {
        arguments << "-vf" << orientation.transposeFilter();
    }
    // Plain RGB output lets the read-back pixels match the qRgb quadrant colours.
    arguments << "-pix_fmt"
              << "rgb24";
    QVERIFY(ZuTestMedia::generate(output, arguments));

    const QImage result(output);
    QVERIFY(!result.isNull());
    // An orientation that swaps axes must give 4 x 6.
    QCOMPARE(result.size(), orientation.swapsWidthAndHeight() ? source.size().transposed() : source.size());
    const int right = result.width() - 1;
    const int bottom = result.height() - 1;
    // Each output corner must show the colour of the source corner that corner(position) names.
    // For rotated clockwise, position 0 must be blue, the source bottom-left.
    const QPoint corners[4] = {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
    for (int position = 0; position < 4; ++position) {
        QCOMPARE(result.pixel(corners[position]), colours[orientation.corner(position)]);
    }
}

KELVARO_TEST_MAIN(TestVideoOrientation)
#include "tst_videoorientation.moc"
