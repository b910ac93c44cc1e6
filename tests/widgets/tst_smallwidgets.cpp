/*
 * Qt Test cases for several small widgets: a text-shortening label and combo box, a clickable
 * label, a combo box with a click-only mode, a background colour and a focus signal, a list that
 * can select the row under a hovering pointer, and a batch guard that holds back a layout.
 * Data-driven cases pair a _data slot, which adds rows, with a slot of the same name that reads
 * those rows by column. Hover and drag input goes through moveMouse, so the system cursor and the
 * synthetic event agree. Cases that need real geometry or popups show the widget and wait for it
 * to be exposed before sending input.
 */
#include <QAbstractItemView>
#include <QScrollBar>
#include <QLabel>
#include <QVBoxLayout>

#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestPaintedTexts.h"
#include "widgets/ZuAutoTextShorteningComboBox.h"
#include "widgets/ZuAutoTextShorteningLabel.h"
#include "widgets/ZuClickableLabel.h"
#include "widgets/ZuComboBox.h"
#include "widgets/ZuLayoutBatch.h"
#include "widgets/ZuListWidget.h"

namespace {

// Moves the system cursor to the widget-local point and then sends a MouseMove that carries the
// held buttons. Any code that reads QCursor::pos() then sees the same point as the event.
void moveMouse(QWidget *target, const QPoint &local, Qt::MouseButtons buttons = Qt::NoButton)
{
    QCursor::setPos(target->mapToGlobal(local));
    // The changed-button field is NoButton because a move changes no button; buttons is the set
    // still held during the move.
    QMouseEvent event(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// QtTest runs each private slot as one test function. A slot ending in _data supplies the rows for
// the slot that has the same name without that ending.
class TestSmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    void shorteningLabel_data();
    void shorteningLabel();
    void shorteningLabelDrawsItsText();
    void shorteningLabelClicks();
    void clickableLabelClicks();
    void clickOnlyComboBoxNeverOpens();
    void normalComboBoxOpensAndReportsClicks();
    void comboBoxBackgroundColour();
    void comboBoxReportsFocus();
    void shorteningComboBox_data();
    void shorteningComboBox();
    void listWithoutHoverIgnoresMoves();
    void listSelectsOnHover();
    void listSelectsAfterTheMouseRests();
    void hoverKeepsTheHalfVisibleRowInPlace_data();
    void hoverKeepsTheHalfVisibleRowInPlace();
    void layoutBatchPlacesOnceAtTheOutermostEnd();
};

void TestSmallWidgets::shorteningLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("extra"); // width beyond text + suffix
    // whole says whether text and suffix must appear unshortened. The rows cover an exact fit, one
    // pixel short, far short, spare room, and the case with no suffix.
    QTest::addColumn<bool>("whole");

    QTest::newRow("exactly wide enough") << "Concert recording"
                                         << ".flac" << 0 << true;
    QTest::newRow("one pixel narrower") << "Concert recording"
                                        << ".flac" << -1 << false;
    QTest::newRow("much narrower") << "Concert recording"
                                   << ".flac" << -60 << false;
    QTest::newRow("wider") << "Concert recording"
                           << ".flac" << 30 << true;
    QTest::newRow("no suffix, one pixel narrower") << "Concert recording"
                                                   << "" << -1 << false;
}

// Sizes the label to the advance of text plus suffix, plus extra. For example, the
// one-pixel-narrower row gives width = advance("Concert recording") + advance(".flac") - 1, so the
// label must drop characters and end with "..." followed by the suffix.
void TestSmallWidgets::shorteningLabel()
{
    QFETCH(QString, text);
    QFETCH(QString, suffix);
    QFETCH(int, extra);
    QFETCH(bool, whole);

    ZuAutoTextShorteningLabel label;
    label.setText(text);
    label.setSuffix(suffix);
    const QFontMetrics metrics = label.fontMetrics();
    const int width = metrics.horizontalAdvance(text) + metrics.horizontalAdvance(suffix) + extra;
    label.resize(width, 20);
    const QString shown = label.displayedText();
    if (whole) {
        QCOMPARE(shown, text + suffix);
        return;
    }
    QVERIFY2(shown.endsWith("..." + suffix), qPrintable(shown));
    // Removes the three dots and the suffix to leave the kept prefix. For example, if shown were
    // "Concert rec....flac", kept would be "Concert rec".
    const QString kept = shown.left(shown.size() - 3 - suffix.size());
    QVERIFY2(text.startsWith(kept) && kept.size() < text.size(), qPrintable(kept));
    // The shortened text leaves room for a second ellipsis, and one more character would not.
    const int ellipsis = metrics.horizontalAdvance("...");
    QVERIFY(metrics.horizontalAdvance(kept + "...") + metrics.horizontalAdvance(suffix) + ellipsis <= width);
    // One more character of the original text than kept, to show that kept is the longest prefix
    // that still fits under the same rule.
    const QString longer = text.left(kept.size() + 1);
    QVERIFY(metrics.horizontalAdvance(longer + "...") + metrics.horizontalAdvance(suffix) + ellipsis > width);
}

// Checks the empty and suffix-only displays, then paints right-aligned text and scans the grabbed
// image for dark pixels.
void TestSmallWidgets::shorteningLabelDrawsItsText()
{
    ZuAutoTextShorteningLabel label;
    QCOMPARE(label.displayedText(), QString());
    label.setSuffix(".mp3");
    label.resize(200, 20);
    // With no text and room to spare, the suffix appears alone.
    QCOMPARE(label.displayedText(), QString(".mp3"));
    label.resize(2, 20);
    // At 2 pixels even the suffix does not fit, yet the label still shows "..." followed by the
    // whole suffix rather than cutting the suffix.
    QCOMPARE(label.displayedText(), QString("....mp3"));
    QCOMPARE(label.alignment(), int(Qt::AlignLeft | Qt::AlignVCenter));

    label.setText("A long name of a track that will not fit");
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.resize(180, 24);
    // Black text puts glyph pixels below the gray level of 100 used in the scan.
    QPalette palette = label.palette();
    palette.setColor(QPalette::Text, Qt::black);
    label.setPalette(palette);
    ZuTestGrab::save(&label, "shortening_label");
    const QImage image = label.grab().toImage();
    // Start values that any dark pixel replaces: -1 for the rightmost column and the image width
    // for the leftmost. An image with no dark pixel therefore fails both checks below.
    int darkestRightColumn = -1;
    int darkestLeftColumn = image.width();
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 100) {
                darkestRightColumn = qMax(darkestRightColumn, x);
                darkestLeftColumn = qMin(darkestLeftColumn, x);
            }
        }
    }
    // With right alignment, the last dark column lies within 10 pixels of the right edge.
    QVERIFY2(darkestRightColumn > image.width() - 10, "right-aligned text reaches the right edge");
    QVERIFY2(darkestLeftColumn >= 0 && darkestLeftColumn < image.width(), "text is drawn");
}

// Sends a left click, a right click and a left double click. Only the double-click count is pinned
// to one; the click signal needs to have fired just once or more.
void TestSmallWidgets::shorteningLabelClicks()
{
    ZuAutoTextShorteningLabel label;
    label.resize(100, 20);
    QSignalSpy clicked(&label, &ZuAutoTextShorteningLabel::sClicked);
    QSignalSpy doubleClicked(&label, &ZuAutoTextShorteningLabel::sDoubleClicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseClick(&label, Qt::RightButton);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QCOMPARE(doubleClicked.count(), 1);
    QVERIFY(clicked.count() >= 1);
}

// The count is checked after each step, so a middle click that emitted sClicked would show up as 2
// at the second check.
void TestSmallWidgets::clickableLabelClicks()
{
    ZuClickableLabel label;
    label.setText("click me");
    QSignalSpy clicked(&label, &ZuClickableLabel::sClicked);
    QSignalSpy doubleClicked(&label, &ZuClickableLabel::sDoubleClicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(&label, Qt::MiddleButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QCOMPARE(doubleClicked.count(), 1);
}

// With click-only set, a left click emits sClicked, yet the list never opens and the selection
// stays at index 0. A right click emits nothing.
void TestSmallWidgets::clickOnlyComboBoxNeverOpens()
{
    ZuComboBox box;
    box.addItems({"MP3", "FLAC"});
    box.setClickOnly(true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy clicked(&box, &ZuComboBox::sClicked);
    QTest::mouseClick(&box, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // Lets any queued popup request run before the view is checked, so an open that was deferred
    // to the event loop would be caught.
    QApplication::processEvents();
    QVERIFY2(!box.view()->isVisible(), "the list stays closed");
    QCOMPARE(box.currentIndex(), 0);
    QTest::mouseClick(&box, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
}

void TestSmallWidgets::normalComboBoxOpensAndReportsClicks()
{
    ZuComboBox box;
    box.addItems({"MP3", "FLAC"});
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy clicked(&box, &ZuComboBox::sClicked);
    QTest::mousePress(&box, Qt::LeftButton);
    // QTRY_VERIFY processes events while polling, because the popup may appear only after the
    // event loop runs.
    QTRY_VERIFY(box.view()->isVisible());
    QTest::mouseRelease(&box, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    box.hidePopup();
}

// The colour is written as a lowercase six-digit hex rule; for example, (1, 171, 205) becomes 01,
// ab, cd. Resetting clears the whole stylesheet.
void TestSmallWidgets::comboBoxBackgroundColour()
{
    ZuComboBox box;
    box.setBackgroundColor(QColor(255, 0, 10));
    QCOMPARE(box.styleSheet(), QString("QComboBox{ background-color: #ff000a;}"));
    box.setBackgroundColor(QColor(1, 171, 205));
    QCOMPARE(box.styleSheet(), QString("QComboBox{ background-color: #01abcd;}"));
    box.resetBackgroundColor();
    QCOMPARE(box.styleSheet(), QString());
}

// Focus events are sent directly, without showing the box. sFocusChanged must report each event's
// type in the order it arrived.
void TestSmallWidgets::comboBoxReportsFocus()
{
    ZuComboBox box;
    QList<QEvent::Type> seen;
    // The connection ends when box, the sender, is destroyed at the end of the function.
    connect(&box, &ZuComboBox::sFocusChanged, this, [&](QFocusEvent *event) { seen << event->type(); });
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    QCOMPARE(seen, (QList<QEvent::Type>{QEvent::FocusIn, QEvent::FocusOut}));
}

// Runs the combo box case once with the default style and once with a stylesheet that adds padding
// and sets a drop-down width.
void TestSmallWidgets::shorteningComboBox_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::newRow("style") << QString();
    QTest::newRow("style sheet") << QString(
        "QComboBox { padding: 2px 4px; } QComboBox::drop-down { width: 15px; }");
}

// Sized for its short entries, the closed box shows them whole and a long one shortened;
// the opened list is as wide as the long one.
void TestSmallWidgets::shorteningComboBox()
{
    QFETCH(QString, styleSheet);
    const QString longEntry = "A recording whose title goes on for far longer than the box is wide";
    ZuAutoTextShorteningComboBox box;
    box.setStyleSheet(styleSheet);
    box.addItems({"All tracks", "No tracks", longEntry});
    // widthFor is given only the two short entries, so the fixed width is less than the long entry
    // needs, as the sizeHint check confirms.
    box.setFixedWidth(box.widthFor({"All tracks", "No tracks"}));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(box.width() < box.sizeHint().width());
    for (int i = 0; i < 2; ++i) {
        box.setCurrentIndex(i);
        QCOMPARE(box.displayedText(), box.itemText(i));
        // ZuTestPaintedTexts::inside must report exactly one painted string inside the box, the
        // full item text.
        QCOMPARE(ZuTestPaintedTexts::inside(&box, box.rect()), QStringList{box.itemText(i)});
    }
    box.setCurrentIndex(2);
    const QString shown = box.displayedText();
    // The shortened text ends in the QChar(0x2026) mark, and with that last character chopped it
    // is a prefix of the long entry.
    QVERIFY2(shown.endsWith(QChar(0x2026)) && longEntry.startsWith(shown.chopped(1)), qPrintable(shown));
    QCOMPARE(ZuTestPaintedTexts::inside(&box, box.rect()), QStringList{shown});

    box.showPopup();
    QTRY_VERIFY(box.view()->isVisible());
    // listWidth exceeds the closed box, and the opened view must be at least that wide, so the
    // long entry is not cut in the list.
    QVERIFY(box.listWidth() > box.width());
    QVERIFY2(box.view()->width() >= box.listWidth(),
             qPrintable(QString("%1 < %2").arg(box.view()->width()).arg(box.listWidth())));
    box.hidePopup();
}

void TestSmallWidgets::listWithoutHoverIgnoresMoves()
{
    ZuListWidget list;
    list.addItems({"one", "two", "three"});
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Hover selection starts off.
    QVERIFY(!list.hoverSelect());
    // Pressing on the first item and dragging to the third would select the third in a
    // plain list.
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(0)).center());
    QCOMPARE(list.currentRow(), 0);
    const QRect third = list.visualItemRect(list.item(2));
    // The move carries the held left button, as a drag would.
    moveMouse(list.viewport(), third.center(), Qt::LeftButton);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    // After the drag and the release, row 0 is still current and is the only selected item.
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem *>{list.item(0)});
}

// Turning hover selection on also turns on mouse tracking, so moves with no button held reach the
// list; turning it off turns tracking off again.
void TestSmallWidgets::listSelectsOnHover()
{
    ZuListWidget list;
    list.addItems({"one", "two", "three"});
    list.setHoverSelect(true);
    QVERIFY(list.hasMouseTracking());
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentRow(0);
    moveMouse(list.viewport(), list.visualItemRect(list.item(2)).center());
    QCOMPARE(list.currentRow(), 2);
    // In a 200-pixel-high list, the point (100, 190) lies below the three rows. Moving over empty
    // space keeps row 2 current.
    moveMouse(list.viewport(), QPoint(100, 190));
    QCOMPARE(list.currentRow(), 2);
    list.setHoverSelect(false);
    QVERIFY(!list.hasMouseTracking());
}

// The second argument to setHoverSelect asks for the delayed mode, which hoverSelectDelayed
// reports.
void TestSmallWidgets::listSelectsAfterTheMouseRests()
{
    ZuListWidget list;
    list.addItems({"one", "two", "three", "four"});
    list.setHoverSelect(true, true);
    QVERIFY(list.hoverSelectDelayed());
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentRow(0);

    // No event is processed between the moves and the check, so no timer can have fired.
    moveMouse(list.viewport(), list.visualItemRect(list.item(1)).center());
    moveMouse(list.viewport(), list.visualItemRect(list.item(3)).center());
    QCOMPARE(list.currentRow(), 0);
    // QTRY_COMPARE spins the event loop until the delay passes. The list lands on row 3, where the
    // pointer rested, not on row 1, which it only passed.
    QTRY_COMPARE(list.currentRow(), 3);

    // Switched off before the mouse rests: nothing changes.
    moveMouse(list.viewport(), list.visualItemRect(list.item(2)).center());
    list.setHoverSelect(false);
    QTest::qWait(120);
    // qWait(120) lets timers run. Switching off must drop the pending selection, so row 3 stays
    // current.
    QCOMPARE(list.currentRow(), 3);
}

// Runs the half-visible-row case with immediate and with delayed hover selection.
void TestSmallWidgets::hoverKeepsTheHalfVisibleRowInPlace_data()
{
    QTest::addColumn<bool>("delayed");
    QTest::newRow("at once") << false;
    QTest::newRow("after resting") << true;
}

// Pointing at the half-visible last row makes it current without scrolling the list, so the
// click takes that row and not the one that would have moved under the pointer.
void TestSmallWidgets::hoverKeepsTheHalfVisibleRowInPlace()
{
    QFETCH(bool, delayed);
    ZuListWidget list;
    for (int i = 0; i < 20; ++i) {
        list.addItem(QString("row %1").arg(i));
    }
    list.setHoverSelect(true, delayed);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Row height is measured after showing, so it reflects the real font. It must exceed 4 so that
    // the +2 offset and the half-row size stay inside a row.
    const int rowHeight = list.visualItemRect(list.item(0)).height();
    QVERIFY(rowHeight > 4);
    // Five whole rows and half of the sixth.
    list.resize(200, list.height() - list.viewport()->height() + 5 * rowHeight + rowHeight / 2);
    // The frame is the widget height minus the viewport height, so the viewport gets 5.5 rows;
    // with 20-pixel rows that is 5 * 20 + 10 = 110. Polls because the resize may reach the
    // viewport in a later event.
    QTRY_COMPARE(list.viewport()->height(), 5 * rowHeight + rowHeight / 2);
    const int scrolled = list.verticalScrollBar()->value();
    QListWidgetItem *half = list.item(5);
    const QRect halfRect = list.visualItemRect(half);
    // Row 5 extends past the viewport bottom, so only part of it is visible.
    QVERIFY(halfRect.bottom() >= list.viewport()->height());

    QList<QListWidgetItem *> clicked;
    connect(&list, &QListWidget::itemClicked, this,
            [&clicked](QListWidgetItem *p_item) { clicked << p_item; });
    // Points 2 pixels below the row's top, inside its visible part, then moves one more pixel to
    // the right.
    const QPoint at(halfRect.center().x(), halfRect.top() + 2);
    moveMouse(list.viewport(), at);
    moveMouse(list.viewport(), at + QPoint(1, 0));
    QTRY_COMPARE(list.currentItem(), half);
    // Making the row current must leave the scroll position unchanged.
    QCOMPARE(list.verticalScrollBar()->value(), scrolled);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(1, 0));
    // The click takes the half-visible row because nothing scrolled beneath the pointer.
    QCOMPARE(clicked, QList<QListWidgetItem *>{half});
    QCOMPARE(list.currentItem(), half);
    QCOMPARE(list.verticalScrollBar()->value(), scrolled);

    // The keyboard still brings the current row into view.
    list.setFocus();
    // Down from row 5 goes to row 6, which the list now scrolls fully into view.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentRow(), 6);
    QVERIFY(list.viewport()->rect().contains(list.visualItemRect(list.item(6))));
}

// Nests two ZuLayoutBatch guards on one layout. The layout stays disabled until the outer guard is
// destroyed, and the new label is placed synchronously at that moment.
void TestSmallWidgets::layoutBatchPlacesOnceAtTheOutermostEnd()
{
    QWidget box;
    auto *layout = new QVBoxLayout(&box);
    auto *first = new QLabel("first", &box);
    layout->addWidget(first);
    box.resize(200, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Created after the window is shown, so it starts without a position from the layout.
    auto *second = new QLabel("second", &box);
    {
        const ZuLayoutBatch outer(layout);
        {
            const ZuLayoutBatch inner(layout);
            layout->addWidget(second);
            second->show();
        }
        // Only the outermost batch lets go of the layout.
        QVERIFY(!layout->isEnabled());
        // While the layout is disabled, the new label has not yet been moved below first.
        QVERIFY(second->geometry().top() <= first->geometry().top());
    }
    QVERIFY(layout->isEnabled());
    // Placed at once, before the event loop runs.
    QVERIFY2(second->geometry().top() > first->geometry().bottom(),
             qPrintable(QString("second row at %1, first ends at %2")
                            .arg(second->geometry().top())
                            .arg(first->geometry().bottom())));
}

// KELVARO_TEST_MAIN is given the test class. The moc include that follows supplies the meta-object
// code for the Q_OBJECT class declared in this .cpp file.
KELVARO_TEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
