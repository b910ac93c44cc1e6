/*
 * Runs the preset chooser dialog against a preset database set up once in initTestCase. That setup
 * copies the built language catalogues into a temporary working folder and adds user presets whose
 * names differ only in case, one with translations, presets the catalogue cannot write, and a
 * recently used sequence that mixes both kinds. init makes a fresh chooser for each test and finds
 * its two lists by object name, and cleanup destroys it, so no selection carries over. Tests drive
 * the lists directly or with simulated mouse and focus events and read back item data: the display
 * role holds the shown text, UserRole the key name and UserRole + 1 the description.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "presets/ZuCPCDListWidgetItemDrawDelegate.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuPresetIconFactory.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "widgets/ZuListWidget.h"

using Database = ZuConversionSettingPresetDatabase;

namespace {

// Key name of a built-in preset that is marked recently used but cannot be written; the tests of
// hidden presets look for it.
const char *const AmrPreset = "AMR - Adaptive Multi-Rate Format (*.amr)";

} // namespace

// The preset chooser on the offscreen platform: its lists, their order, hover selection,
// choosing, closing on a focus change, row painting and its place beside the button.
class TestPresetChooser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensWithoutCurrentCategory();
    void presetOrder_data();
    void presetOrder();
    void presetRowsCarryKeyTranslationAndIcon();
    void clickEmitsTheKeyNameAndHides();
    void focusElsewhereHides();
    void categoryHoverWaitsPresetHoverDoesNot();
    void halfVisibleLastRowIsTheOneTaken();
    void rowBackground_data();
    void rowBackground();
    void textsStartBesideTheIcon();
    void placementBesideTheButton_data();
    void placementBesideTheButton();
    void grabOfTheOpenChooser();
    void germanTexts();
    void unwritablePresetsAreNotOffered();
    void englishTextsWithoutAnyLanguage();
    void longDescriptionStaysOnTheScreen();
    void recentlyUsedShowsTenWritable();

private:
    // Reads one role from every row, in row order.
    static QStringList texts(const QListWidget *p_list, int p_role = Qt::DisplayRole);
    // Finds a category by its key in UserRole rather than by its shown text, so the tests work in
    // any language; returns null if no row has the key.
    static QListWidgetItem *categoryRow(const QListWidget *p_list, const QString &p_key);
    // Paints one row with a standalone delegate into a 200x35 transparent image, so colours and
    // text positions can be checked pixel by pixel without a window.
    QImage paintRow(QStyle::State p_state, const QIcon &p_icon, const QString &p_name);

    // Holds the language folder and serves as the working folder for the whole run; m_startFolder
    // keeps the folder to return to.
    QTemporaryDir m_workFolder;
    QString m_startFolder;
    // Rebuilt in init for each test; m_categories and m_presets point into it and are valid only
    // until cleanup.
    std::unique_ptr<ZuConversionPresetChooseDialog> m_chooser;
    ZuListWidget *m_categories = nullptr;
    ZuListWidget *m_presets = nullptr;
};

void TestPresetChooser::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    // The built catalogues in the working folder give English and German.
    m_startFolder = QDir::currentPath();
    QVERIFY(QDir().mkpath(m_workFolder.filePath("language")));
    // Copies the English and German catalogues from the language folder beside the built
    // executable.
    const QString built = QFileInfo(QStringLiteral(KELVARO_EXECUTABLE)).path() + "/language/";
    for (const char *name : {"texts_en.qm", "texts_de.qm"}) {
        QVERIFY(QFile::copy(built + name, m_workFolder.filePath("language/") + name));
    }
    QVERIFY(QDir::setCurrent(m_workFolder.path()));
    // The override is set before startUp and cleared again in cleanupTestCase.
    app->setAppDataPathOverride(QDir::homePath() + "/appdata");
    QVERIFY(app->startUp());
    app->setLanguage("en");
    QCOMPARE(app->currentLanguageCode(), QString("en"));
    // Built from the built-in file and handed to the application only at the end, after all the
    // changes below.
    auto *database = new Database(Database::BuiltInFilePath, QString());
    const QString code = app->currentLanguageCode();
    // Names that differ only in case and order test the sort of User defined: inserted as b, ABC,
    // a, abc, B, they must show as a, ABC, abc, b, B, with case ties kept in insertion order. Each
    // one copies the MP3 preset's settings.
    for (const char *name : {"b", "ABC", "a", "abc", "B"}) {
        QVERIFY(
            database->addOrUpdatePreset(name, database->preset("MP3 (*.mp3)")->settings(), true, nullptr));
    }
    const QString description = "plain description";
    // The translations are keyed by the current language code, en, so the chooser shows Translated
    // name and Translated description for Key name.
    const ZuPresetTexts::Translations names{{code, "Translated name"}};
    const ZuPresetTexts::Translations descriptions{{code, "Translated description"}};
    QVERIFY(database->addOrUpdatePreset("Key name", database->preset("FLAC (*.flac)")->settings(), true,
                                        nullptr, &description, &names, &descriptions));
    // Presets this FFmpeg cannot write: a format the catalogue lacks, a codec the format
    // does not take, and the built-in AMR preset (Debian's FFmpeg has no AMR encoder).
    ZuConversionSettings unknownFormat = database->preset("MP3 (*.mp3)")->settings();
    unknownFormat.DstFormatName = "no such format";
    QVERIFY(database->addOrUpdatePreset("Unknown format", unknownFormat, true, nullptr));
    ZuConversionSettings unknownCodec = database->preset("MP3 (*.mp3)")->settings();
    unknownCodec.DstAudioCodecName = "flac";
    QVERIFY(database->addOrUpdatePreset("Unknown codec", unknownCodec, true, nullptr));
    // Marks six presets in this order. Recently used then shows only the writable ones, latest
    // first: AAC, b, WAV.
    for (const char *name :
         {AmrPreset, "Unknown format", "WAV (*.wav)", "b", "Unknown codec", "AAC (*.aac)"}) {
        database->markPresetRecentlyUsed(name);
    }
    app->setPresetDatabase(database);
}

void TestPresetChooser::cleanupTestCase()
{
    // Shuts down before clearing the override and returning to the start folder, since the
    // temporary folder goes away with the test object.
    ZuApplication::instance()->shutDown();
    ZuApplication::instance()->setAppDataPathOverride(QString());
    QDir::setCurrent(m_startFolder);
}

void TestPresetChooser::init()
{
    m_chooser = std::make_unique<ZuConversionPresetChooseDialog>();
    m_categories = m_chooser->findChild<ZuListWidget *>("categories");
    m_presets = m_chooser->findChild<ZuListWidget *>("presets");
    QVERIFY(m_categories && m_presets);
}

void TestPresetChooser::cleanup()
{
    // Destroying the chooser after each test keeps hover selections and visibility from leaking
    // into the next test.
    m_chooser.reset();
}

QStringList TestPresetChooser::texts(const QListWidget *p_list, int p_role)
{
    QStringList result;
    for (int i = 0; i < p_list->count(); ++i) {
        result << p_list->item(i)->data(p_role).toString();
    }
    return result;
}

QListWidgetItem *TestPresetChooser::categoryRow(const QListWidget *p_list, const QString &p_key)
{
    for (int i = 0; i < p_list->count(); ++i) {
        if (p_list->item(i)->data(Qt::UserRole).toString() == p_key) {
            return p_list->item(i);
        }
    }
    return nullptr;
}

void TestPresetChooser::opensWithoutCurrentCategory()
{
    // The chooser is a frameless, translucent popup of the form's 567x408. Categories select on
    // hover after a delay; presets select at once.
    QCOMPARE(m_chooser->objectName(), QString("ZuConversionPresetChooseDialog"));
    QCOMPARE(m_chooser->size(), QSize(567, 408));
    QVERIFY(m_chooser->windowTitle().isEmpty());
    QVERIFY(m_chooser->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(m_chooser->windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(m_chooser->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(m_categories->hoverSelect() && m_categories->hoverSelectDelayed());
    QVERIFY(m_presets->hoverSelect() && !m_presets->hoverSelectDelayed());
    // At most 200 pixels, unless a category's name or description needs more to show whole.
    QCOMPARE(m_categories->maximumWidth(), qMax(200, m_categories->minimumWidth()));
    QVERIFY(qobject_cast<ZuCPCDListWidgetItemDrawDelegate *>(m_categories->itemDelegate()));
    QVERIFY(m_categories->itemDelegate() != m_presets->itemDelegate());

    // Category keys in UserRole are the untranslated names, here the built-in file's German ones,
    // while the display role shows English texts and UserRole + 1 holds the description.
    QCOMPARE(texts(m_categories, Qt::UserRole),
             QStringList({"Recently used", "All", "User defined", "Verlustfreie Audioformate",
                          "Allgemeine Audioformate"}));
    QCOMPARE(texts(m_categories), QStringList({"Recently used", "All", "User defined",
                                               "Lossless audio formats", "General audio formats"}));
    QCOMPARE(
        texts(m_categories, Qt::UserRole + 1).mid(0, 3),
        QStringList({"Last utilized presets.", "All existing presets.", "Presets created by the user."}));
    QCOMPARE(m_categories->item(0)->sizeHint(), QSize(0, 35));
    // Nothing is selected on opening, so the preset list starts empty.
    QVERIFY(!m_categories->currentItem());
    QCOMPARE(m_presets->count(), 0);
}

void TestPresetChooser::presetOrder_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("expected");
    // Recently used is shown latest first, without the unwritable presets; User defined is sorted
    // case-insensitively.
    QTest::newRow("recently used keeps its order")
        << "Recently used" << QStringList({"AAC (*.aac)", "b", "WAV (*.wav)"});
    QTest::newRow("user defined sorts ignoring case, ties in list order")
        << "User defined" << QStringList({"a", "ABC", "abc", "b", "B", "Key name"});
    QTest::newRow("a category of the built-in file")
        << "Verlustfreie Audioformate"
        << QStringList({"AIFF - Audio Interchange File Format (*.aiff)", "AU - Sun AU Format (*.au)",
                        "FLAC (*.flac)", "WAV (*.wav)"});
}

void TestPresetChooser::presetOrder()
{
    QFETCH(QString, category);
    QFETCH(QStringList, expected);
    m_categories->setCurrentItem(categoryRow(m_categories, category));
    QCOMPARE(texts(m_presets, Qt::UserRole), expected);
    // Preset icons are shown at 32x32.
    QCOMPARE(m_presets->iconSize(), QSize(32, 32));

    // A key the database no longer holds shows nothing.
    QListWidgetItem *gone = m_categories->item(4);
    gone->setData(Qt::UserRole, "Gone");
    m_categories->setCurrentItem(gone);
    QCOMPARE(m_presets->count(), 0);
}

void TestPresetChooser::presetRowsCarryKeyTranslationAndIcon()
{
    m_categories->setCurrentItem(categoryRow(m_categories, "User defined"));
    // Row 5 is Key name, the last of the six user presets in sorted order.
    QListWidgetItem *row = m_presets->item(5);
    QCOMPARE(row->data(Qt::UserRole).toString(), QString("Key name"));
    QCOMPARE(row->text(), QString("Translated name"));
    QCOMPARE(row->data(Qt::UserRole + 1).toString(), QString("Translated description"));
    // Preset rows have the same 35-pixel height as category rows.
    QCOMPARE(row->sizeHint(), QSize(0, 35));
    QVERIFY(!row->icon().isNull());
    // An empty name translation shows the plain name; the description is translated.
    m_categories->setCurrentItem(categoryRow(m_categories, "Verlustfreie Audioformate"));
    QCOMPARE(m_presets->item(2)->text(), QString("FLAC (*.flac)"));
    const ZuConversionSettingPreset *flac =
        ZuApplication::instance()->presetDatabase()->preset("FLAC (*.flac)");
    QCOMPARE(m_presets->item(2)->data(Qt::UserRole + 1).toString(), QString("free lossless audio codec"));
    // The row's icon must match, pixel for pixel, the one the icon factory makes from the preset's
    // name and settings.
    const QImage shown = m_presets->item(2)->icon().pixmap(32, 32).toImage();
    const QImage made = ZuApplication::instance()
                            ->presetIconFactory()
                            ->icon(flac->name(), &flac->settings())
                            ->pixmap(32, 32)
                            .toImage();
    QCOMPARE(shown, made);
}

void TestPresetChooser::clickEmitsTheKeyNameAndHides()
{
    // popUpAt with no button still shows the chooser, which the click needs in order to reach a
    // visible list.
    m_chooser->popUpAt(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(m_chooser.get()));
    m_categories->setCurrentItem(categoryRow(m_categories, "User defined"));
    QSignalSpy selected(m_chooser.get(), &ZuConversionPresetChooseDialog::sPresetSelected);
    QListWidgetItem *row = m_presets->item(5);
    QTest::mouseClick(m_presets->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_presets->visualItemRect(row).center());
    // One click emits the key name, not the shown translation, and hides the chooser.
    // processEvents gives any deferred deletion its chance before alive is checked.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QString("Key name"));
    QVERIFY(!m_chooser->isVisible());
    QPointer<ZuConversionPresetChooseDialog> alive(m_chooser.get());
    QCoreApplication::processEvents();
    QVERIFY2(alive, "closing only hides; the opener deletes it");
}

void TestPresetChooser::focusElsewhereHides()
{
    // A second window with an editor, to take the focus away from the chooser.
    QWidget other;
    auto *edit = new QLineEdit(&other);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    m_chooser->popUpAt(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(m_chooser.get()));
    // Activation is set by hand so that each setFocus call moves the application's focus widget.
    QApplication::setActiveWindow(m_chooser.get());
    m_categories->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_categories);
    m_presets->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_presets);
    QVERIFY2(m_chooser->isVisible(), "focus inside the lists keeps it open");

    QApplication::setActiveWindow(&other);
    edit->setFocus();
    QTRY_VERIFY2(!m_chooser->isVisible(), "focus in another window closes it");

    // The focus leaving the program altogether.
    m_chooser->popUpAt(nullptr);
    QVERIFY(m_chooser->isVisible());
    // Calls the focus slot directly with a null new widget, as when the focus leaves the program;
    // the chooser hides at once, with no waiting.
    m_chooser->on_app_widget_focus_changed(m_categories, nullptr);
    QVERIFY(!m_chooser->isVisible());
}

void TestPresetChooser::categoryHoverWaitsPresetHoverDoesNot()
{
    m_chooser->popUpAt(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(m_chooser.get()));
    // Counts current-row changes to show that the delayed hover selects once, for the row the
    // mouse rests on, and not for the row it passed over.
    QSignalSpy changes(m_categories, &QListWidget::currentRowChanged);

    // Passing over a row without resting does not select it.
    QTest::mouseMove(m_categories->viewport(), m_categories->visualItemRect(m_categories->item(1)).center());
    QVERIFY(!m_categories->currentItem());
    QTest::mouseMove(m_categories->viewport(), m_categories->visualItemRect(m_categories->item(2)).center());
    QVERIFY(!m_categories->currentItem());
    // QTRY_COMPARE waits out the hover delay.
    QTRY_COMPARE(m_categories->currentItem(), m_categories->item(2));
    QCOMPARE(changes.count(), 1);
    // Row 2 is User defined, with its six presets.
    QCOMPARE(m_presets->count(), 6);

    // The presets follow the mouse at once.
    QTest::mouseMove(m_presets->viewport(), m_presets->visualItemRect(m_presets->item(3)).center());
    QCOMPARE(m_presets->currentRow(), 3);
}

// Pointing at the half-visible last preset and clicking takes that preset: hover makes it
// current without scrolling the list, so no other row moves under the pointer.
void TestPresetChooser::halfVisibleLastRowIsTheOneTaken()
{
    m_chooser->popUpAt(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(m_chooser.get()));
    m_categories->setCurrentItem(categoryRow(m_categories, "All"));
    const int rowHeight = ZuCPCDListWidgetItemDrawDelegate::RowHeight;
    // Half of the last row shows, whatever height the form gives the list.
    const int cut = m_presets->viewport()->height() % rowHeight;
    m_chooser->resize(m_chooser->width(), m_chooser->height() + rowHeight / 2 - cut);
    QTRY_COMPARE(m_presets->viewport()->height() % rowHeight, rowHeight / 2);
    // Integer division gives the index of the first row not wholly visible, which is the
    // half-shown one.
    const int last = m_presets->viewport()->height() / rowHeight;
    QVERIFY2(last + 1 < m_presets->count(), "the list must scroll");
    const QRect half = m_presets->visualItemRect(m_presets->item(last));
    QVERIFY(half.top() < m_presets->viewport()->height() && half.bottom() >= m_presets->viewport()->height());
    const QString pointedAt = m_presets->item(last)->data(Qt::UserRole).toString();
    const int scrolled = m_presets->verticalScrollBar()->value();

    QSignalSpy selected(m_chooser.get(), &ZuConversionPresetChooseDialog::sPresetSelected);
    // The pointer goes five pixels into the visible half. Two moves are sent so that the hover
    // sees motion inside the row, not only an arrival.
    const QPoint at(half.center().x(), half.top() + 5);
    QTest::mouseMove(m_presets->viewport(), at);
    QTest::mouseMove(m_presets->viewport(), at + QPoint(1, 1));
    QCOMPARE(m_presets->currentRow(), last);
    // The scroll position must not change, or a different row would lie under the pointer at the
    // click.
    QCOMPARE(m_presets->verticalScrollBar()->value(), scrolled);
    QTest::mouseClick(m_presets->viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(1, 1));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), pointedAt);
}

QImage TestPresetChooser::paintRow(QStyle::State p_state, const QIcon &p_icon, const QString &p_name)
{
    QListWidget list;
    auto *item = new QListWidgetItem(p_name, &list);
    item->setData(Qt::UserRole + 1, "d");
    item->setIcon(p_icon);
    ZuCPCDListWidgetItemDrawDelegate delegate(&list);
    // The image starts transparent, so any pixel the delegate leaves alone reads as transparent.
    QImage image(200, 35, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 35);
    option.state = p_state;
    delegate.paint(&painter, option, list.model()->index(0, 0));
    painter.end();
    // Converted to plain ARGB so that pixel() returns unpremultiplied colours to compare with
    // QColor.
    return image.convertToFormat(QImage::Format_ARGB32);
}

void TestPresetChooser::rowBackground_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("plain") << int(QStyle::State_None) << QColor(Qt::transparent);
    QTest::newRow("current") << int(QStyle::State_Selected) << QColor("#ED611D");
    QTest::newRow("hovered") << int(QStyle::State_MouseOver) << QColor("#F7A442");
    // Hover wins over selection: a row that is both current and hovered takes the hover colour.
    QTest::newRow("current and hovered")
        << int(QStyle::State_Selected | QStyle::State_MouseOver) << QColor("#F7A442");
}

void TestPresetChooser::rowBackground()
{
    QFETCH(int, state);
    QFETCH(QColor, colour);
    const QImage row = paintRow(QStyle::State(state), QIcon(), "Name");
    // Three corners away from the text and icon show only the background.
    for (const QPoint &point : {QPoint(199, 0), QPoint(199, 34), QPoint(0, 34)}) {
        QCOMPARE(QColor::fromRgba(row.pixel(point)), colour);
    }
    // The delegate's size hint is a fixed height of 35 with no width, whatever the option and
    // index.
    QCOMPARE(ZuCPCDListWidgetItemDrawDelegate(nullptr).sizeHint(QStyleOptionViewItem(), QModelIndex()),
             QSize(0, 35));
}

void TestPresetChooser::textsStartBesideTheIcon()
{
    // Returns the leftmost column at or after p_from that has any non-transparent pixel, or -1 if
    // there is none.
    const auto firstInkColumn = [](const QImage &p_image, int p_from) {
        for (int x = p_from; x < p_image.width(); ++x) {
            for (int y = 0; y < p_image.height(); ++y) {
                if (qAlpha(p_image.pixel(x, y)) > 0) {
                    return x;
                }
            }
        }
        return -1;
    };
    const QImage plain = paintRow(QStyle::State_None, QIcon(), "MMM");
    QVERIFY2(firstInkColumn(plain, 0) >= 3 && firstInkColumn(plain, 0) < 6, "texts start 3 pixels in");

    QPixmap square(32, 32);
    square.fill(Qt::blue);
    const QImage withIcon = paintRow(QStyle::State_None, QIcon(square), "MMM");
    // A 32-pixel icon starts at x 4 and reaches at least x 35, with a clear gap at 37 before the
    // text.
    QCOMPARE(firstInkColumn(withIcon, 0), 4);
    QCOMPARE(QColor(withIcon.pixel(20, 17)), QColor(Qt::blue));
    QCOMPARE(QColor(withIcon.pixel(35, 17)), QColor(Qt::blue));
    QCOMPARE(qAlpha(withIcon.pixel(37, 17)), 0);
    const int text = firstInkColumn(withIcon, 37);
    QVERIFY2(text >= 41 && text < 44, "texts start 41 pixels in beside an icon");
    // Name above, description below the 60 % line.
    const int nameRows = [&] {
        int last = -1;
        for (int y = 0; y < 35; ++y) {
            for (int x = 41; x < 200; ++x) {
                // 21 is 60 % of the 35-pixel row. Only ink above it, the name, is considered, and
                // its lowest row must lie between 10 and 19.
                if (qAlpha(withIcon.pixel(x, y)) > 0 && y < 21) {
                    last = y;
                }
            }
        }
        return last;
    }();
    QVERIFY2(nameRows >= 10 && nameRows <= 19, "the name stands on the bottom of its box");
}

void TestPresetChooser::placementBesideTheButton_data()
{
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<bool>("right");
    QTest::newRow("top left: below, left-aligned") << false << false;
    QTest::newRow("bottom left: above") << true << false;
    QTest::newRow("top right: right-aligned") << false << true;
    QTest::newRow("bottom right: above, right-aligned") << true << true;
}

void TestPresetChooser::placementBesideTheButton()
{
    QFETCH(bool, bottom);
    QFETCH(bool, right);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(120, 40);
    auto *button = new QWidget(&window);
    button->setGeometry(10, 10, 100, 20);
    // Moves the window into each corner of the available area, so near the bottom the chooser must
    // open above the button and near the right edge it must align right.
    window.move(right ? available.right() - 119 : available.left() + 20,
                bottom ? available.bottom() - 39 : available.top() + 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The button's rectangle in global coordinates, which the placement is measured against.
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());

    m_chooser->popUpAt(button);
    const QRect placed = m_chooser->frameGeometry();
    // The form's size, wider where the preset names need it.
    QCOMPARE(placed.height(), 408);
    QVERIFY(placed.width() >= 567);
    // Above, the chooser's bottom meets the button's top; below, its top is the pixel after the
    // button's bottom. Right-aligned, the right edges meet: with the button's right at 1000 and a
    // 567-wide chooser, left is 1000 - 566 = 434.
    QCOMPARE(placed.top(), bottom ? global.top() - 408 : global.bottom() + 1);
    QCOMPARE(placed.left(), right ? global.right() - (placed.width() - 1) : global.left());
}

void TestPresetChooser::grabOfTheOpenChooser()
{
    QWidget window;
    window.resize(300, 60);
    auto *button = new QWidget(&window);
    button->setGeometry(10, 10, 150, 25);
    window.move(40, 40);
    window.show();
    m_chooser->popUpAt(button);
    QVERIFY(QTest::qWaitForWindowExposed(m_chooser.get()));
    // Picks a built-in category by key and hovers row 2, so the saved grab shows a hovered row.
    m_categories->setCurrentItem(categoryRow(m_categories, "Allgemeine Audioformate"));
    QTest::mouseMove(m_presets->viewport(), m_presets->visualItemRect(m_presets->item(2)).center());
    QCOMPARE(m_presets->currentRow(), 2);
    QVERIFY(!ZuTestGrab::save(m_chooser.get(), "open").isEmpty());
    m_categories->setCurrentItem(categoryRow(m_categories, "User defined"));
    QVERIFY(!ZuTestGrab::save(m_chooser.get(), "user_defined").isEmpty());
}

void TestPresetChooser::germanTexts()
{
    ZuApplication *app = ZuApplication::instance();
    // Switching to German retranslates the shown texts, while the category keys in UserRole stay
    // the same.
    app->setLanguage("de");
    QCOMPARE(app->currentLanguageCode(), QString("de"));
    ZuConversionPresetChooseDialog chooser;
    QCOMPARE(chooser.findChild<QLabel *>("label")->text(), QString("Kategorie:"));
    QCOMPARE(chooser.findChild<QLabel *>("label_2")->text(), QString("Vorlage:"));
    const auto *categories = chooser.findChild<ZuListWidget *>("categories");
    QCOMPARE(texts(categories), QStringList({"Zuletzt verwendet", "Alle", "Benutzerdefiniert",
                                             "Verlustfreie Audioformate", "Allgemeine Audioformate"}));
    QCOMPARE(texts(categories, Qt::UserRole).mid(0, 3),
             QStringList({"Recently used", "All", "User defined"}));
    chooser.findChild<ZuListWidget *>("categories")->setCurrentRow(3);
    const auto *presets = chooser.findChild<ZuListWidget *>("presets");
    QCOMPARE(texts(presets, Qt::UserRole + 1).mid(0, 3),
             QStringList({"Ein verlustfreies Apple Austauschformat", "Digitales Audioformat für Unix OS",
                          "Verlustfreies Audioformat"}));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QVERIFY(!ZuTestGrab::save(&chooser, "german").isEmpty());
    // Restores English for the tests that follow.
    app->setLanguage("en");
}

void TestPresetChooser::unwritablePresetsAreNotOffered()
{
    const Database *database = ZuApplication::instance()->presetDatabase();
    // Each unwritable preset is kept in the database but left out of every category list, Recently
    // used included.
    for (const char *name : {AmrPreset, "Unknown format", "Unknown codec"}) {
        const ZuConversionSettingPreset *preset = database->preset(name);
        // Kept, to come back with an FFmpeg that can write them.
        QVERIFY2(preset, name);
        QVERIFY2(!preset->settings().isWritable(), name);
        for (const char *category : {"All", "User defined", "Recently used", "Allgemeine Audioformate"}) {
            m_categories->setCurrentItem(categoryRow(m_categories, category));
            // The list must not be empty, so the absence of the name is not trivial.
            QVERIFY(m_presets->count() > 0);
            QVERIFY2(!texts(m_presets, Qt::UserRole).contains(name),
                     qPrintable(QString(category) + ": " + name));
        }
    }
    QVERIFY(database->category(Database::RecentlyUsedCategory)->containsPreset(AmrPreset));
    // Every other built-in preset is offered.
    m_categories->setCurrentItem(categoryRow(m_categories, "All"));
    // All lacks exactly the three unwritable presets.
    QCOMPARE(m_presets->count(), database->presets().size() - 3);
}

// With no language installed the built-in file's English texts show, not its plain ones,
// which are German.
void TestPresetChooser::englishTextsWithoutAnyLanguage()
{
    ZuApplication *app = ZuApplication::instance();
    QTemporaryDir noLanguages;
    QVERIFY(QDir::setCurrent(noLanguages.path()));
    // Restores the working folder, the catalogues and English on any exit from the test.
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(m_workFolder.path());
        app->loadTranslations();
        app->setLanguage("en");
    });
    // Reloading in an empty folder finds no catalogues, so no language is available.
    app->loadTranslations();
    QVERIFY(app->languages().isEmpty());
    ZuConversionPresetChooseDialog chooser;
    const auto *categories = chooser.findChild<ZuListWidget *>("categories");
    QCOMPARE(texts(categories).mid(3), QStringList({"Lossless audio formats", "General audio formats"}));
    chooser.findChild<ZuListWidget *>("categories")->setCurrentRow(3);
    const auto *presets = chooser.findChild<ZuListWidget *>("presets");
    QCOMPARE(
        texts(presets, Qt::UserRole + 1),
        QStringList({"A lossless apple file exchange format", "Digital Audioformat, supported by Unix OS",
                     "free lossless audio codec", "standard audio format"}));
}

// A user's long description is shortened within a share of the screen and shown whole as
// the row's tooltip, instead of widening the chooser past the screen.
void TestPresetChooser::longDescriptionStaysOnTheScreen()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const QString name = "Long described";
    // Twenty repeats of a 50-character sentence make 1000 characters; the & checks HTML escaping
    // in the tooltip.
    const QString description = QString("Every word of this description counts & is shown. ").repeated(20);
    QCOMPARE(description.size(), 1000);
    QVERIFY(database->addOrUpdatePreset(name, database->preset("MP3 (*.mp3)")->settings(), true, nullptr,
                                        &description));
    // Removes the preset on any exit, so later tests see the database as it was.
    const auto removeLong = qScopeGuard([&] { database->removePreset(name, true); });

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(120, 40);
    auto *button = new QWidget(&window);
    button->setGeometry(10, 10, 100, 20);
    window.move(available.left() + 20, available.top() + 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZuConversionPresetChooseDialog chooser(&window);
    chooser.popUpAt(button);
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    const QRect placed = chooser.frameGeometry();
    // The whole frame must lie on the available screen; the failure message gives its width and
    // position.
    QVERIFY2(available.contains(placed), qPrintable(QString("placed %1 px wide at %2 on a screen of %3 px")
                                                        .arg(placed.width())
                                                        .arg(placed.left())
                                                        .arg(available.width())));

    auto *categories = chooser.findChild<ZuListWidget *>("categories");
    auto *presets = chooser.findChild<ZuListWidget *>("presets");
    categories->setCurrentItem(categoryRow(categories, "User defined"));
    const int longRow = texts(presets, Qt::UserRole).indexOf(name);
    QVERIFY(longRow >= 0);
    // rowWidth reports the width the row would need to show whole; a viewport narrower than that
    // proves the row is shortened.
    QVERIFY2(presets->viewport()->width() <
                 ZuCPCDListWidgetItemDrawDelegate::rowWidth(name, description, true),
             "the row is shortened");
    // Sends a tooltip help event at the row's centre, as when the mouse rests there.
    const auto tooltipOf = [presets](int p_row) {
        const QPoint at = presets->visualItemRect(presets->item(p_row)).center();
        QHelpEvent help(QEvent::ToolTip, at, presets->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(presets->viewport(), &help);
    };
    tooltipOf(longRow);
    QTRY_VERIFY(QToolTip::isVisible());
    // The tooltip gives the name in bold and the full description HTML-escaped.
    QCOMPARE(QToolTip::text(), "<b>" + name + "</b><br>" + description.toHtmlEscaped());
    QTest::mouseMove(presets->viewport(), presets->visualItemRect(presets->item(longRow)).center());
    QVERIFY(!ZuTestGrab::save(&chooser, "long_description").isEmpty());

    // A row that shows whole has no tooltip.
    tooltipOf(texts(presets, Qt::UserRole).indexOf("abc"));
    // abc shows whole, so the earlier tooltip is hidden and none replaces it.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Presets this FFmpeg cannot write stay in "Recently used" but do not take the place of
// presets it can.
void TestPresetChooser::recentlyUsedShowsTenWritable()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    ZuConversionSettingPresetCategory *recent = database->category(Database::RecentlyUsedCategory);
    const QList<ZuConversionSettingPreset *> before = recent->presets();
    // Empties Recently used and adds back the earlier presets in their old order on any exit.
    const auto restore = qScopeGuard([&] {
        while (!recent->presets().isEmpty()) {
            recent->removePreset(recent->presets().first());
        }
        for (ZuConversionSettingPreset *preset : before) {
            recent->addPreset(preset, true);
        }
    });
    QStringList used;
    // Takes the first eleven writable presets in database order; eleven are needed so that one of
    // them falls outside the ten shown.
    for (const ZuConversionSettingPreset *preset : database->presets()) {
        if (preset->settings().isWritable() && used.size() < 11) {
            used << preset->name();
        }
    }
    QCOMPARE(used.size(), 11);
    for (int i = 0; i < used.size(); ++i) {
        database->markPresetRecentlyUsed(used.at(i));
        // The unwritable AMR preset is marked in the middle of the sequence. It is kept, but it is
        // neither shown nor counted toward the ten.
        if (i == 4) {
            database->markPresetRecentlyUsed(AmrPreset);
        }
    }

    m_categories->setCurrentItem(categoryRow(m_categories, "Recently used"));
    QStringList expected;
    // Latest first, down to used[1]; used[0], the oldest, is the one beyond ten.
    for (int i = used.size() - 1; i > 0; --i) {
        expected << used.at(i);
    }
    QCOMPARE(texts(m_presets, Qt::UserRole), expected);
    QVERIFY2(recent->containsPreset(AmrPreset), "the hidden preset is kept");
}

KELVARO_TEST_MAIN(TestPresetChooser)
#include "tst_presetchooser.moc"
