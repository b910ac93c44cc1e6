/*
 * Exercises ZuSlider's mouse, wheel and key handling, its highlighted range, its
 * refused-interaction mode, its per-slider style and its painted colours. init() gives each test a
 * fresh horizontal slider, 200 by 30 with range 0 to 100, placed at (10, 5) inside an InputCounter
 * parent. cleanup() deletes the parent, which takes the slider with it. The parent counts the
 * input the slider passes on when interaction is disabled. Painting tests render into a white
 * image and probe pixels along the middle row of the groove, which grooveOf finds with a style
 * option built from the slider's state.
 */
#include <QStyleOptionSlider>

#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "widgets/ZuSlider.h"
#include "widgets/ZuSliderStyle.h"

namespace {

// Counts the input that a slider with refused interaction passes on.
class InputCounter : public QWidget
{
public:
    // Counted per event kind; each test starts from zero because init() creates a new parent.
    int presses = 0;
    int releases = 0;
    int keys = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

// Returns whether the wheel event was accepted.
bool sendWheel(QWidget *target, QPoint angleDelta, Qt::MouseButtons buttons = Qt::NoButton)
{
    // The event is aimed at the target's centre, with no pixel delta and no inversion. It is sent
    // straight to the target rather than through the window system, so an ignored event is not
    // passed on to the parent. The accepted flag is then the only sign of what the slider did with
    // it.
    const QPointF local(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(local, target->mapToGlobal(local.toPoint()), QPoint(), angleDelta, buttons,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

QImage render(ZuSlider &slider)
{
    // Filled white so the probes read only what the slider painted over a known background.
    QImage image(slider.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    slider.render(&image);
    return image;
}

QRect grooveOf(ZuSlider &slider)
{
    // The option is filled from the slider's current state, so the groove rectangle matches the
    // one the style paints with at this value and orientation.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
}

} // namespace

class TestSlider : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickJumpsAndAnnouncesOnce();
    void dragFollowsTheMouse();
    void clickWithoutJumpPages();
    void refusedInputReachesTheParent();
    void wheel_data();
    void wheel();
    void wheelWithButtonHeldIsTheBaseHandling();
    void pageKeys();
    void highlightedRange_data();
    void highlightedRange();
    void negativeWheelStepIsZero();
    void applicationStyleStaysUntouched();
    void paintsGrooveFillHandleAndRange();
    void paintsDisabledColours();
    void zeroRangeSliderPaints();
    void clearingTheRangeRepaints();
    void verticalSliderIsDrawnByTheBaseStyle();

private:
    // Parent of the slider. Deleting it in cleanup() also deletes m_slider, so that pointer is
    // only reset.
    InputCounter *m_parent = nullptr;
    ZuSlider *m_slider = nullptr;
};

void TestSlider::init()
{
    m_parent = new InputCounter;
    m_parent->resize(240, 40);
    m_slider = new ZuSlider(m_parent);
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setGeometry(10, 5, 200, 30);
    m_slider->setRange(0, 100);
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
}

void TestSlider::cleanup()
{
    delete m_parent;
    m_parent = nullptr;
    m_slider = nullptr;
}

void TestSlider::clickJumpsAndAnnouncesOnce()
{
    QSignalSpy moved(m_slider, &QSlider::sliderMoved);
    const int x = 150;
    // Computed with the base style's mapping: x=150 across a 200-pixel width on 0..100 gives 75.
    const int expected = QStyle::sliderValueFromPosition(0, 100, x, m_slider->width(), false);
    QTest::mouseClick(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 15));
    QCOMPARE(m_slider->value(), expected);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().first().toInt(), expected);
    // The press and release of one click leave the slider not down.
    QVERIFY(!m_slider->isSliderDown());

    // Clicking at the current value still announces it once.
    QTest::mouseClick(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 15));
    QCOMPARE(moved.count(), 2);

    // Inverted appearance mirrors the mapping, so a click at x=50 gives 75 rather than 25.
    m_slider->setInvertedAppearance(true);
    QTest::mouseClick(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    QCOMPARE(m_slider->value(), QStyle::sliderValueFromPosition(0, 100, 50, m_slider->width(), true));
}

void TestSlider::dragFollowsTheMouse()
{
    QSignalSpy moved(m_slider, &QSlider::sliderMoved);
    // The press at x=20 already jumps and emits the first sliderMoved, so a single move brings the
    // count to two.
    QTest::mousePress(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 15));
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 15), m_slider->mapToGlobal(QPoint(120, 15)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_slider, &move);
    // 120 of 200 pixels maps to 60.
    QCOMPARE(m_slider->value(), QStyle::sliderValueFromPosition(0, 100, 120, 200, false));
    QCOMPARE(moved.count(), 2);
    // Sending a move to the same position again still emits, which makes three.
    QApplication::sendEvent(m_slider, &move);
    QCOMPARE(moved.count(), 3);
    // The release adds no emission, and the last emitted value is the final value.
    QTest::mouseRelease(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(120, 15));
    QCOMPARE(moved.count(), 3);
    QCOMPARE(moved.last().first().toInt(), m_slider->value());
}

void TestSlider::clickWithoutJumpPages()
{
    // Without jump-to-click, a click right of the handle at value 0 moves by the page step, so one
    // click gives 10 instead of the value under the mouse.
    m_slider->setJumpToClick(false);
    m_slider->setPageStep(10);
    QTest::mouseClick(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(190, 15));
    QTRY_COMPARE(m_slider->value(), 10);
}

void TestSlider::refusedInputReachesTheParent()
{
    m_slider->setValue(40);
    // With interaction disabled the slider must leave its value and signals alone and pass mouse
    // and key input up to the parent.
    m_slider->setInteractionDisabled(true);
    QSignalSpy moved(m_slider, &QSlider::sliderMoved);
    QTest::mouseClick(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(180, 15));
    // Only wheel events from the window system travel on to the parent; an ignored one would.
    QVERIFY2(!sendWheel(m_slider, QPoint(0, 120)), "the wheel event is left for the parent");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(m_slider, &key);
    QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(m_slider, &arrow);

    // One click gives one press and one release at the parent, and both keys reach it.
    QCOMPARE(m_slider->value(), 40);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(m_parent->presses, 1);
    QCOMPARE(m_parent->releases, 1);
    QCOMPARE(m_parent->keys, 2);
}

void TestSlider::wheel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("expected");

    // A positive delta raises the value and 120 is one notch. Two notches back with step 5 move 50
    // to 40, and results are clamped to 0..100, as 5 to 0 and 98 to 100 show. When both axes are
    // set the horizontal one is used: 240 is two notches, giving 52. Step 0 moves nothing.
    QTest::newRow("one notch, step 1") << 50 << 1 << QPoint(0, 120) << 51;
    QTest::newRow("half notch, step 1: no move") << 50 << 1 << QPoint(0, 60) << 50;
    QTest::newRow("two notches back, step 5") << 50 << 5 << QPoint(0, -240) << 40;
    QTest::newRow("two notches back clamped at the minimum") << 5 << 5 << QPoint(0, -240) << 0;
    QTest::newRow("clamped at the maximum") << 98 << 5 << QPoint(0, 120) << 100;
    QTest::newRow("half notch back truncates toward zero") << 50 << 1 << QPoint(0, -60) << 49;
    QTest::newRow("horizontal delta wins") << 50 << 1 << QPoint(240, -120) << 52;
    QTest::newRow("step 0") << 50 << 0 << QPoint(0, 120) << 50;
}

void TestSlider::wheel()
{
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(QPoint, delta);
    QFETCH(int, expected);
    m_slider->setValue(start);
    m_slider->setWheelStep(step);
    QSignalSpy moved(m_slider, &QSlider::sliderMoved);
    sendWheel(m_slider, delta);
    QCOMPARE(m_slider->value(), expected);
    // Every row, even one that leaves the value unchanged, emits sliderMoved exactly once,
    // carrying the final value.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().first().toInt(), expected);
}

void TestSlider::wheelWithButtonHeldIsTheBaseHandling()
{
    m_slider->setValue(50);
    QSignalSpy moved(m_slider, &QSlider::sliderMoved);
    // A zero delta emits nothing.
    sendWheel(m_slider, QPoint(0, 0));
    QCOMPARE(moved.count(), 0);
    m_slider->setWheelStep(20);
    // With a button held, the wheel goes to QSlider's own handling, so the result must not be 50
    // plus the wheel step of 20.
    sendWheel(m_slider, QPoint(0, 120), Qt::RightButton);
    QVERIFY2(m_slider->value() != 70, "the wheel step is not used while a button is held");
}

void TestSlider::pageKeys()
{
    // Page keys move by the page step and clamp: 90 up by 30 stops at 100, then down to 70, with
    // one emission each. Shift+PageDown must emit no sliderMoved.
    m_slider->setPageStep(30);
    m_slider->setValue(90);
    QSignalSpy moved(m_slider, &QSlider::sliderMoved);
    QTest::keyClick(m_slider, Qt::Key_PageUp);
    QCOMPARE(m_slider->value(), 100);
    QTest::keyClick(m_slider, Qt::Key_PageDown);
    QCOMPARE(m_slider->value(), 70);
    QCOMPARE(moved.count(), 2);
    QTest::keyClick(m_slider, Qt::Key_PageDown, Qt::ShiftModifier);
    QCOMPARE(moved.count(), 2);
}

void TestSlider::highlightedRange_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedEnd");

    // Columns give the scale, the requested range and the stored range. The start is clamped into
    // the scale. The end is clamped into the scale and then raised to at least the start. So
    // 150..50 becomes 100..100, and -60..-20 on -50..-10 becomes -50..-20.
    QTest::newRow("inside") << 0 << 100 << 10 << 20 << 10 << 20;
    QTest::newRow("start beyond maximum, end below start") << 0 << 100 << 150 << 50 << 100 << 100;
    QTest::newRow("both outside") << 0 << 100 << -5 << 200 << 0 << 100;
    QTest::newRow("end below start") << 0 << 100 << 30 << 10 << 30 << 30;
    QTest::newRow("negative scale") << -50 << -10 << -60 << -20 << -50 << -20;
    QTest::newRow("empty scale") << 7 << 7 << 0 << 9 << 7 << 7;
}

void TestSlider::highlightedRange()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedEnd);
    m_slider->setRange(minimum, maximum);
    // A fresh slider has no range, and clearing returns it to that state with both ends reading 0.
    QVERIFY(!m_slider->hasHighlightedRange());
    m_slider->setHighlightedRange(start, end);
    QVERIFY(m_slider->hasHighlightedRange());
    QCOMPARE(m_slider->highlightedRangeStart(), expectedStart);
    QCOMPARE(m_slider->highlightedRangeEnd(), expectedEnd);
    m_slider->clearHighlightedRange();
    QVERIFY(!m_slider->hasHighlightedRange());
    QCOMPARE(m_slider->highlightedRangeStart(), 0);
    QCOMPARE(m_slider->highlightedRangeEnd(), 0);
}

void TestSlider::negativeWheelStepIsZero()
{
    m_slider->setWheelStep(-3);
    // Negative steps are stored as 0; the wheel row with step 0 shows that such a step leaves the
    // value unchanged.
    QCOMPARE(m_slider->wheelStep(), 0);
}

void TestSlider::applicationStyleStaysUntouched()
{
    // The slider carries its own style object. The application style and its proxy must stay the
    // same while the slider exists and after it is gone, and a plain QSlider must not pick up that
    // style.
    QStyle *application = QApplication::style();
    {
        ZuSlider slider;
        QVERIFY(qobject_cast<ZuSliderStyle *>(slider.style()));
        QCOMPARE(QApplication::style(), application);
        QCOMPARE(application->proxy(), application);
    }
    QCOMPARE(QApplication::style(), application);
    QVERIFY2(application->parent() != nullptr || application->proxy() == application,
             "the application style is still its own");
    QSlider plain;
    QVERIFY2(!qobject_cast<ZuSliderStyle *>(plain.style()), "a plain slider keeps the application style");
}

void TestSlider::paintsGrooveFillHandleAndRange()
{
    m_slider->setValue(50);
    const QRect groove = grooveOf(*m_slider);
    // The groove is 9 pixels high here; all colour probes use its centre row.
    QCOMPARE(groove.height(), 9);
    const int y = groove.center().y();
    // Turns a fraction of the groove width into an x inside the groove, measured from its left
    // edge.
    auto xAt = [&](double fraction) { return groove.left() + int(fraction * groove.width()); };

    QImage image = render(*m_slider);
    ZuTestGrab::saveImage(image, "slider_value");
    // At value 50, the fill colour shows left of the handle, the groove colour shows right of it,
    // and the widget's middle falls on the handle.
    QCOMPARE(image.pixelColor(xAt(0.2), y), QColor("#4A6270"));
    QCOMPARE(image.pixelColor(xAt(0.85), y), QColor("#92A1A8"));
    QCOMPARE(image.pixelColor(m_slider->width() / 2, y), QColor("#BACED7"));

    m_slider->setHighlightedRange(60, 80);
    image = render(*m_slider);
    ZuTestGrab::saveImage(image, "slider_range");
    // The range 60..80 covers 0.7 of the groove and is drawn in its own colour. With a range set,
    // the fill left of the handle is no longer drawn, so 0.2 now shows the groove colour, as 0.9
    // does.
    QCOMPARE(image.pixelColor(xAt(0.7), y), QColor("#ED611D"));
    QCOMPARE(image.pixelColor(xAt(0.2), y), QColor("#92A1A8"));
    QCOMPARE(image.pixelColor(xAt(0.9), y), QColor("#92A1A8"));

    m_slider->setHandleVisible(false);
    image = render(*m_slider);
    // With the handle hidden, the middle shows the groove colour and the range is still drawn.
    QCOMPARE(image.pixelColor(m_slider->width() / 2, y), QColor("#92A1A8"));
    QCOMPARE(image.pixelColor(xAt(0.7), y), QColor("#ED611D"));
}

void TestSlider::paintsDisabledColours()
{
    m_slider->setValue(50);
    m_slider->setEnabled(false);
    const QRect groove = grooveOf(*m_slider);
    const int y = groove.center().y();
    QImage image = render(*m_slider);
    // The disabled state has its own colours for fill, groove, handle and range, probed at the
    // same fractions of the groove.
    QCOMPARE(image.pixelColor(groove.left() + groove.width() / 5, y), QColor("#3C4245"));
    QCOMPARE(image.pixelColor(groove.left() + groove.width() * 9 / 10, y), QColor("#6B6F71"));
    QCOMPARE(image.pixelColor(m_slider->width() / 2, y), QColor("#898D90"));
    m_slider->setHighlightedRange(60, 80);
    image = render(*m_slider);
    QCOMPARE(image.pixelColor(groove.left() + groove.width() * 7 / 10, y), QColor("#765342"));
}

void TestSlider::zeroRangeSliderPaints()
{
    // A scale holding a single value, with a range on it, must still paint the groove colour at
    // three quarters of the groove.
    m_slider->setRange(5, 5);
    m_slider->setHighlightedRange(5, 5);
    m_slider->setHandleVisible(false);
    const QRect groove = grooveOf(*m_slider);
    const QImage image = render(*m_slider);
    QCOMPARE(image.pixelColor(groove.left() + groove.width() * 3 / 4, groove.center().y()),
             QColor("#92A1A8"));
}

void TestSlider::clearingTheRangeRepaints()
{
    m_slider->setHighlightedRange(20, 60);
    // Lets the paint caused by setting the range happen before the filter is installed, so only
    // paints after clearing are counted.
    QTest::qWait(0);
    int paints = 0;
    // Local event filter that counts paint events and never consumes them.
    struct PaintCounter : QObject
    {
        int *count;
        explicit PaintCounter(int *p_count) : count(p_count) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            *count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter(&paints);
    m_slider->installEventFilter(&counter);
    m_slider->clearHighlightedRange();
    QTRY_VERIFY2(paints > 0, "the cleared range disappears from the screen");
    // Removed while counter still exists; it is destroyed when the function returns.
    m_slider->removeEventFilter(&counter);
}

void TestSlider::verticalSliderIsDrawnByTheBaseStyle()
{
    // A vertical slider is left to the base style. At least one pixel must differ from white, and
    // none may match the fill or groove colours used for horizontal painting.
    ZuSlider slider;
    slider.setOrientation(Qt::Vertical);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.resize(30, 200);
    QImage image(slider.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    slider.render(&image);
    ZuTestGrab::saveImage(image, "slider_vertical");
    int ownColours = 0;
    bool drawn = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            ownColours += (colour == QColor("#92A1A8") || colour == QColor("#4A6270")) ? 1 : 0;
            drawn = drawn || colour != QColor(Qt::white);
        }
    }
    QVERIFY(drawn);
    QCOMPARE(ownColours, 0);
}

KELVARO_TEST_MAIN(TestSlider)
#include "tst_slider.moc"
