/*
 * Checks ZuMessagePopup's placement, its timed self-deletion and its transparency to mouse input,
 * both as a child of a window and as a top-level window. The popup is 350 by 50 and is centred on
 * the global point it is given, so its top-left is that point minus 175 and 25. Each case holds
 * the popup in a QPointer, which the test polls until it turns null after the given time. This
 * shows the popup deletes itself without the test touching a freed object.
 */
#include <QLabel>
#include <QPushButton>

#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "widgets/ZuMessagePopup.h"

class TestMessagePopup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void childPopupIsCentredAndLetsClicksThrough();
    void topLevelPopupIsCentredOnItsPoint();
    void popupNearTheEdgeIsCutOff();
};

void TestMessagePopup::initTestCase()
{
    ZuApplication::instance()->setUpStyle();
}

void TestMessagePopup::childPopupIsCentredAndLetsClicksThrough()
{
    QWidget window;
    window.resize(500, 300);
    auto *button = new QPushButton("Under the popup", &window);
    button->setGeometry(150, 120, 200, 60);
    window.move(40, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The global centre of the window. The popup maps it back into the window, giving a position
    // of 250-175 by 150-25.
    const QPoint centre = window.mapToGlobal(QPoint(250, 150));
    ZuMessagePopup::showMessage(&window, 300, "Saved the snapshot.", centre);
    auto *popup = window.findChild<ZuMessagePopup *>();
    QVERIFY(popup);
    // Becomes null once the popup deletes itself, so both checks below stay valid after deletion.
    QPointer<ZuMessagePopup> alive(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->size(), QSize(350, 50));
    QCOMPARE(popup->pos(), QPoint(250 - 175, 150 - 25));
    QCOMPARE(popup->findChild<QLabel *>("label")->text(), QString("Saved the snapshot."));
    ZuTestGrab::save(&window, "popup_over_window");

    // A click through the window system on the popup's centre reaches the button.
    QSignalSpy clicked(button, &QPushButton::clicked);
    // The click goes to the window handle, not to the popup, so it is delivered by the window
    // system to whatever widget is under the point, even though the popup covers that point.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
    QTRY_COMPARE(clicked.count(), 1);
    QVERIFY2(alive, "still shown within its time");

    QTRY_VERIFY2(alive.isNull(), "deleted after its time");
    QVERIFY(!window.findChild<ZuMessagePopup *>());
}

void TestMessagePopup::topLevelPopupIsCentredOnItsPoint()
{
    // A null parent makes the popup a top-level window; the expected position is 400-175 by
    // 300-25.
    QPointer<ZuMessagePopup> popup = new ZuMessagePopup(nullptr, 100, "Alone", QPoint(400, 300));
    QVERIFY(popup->isWindow());
    QVERIFY(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!popup->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(popup->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(popup->pos(), QPoint(225, 275));
    QVERIFY2(!popup->isVisible(), "the constructor does not show it");
    popup->show();
    QTRY_VERIFY2(popup.isNull(), "closed and deleted after its time");
}

void TestMessagePopup::popupNearTheEdgeIsCutOff()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPointer<ZuMessagePopup> popup =
        new ZuMessagePopup(&window, 100, "Edge", window.mapToGlobal(QPoint(290, 10)));
    // The position is not clamped to the parent, so near the right edge the popup sticks out of
    // the 300 by 200 window.
    QCOMPARE(popup->pos(), QPoint(290 - 175, 10 - 25));
    QVERIFY(!window.rect().contains(popup->geometry()));
    popup->show();
    QTRY_VERIFY(popup.isNull());
}

KELVARO_TEST_MAIN(TestMessagePopup)
#include "tst_messagepopup.moc"
