// The question how DVD titles convert, and what it stores.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/ZuAppSettings.h"
#include "conversion/ZuDvdConversionModeChoiceDialog.h"
#include "tests/conversion/ZuFormLookup.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "widgets/ZuWindowHeader.h"

namespace {} // namespace

// Tests the dialog that asks how DVD titles are converted, checking what it reads from and writes
// to the application's settings. initTestCase must start the application before settings() can be
// used, and cleanupTestCase shuts it down. init resets the stored mode to 1 and the
// show-before-convert flag to true before every test, so each test starts from the same baseline.
// Widgets are found by object name through formChild and formButton. OK stores both choices, while
// Cancel and the header close button store neither.
class TestDvdConversionModeChoiceDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void opensWithTheStoredMode_data();
    void opensWithTheStoredMode();
    void okStoresModeAndFlag();
    void cancelAndCloseStoreNothing_data();
    void cancelAndCloseStoreNothing();

private:
    // Reaches settings through the application singleton, so it is only usable between startUp and
    // shutDown.
    ZuAppSettings *settings() const { return ZuApplication::instance()->settings(); }
};

void TestDvdConversionModeChoiceDialog::initTestCase()
{
    QVERIFY(ZuApplication::instance()->startUp());
}

void TestDvdConversionModeChoiceDialog::init()
{
    // Mode 1 is the baseline that the OK and cancel tests compare against.
    settings()->setDvdConversionMode(1);
    settings()->setShowDvdConversionModeChooseDialogBeforeConvert(true);
}

void TestDvdConversionModeChoiceDialog::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

void TestDvdConversionModeChoiceDialog::opensWithTheStoredMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("checked");
    // Each row maps a stored mode to the object name of the radio button expected to be checked: 0
    // is both, 1 titles, 2 chapters.
    QTest::newRow("both") << 0 << "dvd_convert_mode_both";
    QTest::newRow("title only") << 1 << "dvd_convert_mode_titles";
    QTest::newRow("chapters only") << 2 << "dvd_convert_mode_chapters";
}

void TestDvdConversionModeChoiceDialog::opensWithTheStoredMode()
{
    QFETCH(int, mode);
    QFETCH(QString, checked);
    settings()->setDvdConversionMode(mode);
    ZuDvdConversionModeChoiceDialog dialog;
    for (const char *name :
         {"dvd_convert_mode_titles", "dvd_convert_mode_chapters", "dvd_convert_mode_both"}) {
        // Only the matching radio may be checked; for mode 2 only the chapters button compares
        // true.
        QCOMPARE(formChild<QRadioButton>(&dialog, name)->isChecked(), checked == name);
    }
    QVERIFY(!formChild<QCheckBox>(&dialog, "dvd_convert_mode_do_not_show_again")->isChecked());
    QCOMPARE(dialog.windowTitle(), QString("DVD conversion mode"));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // Saves a screenshot once, for the "both" row only.
    if (mode == 0) {
        dialog.show();
        ZuTestGrab::save(&dialog, "both");
    }
}

void TestDvdConversionModeChoiceDialog::okStoresModeAndFlag()
{
    ZuDvdConversionModeChoiceDialog dialog;
    dialog.show();
    formChild<QRadioButton>(&dialog, "dvd_convert_mode_chapters")->click();
    formChild<QCheckBox>(&dialog, "dvd_convert_mode_do_not_show_again")->click();
    // Clicking a radio or the checkbox alone must not write settings; only OK does.
    QCOMPARE(settings()->dvdConversionMode(), 1);
    formButton(&dialog, "ok")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings()->dvdConversionMode(), 2);
    QVERIFY(!settings()->showDvdConversionModeChooseDialogBeforeConvert());
}

void TestDvdConversionModeChoiceDialog::cancelAndCloseStoreNothing_data()
{
    QTest::addColumn<bool>("byCloseButton");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close button") << true;
}

void TestDvdConversionModeChoiceDialog::cancelAndCloseStoreNothing()
{
    QFETCH(bool, byCloseButton);
    ZuDvdConversionModeChoiceDialog dialog;
    dialog.show();
    // Picks values that differ from the init baseline, so any write would show up in the final two
    // checks.
    formChild<QRadioButton>(&dialog, "dvd_convert_mode_both")->click();
    formChild<QCheckBox>(&dialog, "dvd_convert_mode_do_not_show_again")->click();
    if (byCloseButton) {
        // The close button belongs to the dialog's ZuWindowHeader child, not to the form, so it is
        // found there by its object name "close".
        auto *header = dialog.findChild<ZuWindowHeader *>();
        QVERIFY(header);
        header->findChild<QPushButton *>("close")->click();
    } else {
        formButton(&dialog, "cancel")->click();
    }
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(settings()->dvdConversionMode(), 1);
    QVERIFY(settings()->showDvdConversionModeChooseDialogBeforeConvert());
}

KELVARO_TEST_MAIN(TestDvdConversionModeChoiceDialog)
#include "tst_dvdconversionmodechoicedialog.moc"
