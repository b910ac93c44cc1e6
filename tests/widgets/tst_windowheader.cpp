/*
 * Qt Test cases for ZuWindowHeader, the title bar that ZuApplication::decorateWindow adds to a
 * window, which the cases also check becomes frameless. The helpers find the bar's children by
 * object name (minimize, maximize, close, icon, title, header_bg), so those names are part of what
 * is tested. The cases cover which buttons a dialog and the main window get, how the title and
 * icon track the window, clicks and drags acting on the window, and how decorating moves an
 * existing grid layout or freely placed children into a content widget below the bar. initTestCase
 * sets the program's style before any case runs.
 */
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>

#include "mainwindow/ZuMainWindow.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "widgets/ZuWindowHeader.h"

namespace {

// Finds a header button by object name. Returns null when either the header or the button is
// missing.
QPushButton *headerButton(QWidget *window, const char *name)
{
    auto *header = window->findChild<ZuWindowHeader *>();
    return header ? header->findChild<QPushButton *>(name) : nullptr;
}

// Returns a marker string, not an empty one, when the label is missing, so a failed QCOMPARE shows
// plainly that the label was not found.
QString headerTitle(QWidget *window)
{
    auto *header = window->findChild<ZuWindowHeader *>();
    auto *label = header ? header->findChild<QLabel *>("title") : nullptr;
    return label ? label->text() : QString("<no title label>");
}

// Renders at 16x16 and converts to ARGB32, so two icons compare pixel by pixel in one format.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A uniformly filled pixmap, so its colour shows which icon source the header chose.
QIcon solidIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Sends only the event and leaves the system cursor alone. button is the one that changed; buttons
// is the set held after the event.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestWindowHeader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nullWindowIsRefused();
    void dialogShowsOnlyClose();
    void mainWindowShowsAllThreeButtons();
    void titleFollowsTheWindow();
    void buttonsActOnTheWindow();
    void dragMovesTheWindow();
    void dragLeavesTheMaximisedState();
    void iconFallsBack();
    void gridFormKeepsItsLayout();
    void formWithoutLayoutGrowsAndCentres();
    void mainWindowKeepsConvertBarUnderTheList();
};

// Runs once before the first case, so every case sees the program's style.
void TestWindowHeader::initTestCase()
{
    ZuApplication::instance()->setUpStyle();
}

void TestWindowHeader::nullWindowIsRefused()
{
    // decorateWindow returns false for a null window; the other cases assert true on success.
    QVERIFY(!ZuApplication::decorateWindow(nullptr));
}

void TestWindowHeader::dialogShowsOnlyClose()
{
    QDialog dialog;
    dialog.setWindowTitle("Settings");
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("A dialog with the program's own title bar."));
    layout->addWidget(new QLineEdit("some text"));
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    QVERIFY(ZuApplication::decorateWindow(&dialog));

    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The minimize button is both hidden and disabled, so even a programmatic click() has no
    // effect.
    QVERIFY(headerButton(&dialog, "minimize")->isHidden());
    QVERIFY(!headerButton(&dialog, "minimize")->isEnabled());
    QVERIFY(headerButton(&dialog, "maximize")->isHidden());
    QVERIFY(!headerButton(&dialog, "close")->isHidden());
    QVERIFY(headerButton(&dialog, "close")->isEnabled());
    QCOMPARE(headerTitle(&dialog), QString("Settings"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *header = dialog.findChild<ZuWindowHeader *>();
    // The bar is 30 pixels tall, sits at the window's top-left corner and spans the full width.
    QCOMPARE(header->height(), 30);
    QCOMPARE(header->mapTo(&dialog, QPoint(0, 0)), QPoint(0, 0));
    QCOMPARE(header->width(), dialog.width());
    ZuTestGrab::save(&dialog, "decorated_dialog");
}

void TestWindowHeader::mainWindowShowsAllThreeButtons()
{
    ZuMainWindow window;
    for (const char *name : {"minimize", "maximize", "close"}) {
        QVERIFY2(!headerButton(&window, name)->isHidden(), name);
        QVERIFY2(headerButton(&window, name)->isEnabled(), name);
    }
    QCOMPARE(headerTitle(&window), window.windowTitle());
}

void TestWindowHeader::titleFollowsTheWindow()
{
    QDialog dialog;
    new QVBoxLayout(&dialog);
    QVERIFY(ZuApplication::decorateWindow(&dialog));
    // Titles set after decorating still reach the bar.
    dialog.setWindowTitle("First");
    QCOMPARE(headerTitle(&dialog), QString("First"));
    dialog.setWindowTitle("Second");
    QCOMPARE(headerTitle(&dialog), QString("Second"));

    // A language change makes the bar read the window's title again.
    auto *header = dialog.findChild<ZuWindowHeader *>();
    header->setTitle("stale");
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(header, &change);
    QCOMPARE(headerTitle(&dialog), QString("Second"));
}

void TestWindowHeader::buttonsActOnTheWindow()
{
    QWidget other;
    new QVBoxLayout(&other);
    QVERIFY(ZuApplication::decorateWindow(&other));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // maximize toggles: the first click maximises the window and the second restores it.
    headerButton(&other, "maximize")->click();
    QVERIFY(other.windowState().testFlag(Qt::WindowMaximized));
    headerButton(&other, "maximize")->click();
    QVERIFY(!other.windowState().testFlag(Qt::WindowMaximized));
    headerButton(&other, "minimize")->click();
    QVERIFY(other.windowState().testFlag(Qt::WindowMinimized));

    QDialog dialog;
    new QVBoxLayout(&dialog);
    QVERIFY(ZuApplication::decorateWindow(&dialog));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    // For a QDialog, close goes through rejection, so rejected fires once and the dialog hides.
    headerButton(&dialog, "close")->click();
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dialog.isVisible());

    // A bar without a window does nothing.
    ZuWindowHeader lonely;
    // With no served window, the close click and the bar press below have nothing to act on; the
    // case only requires that they return.
    QVERIFY(!lonely.servedWindow());
    lonely.findChild<QPushButton *>("close")->click();
    sendMouse(lonely.findChild<QWidget *>("header_bg"), QEvent::MouseButtonPress, QPoint(5, 5),
              Qt::LeftButton, Qt::LeftButton);
}

void TestWindowHeader::dragMovesTheWindow()
{
    QDialog dialog;
    new QVBoxLayout(&dialog);
    QVERIFY(ZuApplication::decorateWindow(&dialog));
    dialog.resize(300, 200);
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();

    QWidget *bar = dialog.findChild<QWidget *>("header_bg");
    QVERIFY(bar);
    // The local point (10.4, 10.6) goes with a global point taken at local (10, 11). The move to
    // (40, 36) then gives 40 - 10 = 30 and 36 - 11 = 25, which is the expected offset.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10.4, 10.6), bar->mapToGlobal(QPoint(10, 11)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    // The bar accepts the press, so the press does not propagate to the dialog.
    QVERIFY2(press.isAccepted(), "the press on the bar is consumed");
    sendMouse(bar, QEvent::MouseMove, QPoint(40, 36), Qt::NoButton, Qt::LeftButton);
    // Polls because the window move may complete asynchronously.
    QTRY_COMPARE(dialog.pos(), start + QPoint(30, 25));
    sendMouse(bar, QEvent::MouseButtonRelease, QPoint(40, 36), Qt::LeftButton, Qt::NoButton);

    // After the release a move without the button does nothing.
    sendMouse(bar, QEvent::MouseMove, QPoint(80, 80), Qt::NoButton, Qt::NoButton);
    QCOMPARE(dialog.pos(), start + QPoint(30, 25));
    // A right-button press does not start a drag.
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    // The move reports the left button held, yet the right-button press started no drag, so the
    // position does not change.
    sendMouse(bar, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dialog.pos(), start + QPoint(30, 25));
}

// A drag on a maximised window leaves the maximised state and moves the window by the pointer
// delta: (220, 50) - (200, 10) = (20, 40) from the maximised position.
void TestWindowHeader::dragLeavesTheMaximisedState()
{
    ZuMainWindow window;
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Maximising may finish after exposure, hence the polling.
    QTRY_VERIFY(window.isMaximized());
    const QPoint start = window.pos();
    QWidget *bar = window.findChild<QWidget *>("header_bg");
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, QPoint(220, 50), Qt::NoButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, QPoint(220, 50), Qt::LeftButton, Qt::NoButton);
    QTRY_VERIFY(!window.isMaximized());
    QTRY_COMPARE(window.pos(), start + QPoint(20, 40));
}

// The header icon comes from the window's own icon, otherwise from the application icon, otherwise
// from ZuApplication::applicationFileIcon.
void TestWindowHeader::iconFallsBack()
{
    const QIcon red = solidIcon(Qt::red);
    const QIcon blue = solidIcon(Qt::blue);
    auto decoratedIcon = [](QWidget &window) {
        new QVBoxLayout(&window);
        ZuApplication::decorateWindow(&window);
        return iconImage(headerButton(&window, "icon")->icon());
    };

    QDialog own;
    own.setWindowIcon(red);
    // The application icon is set as well, to show that the window's own icon wins over it.
    QApplication::setWindowIcon(blue);
    QCOMPARE(decoratedIcon(own), iconImage(red));

    QDialog fromApplication;
    QCOMPARE(decoratedIcon(fromApplication), iconImage(blue));

    // Clearing the application icon leaves the executable's icon as the only source.
    QApplication::setWindowIcon(QIcon());
    QDialog fromExecutable;
    const QImage executableIcon = iconImage(ZuApplication::applicationFileIcon());
    QVERIFY2(!executableIcon.isNull(), "the platform gives the executable file an icon");
    QCOMPARE(decoratedIcon(fromExecutable), executableIcon);
}

// Decorating a dialog that already has a grid moves the grid onto a new content widget, keeping
// every item's cell, spans, stretch and margins. The dialog's layout then holds just the header
// and that content widget.
void TestWindowHeader::gridFormKeepsItsLayout()
{
    QDialog dialog;
    auto *grid = new QGridLayout(&dialog);
    grid->setContentsMargins(7, 8, 9, 10);
    auto *name = new QLabel("Name:");
    auto *edit = new QLineEdit;
    auto *note = new QLabel("A note over two rows");
    auto *spacer = new QSpacerItem(10, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton("OK");
    auto *cancel = new QPushButton("Cancel");
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addWidget(name, 0, 0);
    grid->addWidget(edit, 0, 1, 1, 2);
    grid->addWidget(note, 1, 2, 2, 1);
    grid->addItem(spacer, 1, 0);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 3);
    QVERIFY(ZuApplication::decorateWindow(&dialog));

    auto *header = dialog.findChild<ZuWindowHeader *>();
    QVERIFY(header);
    // The label's parent is no longer the dialog but the content widget that now owns the grid.
    QWidget *content = name->parentWidget();
    QVERIFY(content != &dialog);
    QCOMPARE(content->parentWidget(), &dialog);
    QCOMPARE(content->layout(), static_cast<QLayout *>(grid));
    QCOMPARE(ok->parentWidget(), content);
    QCOMPARE(dialog.layout()->count(), 2);
    QCOMPARE(dialog.layout()->itemAt(0)->widget(), static_cast<QWidget *>(header));
    QCOMPARE(dialog.layout()->itemAt(1)->widget(), content);

    // Looks an item up in the grid and returns its row, column, row span and column span, or four
    // -1 values when the item is not in the grid.
    auto position = [grid](QLayoutItem *item) {
        const int index = grid->indexOf(item);
        int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
        if (index >= 0) {
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        }
        return QList<int>{row, column, rowSpan, columnSpan};
    };
    // Widgets are looked up through their layout items because getItemPosition works by index.
    QCOMPARE(position(grid->itemAt(grid->indexOf(edit))), (QList<int>{0, 1, 1, 2}));
    QCOMPARE(position(grid->itemAt(grid->indexOf(note))), (QList<int>{1, 2, 2, 1}));
    QCOMPARE(position(spacer), (QList<int>{1, 0, 1, 1}));
    QCOMPARE(position(buttons), (QList<int>{3, 0, 1, 3}));
    QCOMPARE(grid->columnStretch(1), 3);
    QCOMPARE(grid->contentsMargins(), QMargins(7, 8, 9, 10));
    QCOMPARE(buttons->stretch(0), 1);

    dialog.resize(400, 260);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Waits for layout after showing, since the geometry checks below need final positions.
    QTRY_VERIFY(ok->isVisible());
    QCOMPARE(ok->y(), cancel->y());
    QVERIFY2(ok->x() < cancel->x(), "the nested row keeps its order");
    // These are loose bounds. OK lies within 200 pixels left of the note, and Cancel ends no more
    // than 20 pixels left of the edit's right side.
    QVERIFY2(ok->x() > note->x() - 200 && cancel->geometry().right() > edit->geometry().right() - 20,
             "the stretch pushes the buttons to the right");
    QVERIFY2(name->y() < note->y() && note->geometry().bottom() < ok->y(), "rows stay in order");
    QCOMPARE(name->y(), edit->y());
    ZuTestGrab::save(&dialog, "decorated_grid_dialog");
}

// A dialog without a layout grows by the header's height and is centred on its screen's available
// area.
void TestWindowHeader::formWithoutLayoutGrowsAndCentres()
{
    QDialog dialog;
    dialog.setGeometry(10, 10, 300, 200);
    auto *label = new QLabel("free", &dialog);
    label->move(5, 6);
    auto *hiddenLabel = new QLabel("hidden", &dialog);
    hiddenLabel->hide();
    QVERIFY(ZuApplication::decorateWindow(&dialog));

    // 300x200 becomes 300x230, with the 30-pixel header added above the old content.
    QCOMPARE(dialog.size(), QSize(300, 230));
    const QRect available = dialog.screen()->availableGeometry();
    // Centring uses integer halves of the free space. For example, an available area of 1920x1040
    // at (0, 0) gives (810, 405).
    QCOMPARE(dialog.pos(), QPoint(available.x() + (available.width() - 300) / 2,
                                  available.y() + (available.height() - 230) / 2));
    QVERIFY(label->parentWidget() != &dialog);
    QCOMPARE(label->parentWidget()->parentWidget(), &dialog);
    // Children move to the content widget but keep their local position of (5, 6).
    QCOMPARE(label->pos(), QPoint(5, 6));
    QVERIFY2(hiddenLabel->isHidden(), "a hidden widget stays hidden");
    QVERIFY(!label->isHidden());
}

// With an empty media list, the main window shows the empty-list panel instead of the list. The
// merge checkbox and the Convert button sit side by side below it, near the right edge.
void TestWindowHeader::mainWindowKeepsConvertBarUnderTheList()
{
    ZuMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *merge = window.findChild<QCheckBox *>("convert_merge");
    auto *convert = window.findChild<QPushButton *>("convert");
    auto *empty = window.findChild<QWidget *>("first_steps");
    auto *list = window.findChild<QScrollArea *>("medialist");
    // Children are found by object name, so a renamed child fails here first.
    QVERIFY(merge && convert && empty && list);
    QTRY_VERIFY(convert->isVisible());
    QVERIFY2(!empty->isHidden() && list->isHidden(), "an empty list shows the empty-list panel");

    // Each rectangle is mapped to window coordinates, so children of different parents compare
    // directly.
    const QRect mergeRect(merge->mapTo(&window, QPoint(0, 0)), merge->size());
    const QRect convertRect(convert->mapTo(&window, QPoint(0, 0)), convert->size());
    const QRect emptyRect(empty->mapTo(&window, QPoint(0, 0)), empty->size());
    QVERIFY2(mergeRect.right() < convertRect.left(), "merge and Convert side by side");
    QVERIFY2(mergeRect.top() > emptyRect.bottom() && convertRect.top() > emptyRect.bottom(),
             "under the list");
    QVERIFY2(convertRect.right() > window.width() - 40, "the spacer keeps them at the right");
    QVERIFY(emptyRect.height() > 300);
    auto *header = window.findChild<ZuWindowHeader *>();
    QCOMPARE(header->mapTo(&window, QPoint(0, 0)).y(), 0);
    ZuTestGrab::save(&window, "main_window");
}

// KELVARO_TEST_MAIN is given the test class. The moc include supplies the meta-object code for the
// Q_OBJECT class in this file.
KELVARO_TEST_MAIN(TestWindowHeader)
#include "tst_windowheader.moc"
