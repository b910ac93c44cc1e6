/*
 * Checks the about dialog's texts, link markup, title bar, size and retranslation. Translations
 * are loaded from the current working folder. Labels are read by object name through labelText, so
 * a missing label shows up in a comparison failure instead of a crash. The language tests switch
 * the working folder to a temporary one filled with translation files before calling
 * loadTranslations(). For that reason cleanup() restores the starting folder and reloads
 * translations after every test. Link clicks are caught by pointing the https and mailto handlers
 * of QDesktopServices at UrlCatcher, and both handlers are unset again within the same test.
 */
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"
#include "widgets/ZuAboutDialog.h"
#include "widgets/ZuWindowHeader.h"

// Receives what QDesktopServices would hand to the browser or the mail program.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL received, in arrival order; the link test expects the website first and the
    // support address second.
    QList<QUrl> urls;

public slots:
    // Invoked by name through QDesktopServices::setUrlHandler, so it must remain a slot named
    // open.
    void open(const QUrl &url) { urls << url; }
};

namespace {

// A missing label yields "<missing name>" instead of a null dereference, so a failing QCOMPARE
// shows which object name was not found.
QString labelText(QWidget *dialog, const char *name)
{
    auto *label = dialog->findChild<QLabel *>(name);
    return label ? label->text() : QString("<missing %1>").arg(name);
}

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void showsProductAndPublisher();
    void supportAddressFollowsTheLanguage_data();
    void supportAddressFollowsTheLanguage();
    void linksGoToTheDesktopServices();
    void switchingToGermanRetranslates();

private:
    // The working folder at start, captured once in initTestCase and restored after each test,
    // because the language tests change it.
    QString m_startFolder;
};

void TestAboutDialog::initTestCase()
{
    m_startFolder = QDir::currentPath();
    ZuApplication::instance()->setUpStyle();
}

void TestAboutDialog::cleanup()
{
    QDir::setCurrent(m_startFolder);
    // Reloads from the restored folder, so a language loaded by one test does not carry into the
    // next.
    ZuApplication::instance()->loadTranslations();
}

void TestAboutDialog::showsProductAndPublisher()
{
    ZuAboutDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("About"));
    QCOMPARE(labelText(&dialog, "app_title"), QString("Kelvaro"));
    QCOMPARE(labelText(&dialog, "label_8"), QString("Version:"));
    QCOMPARE(labelText(&dialog, "version"), QString(KELVARO_PROJECT_VERSION));
    QVERIFY(!labelText(&dialog, "publisher").isEmpty());
    QVERIFY(!dialog.findChild<QLabel *>("label_2")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!dialog.findChild<QLabel *>("label_3")->pixmap(Qt::ReturnByValue).isNull());

    const QString website = labelText(&dialog, "website");
    // The website text must be exactly one anchor in the fixed link colour. The ^ and $ reject any
    // text around the anchor.
    const QRegularExpressionMatch anchor =
        QRegularExpression("^<a href=\"([^\"]+)\" style=\"color: #126986;\">([^<]+)</a>$").match(website);
    QVERIFY2(anchor.hasMatch(), qPrintable(website));
    // The visible link text must be the same string as its target.
    QCOMPARE(anchor.captured(1), anchor.captured(2));
    QVERIFY(anchor.captured(1).startsWith("https://"));
    auto *websiteLabel = dialog.findChild<QLabel *>("website");
    QCOMPARE(websiteLabel->textFormat(), Qt::RichText);
    QVERIFY(websiteLabel->openExternalLinks());
    QCOMPARE(websiteLabel->textInteractionFlags(),
             Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The support label must take the same flags as the website label, so its mailto link is
    // clickable and selectable in the same way.
    QCOMPARE(dialog.findChild<QLabel *>("support")->textInteractionFlags(),
             websiteLabel->textInteractionFlags());

    auto *header = dialog.findChild<ZuWindowHeader *>();
    QVERIFY2(header, "the dialog has the program's title bar");
    QVERIFY(!header->findChild<QPushButton *>("close")->isHidden());
    QVERIFY(header->findChild<QPushButton *>("minimize")->isHidden());
    QVERIFY(header->findChild<QPushButton *>("maximize")->isHidden());
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(header->findChild<QLabel *>("title")->text(), QString("About"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Checked only after exposure, once the layout has settled.
    QCOMPARE(dialog.size(), QSize(530, 270));
    ZuTestGrab::save(&dialog, "about");
}

void TestAboutDialog::supportAddressFollowsTheLanguage_data()
{
    // code is the language file put into the working folder, and german says whether the dialog
    // should show the German address. The rows show that the match ignores case. An empty code
    // writes no file, so currentLanguageCode() comes back empty.
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("german");
    QTest::newRow("de") << "de" << true;
    QTest::newRow("DE") << "DE" << true;
    QTest::newRow("De") << "De" << true;
    QTest::newRow("en") << "en" << false;
    QTest::newRow("fr") << "fr" << false;
    QTest::newRow("none") << "" << false;
}

void TestAboutDialog::supportAddressFollowsTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(bool, german);
    QTemporaryDir folder;
    if (!code.isEmpty()) {
        QVERIFY(ZuTestLanguages::fillWorkingFolder(folder.path(), {code}, false));
    }
    // The folder is switched even for the empty row, so no translation file from the starting
    // folder is found.
    QVERIFY(QDir::setCurrent(folder.path()));
    auto *app = ZuApplication::instance();
    app->loadTranslations();
    // The code is reported as it was written, with its case kept, e.g. "De".
    QCOMPARE(app->currentLanguageCode(), code);

    // Reference addresses come from the static helper. They must differ, or the rows could not
    // tell one language from the other.
    const QString germanAddress = ZuAboutDialog::supportAddress("de");
    const QString internationalAddress = ZuAboutDialog::supportAddress("en");
    QVERIFY(germanAddress != internationalAddress);
    QVERIFY(germanAddress.contains('@') && internationalAddress.contains('@'));
    const QString address = german ? germanAddress : internationalAddress;

    ZuAboutDialog dialog;
    QCOMPARE(labelText(&dialog, "support"),
             QString("<a href=\"mailto:%1\" style=\"color: #126986;\">%1</a>").arg(address));
}

void TestAboutDialog::linksGoToTheDesktopServices()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    QDesktopServices::setUrlHandler("mailto", &catcher, "open");

    ZuAboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const char *name : {"website", "support"}) {
        auto *label = dialog.findChild<QLabel *>(name);
        // Eight pixels into the contents at mid height, meant to land on the link text at the
        // label's left edge.
        const QPoint onText(label->contentsRect().left() + 8, label->height() / 2);
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, onText);
    }
    // Unset before any check, so a failing comparison does not leave the local catcher registered
    // as a handler.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("mailto");

    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls.at(0).scheme(), QString("https"));
    // The clicked https URL must equal the href parsed out of the website label's text.
    QCOMPARE(catcher.urls.at(0).toString(),
             QRegularExpression("href=\"([^\"]+)\"").match(labelText(&dialog, "website")).captured(1));
    // The second click must carry the support address as a mailto URL, in the form supportAddress
    // gives for an empty language code.
    QCOMPARE(catcher.urls.at(1), QUrl("mailto:" + ZuAboutDialog::supportAddress(QString())));
}

void TestAboutDialog::switchingToGermanRetranslates()
{
    QTemporaryDir folder;
    // Both German and English files are present, so setLanguage can switch in each direction.
    QVERIFY(ZuTestLanguages::fillWorkingFolder(folder.path(), {"de", "en"}, false));
    QVERIFY(QDir::setCurrent(folder.path()));
    auto *app = ZuApplication::instance();
    app->loadTranslations();
    app->setLanguage("en");

    ZuAboutDialog dialog;
    dialog.show();
    QCOMPARE(labelText(&dialog, "label_9"), QString("Website:"));
    app->setLanguage("de");
    // Retried, since the retranslation may arrive through the event loop after setLanguage.
    QTRY_COMPARE(dialog.windowTitle(), QString::fromUtf8("Über"));
    QCOMPARE(dialog.findChild<ZuWindowHeader *>()->findChild<QLabel *>("title")->text(),
             QString::fromUtf8("Über"));
    QCOMPARE(labelText(&dialog, "label_9"), QString("Webseite:"));
    QCOMPARE(labelText(&dialog, "label_8"), QString("Version:"));
    QCOMPARE(labelText(&dialog, "version"), QString(KELVARO_PROJECT_VERSION));
    QVERIFY2(labelText(&dialog, "support").contains(ZuAboutDialog::supportAddress("de")),
             "the support address follows the language");
    // After retranslation each label must be at least as wide as its size hint, retried until the
    // layout has been redone for the German texts.
    for (const char *name : {"label_9", "label_6", "label_4"}) {
        auto *label = dialog.findChild<QLabel *>(name);
        QTRY_VERIFY2(label->width() >= label->sizeHint().width(), name);
    }
    ZuTestGrab::save(&dialog, "about_german");
    // Switching back checks that retranslation also returns to English.
    app->setLanguage("en");
    QTRY_COMPARE(dialog.windowTitle(), QString("About"));
}

KELVARO_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
