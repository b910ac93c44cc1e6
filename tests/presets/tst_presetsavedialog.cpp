/*
 * Drives the preset save dialog with Qt Test. Each test builds a dialog and queues answers on a
 * modal answerer for the windows and message boxes it will open. It then checks the widgets, found
 * by object name, and the preset database. initTestCase starts the application once in a temporary
 * working folder holding English and German catalogues. init turns the developer mode on before
 * each new dialog, and cleanup requires that every queued answer was used and no other window
 * appeared. Tests that add presets or categories remove them again, since all tests share one
 * database.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/ZuLanguageEntry.h"
#include "presets/ZuConversionPresetCategoryDialog.h"
#include "presets/ZuConversionPresetSaveDialog.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuConversionSettingsEditDialog.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestLanguages.h"
#include "tests/support/ZuTestMain.h"

using Database = ZuConversionSettingPresetDatabase;
using SaveDialog = ZuConversionPresetSaveDialog;
using CategoryDialog = ZuConversionPresetCategoryDialog;

namespace {

// The built-in MP3 preset supplies settings for new presets. The two category keys are the rows
// the tests check and uncheck.
const QString Mp3Preset = QStringLiteral("MP3 (*.mp3)");
const QString GeneralCategory = QStringLiteral("Allgemeine Audioformate");
const QString LosslessCategory = QStringLiteral("Verlustfreie Audioformate");
// Appended after a "\n" to each refusal caused by a forbidden character, whether in a name, a
// description or a translation.
const QString NotAllowed = QStringLiteral("The following characters are not allowed:\n '\"', '%', '<'");

// Fills the category dialog the answerer met and presses OK (or Cancel).
std::function<void(QWidget *)> categoryInput(const QString &p_name, const QString &p_description = QString(),
                                             bool p_ok = true, QString *p_shownName = nullptr)
{
    // Everything is captured by value, so the strings outlive the call. p_shownName is copied only
    // as a pointer, so the string it points to must still exist when the answerer runs the
    // function.
    return [=](QWidget *p_widget) {
        auto *dialog = qobject_cast<CategoryDialog *>(p_widget);
        // Closing a wrong window ends its modal loop, so the test goes on to fail on its checks
        // instead of blocking.
        if (!dialog) {
            qWarning() << "expected the category dialog, got" << p_widget;
            p_widget->close();
            return;
        }
        // The name is read before it is overwritten, so a test can see what the dialog proposed or
        // reopened with.
        if (p_shownName) {
            *p_shownName = dialog->findChild<QLineEdit *>("cat_name")->text();
        }
        // When an existing category is edited, the name field is disabled and keeps its text (see
        // editCategory), so only an enabled field is filled.
        if (dialog->findChild<QLineEdit *>("cat_name")->isEnabled()) {
            dialog->findChild<QLineEdit *>("cat_name")->setText(p_name);
        }
        dialog->findChild<QLineEdit *>("cat_desc")->setText(p_description);
        dialog->findChild<QPushButton *>(p_ok ? "ok" : "cancel")->click();
    };
}

} // namespace

// The preset save dialog: its plain form, and in the developer mode its description,
// translation tables and category list with the category dialog.
class TestPresetSaveDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void plainDialog();
    void okAndCancel();
    void returnKey_data();
    void returnKey();
    void typedNameIsTaken();
    void developerAreaOfAPreset();
    void newNameChecksUserDefined();
    void checkRules();
    void editAndDeleteButtons();
    void addCategoryRefusals_data();
    void addCategoryRefusals();
    void addCategoryProposesTheLastName();
    void addExistingCategoryAsks();
    void editCategory();
    void deleteCategory();
    void editorSavesDescriptionTranslationsAndCategories();
    void editorRefusesForbiddenTranslations();

private:
    // Rows are matched by the key stored under Qt::UserRole, not by their shown text. row returns
    // null when no row has the key, and setChecked then fails the running test through QVERIFY.
    QListWidgetItem *row(const QString &p_key) const;
    QStringList rowKeys() const;
    void setChecked(const QString &p_key, bool p_checked);

    // Removed with the test object. initTestCase makes it the working folder; m_startFolder is
    // restored in cleanupTestCase.
    QTemporaryDir m_workFolder;
    QString m_startFolder;
    std::unique_ptr<ZuModalAnswerer> m_answerer;
    std::unique_ptr<SaveDialog> m_dialog;
    // Owned by m_dialog, so it is valid only between init and cleanup.
    QListWidget *m_categories = nullptr;
};

void TestPresetSaveDialog::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    m_startFolder = QDir::currentPath();
    // The built catalogues in the working folder give English and German.
    QVERIFY(ZuTestLanguages::fillWorkingFolder(m_workFolder.path(), {"en", "de"}, false));
    // The folder becomes current, and the app data path is redirected under the home folder, both
    // before startUp. The check for two languages then confirms that both catalogues were found.
    QVERIFY(QDir::setCurrent(m_workFolder.path()));
    app->setAppDataPathOverride(QDir::homePath() + "/appdata");
    QVERIFY(app->startUp());
    app->setLanguage("en");
    QCOMPARE(app->languages().size(), 2);
}

void TestPresetSaveDialog::cleanupTestCase()
{
    // Undoes initTestCase in reverse order, ending with the folder the test run started in.
    ZuApplication::instance()->setDeveloperMode(false);
    ZuApplication::instance()->shutDown();
    ZuApplication::instance()->setAppDataPathOverride(QString());
    QDir::setCurrent(m_startFolder);
}

void TestPresetSaveDialog::init()
{
    // The answerer exists before any dialog. The developer mode is set before m_dialog is built;
    // tests of the plain form switch the mode off and build their own dialog.
    m_answerer = std::make_unique<ZuModalAnswerer>();
    ZuApplication::instance()->setDeveloperMode(true);
    m_dialog = std::make_unique<SaveDialog>();
    m_categories = m_dialog->findChild<QListWidget *>("categories");
    QVERIFY(m_categories);
}

void TestPresetSaveDialog::cleanup()
{
    // A failing QCOMPARE returns from cleanup early and leaves the dialog alive. The next init
    // then replaces it through the unique_ptr.
    QCOMPARE(m_answerer->unexpectedCount(), 0);
    QCOMPARE(m_answerer->pendingAnswers(), 0);
    m_dialog.reset();
    m_answerer.reset();
    ZuApplication::instance()->setDeveloperMode(false);
}

QListWidgetItem *TestPresetSaveDialog::row(const QString &p_key) const
{
    for (int i = 0; i < m_categories->count(); ++i) {
        if (m_categories->item(i)->data(Qt::UserRole).toString() == p_key) {
            return m_categories->item(i);
        }
    }
    return nullptr;
}

QStringList TestPresetSaveDialog::rowKeys() const
{
    QStringList keys;
    for (int i = 0; i < m_categories->count(); ++i) {
        keys << m_categories->item(i)->data(Qt::UserRole).toString();
    }
    return keys;
}

void TestPresetSaveDialog::setChecked(const QString &p_key, bool p_checked)
{
    QListWidgetItem *item = row(p_key);
    QVERIFY(item);
    item->setCheckState(p_checked ? Qt::Checked : Qt::Unchecked);
}

void TestPresetSaveDialog::plainDialog()
{
    ZuApplication::instance()->setDeveloperMode(false);
    SaveDialog dialog;
    // The setter neither trims spaces nor refuses '"', '%' or '<': presetName returns the text
    // exactly as it was given.
    dialog.setPresetName("  spaced \"50%\" <name>  ");
    QCOMPARE(dialog.presetName(), QString("  spaced \"50%\" <name>  "));
    QCOMPARE(dialog.windowTitle(), QString("Save as ..."));
    QVERIFY(dialog.isModal());
    auto *area = dialog.findChild<QWidget *>("developer_area");
    // Without the developer mode, the area is both hidden and disabled.
    QVERIFY(area->isHidden());
    QVERIFY(!area->isEnabled());
    auto *field = dialog.findChild<QLineEdit *>("preset_name");
    QCOMPARE(field->maxLength(), 200);
    // Shown without its modal loop, only to measure and grab it.
    dialog.setModal(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(field->width() >= 300);
    // Only the label, the field and the buttons take room.
    QVERIFY2(dialog.height() < 200, qPrintable(QString::number(dialog.height())));
    QVERIFY(!ZuTestGrab::save(&dialog, "plain").isEmpty());
}

void TestPresetSaveDialog::okAndCancel()
{
    ZuApplication::instance()->setDeveloperMode(false);
    // Each pass builds its own dialog with one queued answer. exec returns Accepted only for the
    // "ok" button.
    for (const char *name : {"ok", "cancel"}) {
        SaveDialog dialog;
        dialog.setPresetName("x");
        m_answerer->answerWith(
            [name](QWidget *p_widget) { p_widget->findChild<QPushButton *>(name)->click(); });
        QCOMPARE(dialog.exec(), QString(name) == "ok" ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
}

void TestPresetSaveDialog::returnKey_data()
{
    // focus names the widget that gets the Return key, okEnabled forces the OK button's state, and
    // accepted is the expected result of exec.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("in the name it confirms") << "preset_name" << true << true;
    // With OK disabled, Return in the name field leaves the window open. The answer then clicks
    // Cancel, so exec returns Rejected and stayedOpen is true.
    QTest::newRow("not while OK is disabled") << "preset_name" << false << false;
    QTest::newRow("on Cancel it presses no button") << "cancel" << true << false;
}

void TestPresetSaveDialog::returnKey()
{
    QFETCH(QString, focus);
    QFETCH(bool, okEnabled);
    QFETCH(bool, accepted);
    ZuApplication::instance()->setDeveloperMode(false);
    SaveDialog dialog;
    dialog.setPresetName("x");
    bool stayedOpen = false;
    m_answerer->answerWith([&](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText("Typed");
        p_widget->findChild<QPushButton *>("ok")->setEnabled(okEnabled);
        QWidget *target = p_widget->findChild<QWidget *>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        // Visibility is read right after the key. A window still open is cancelled so that exec
        // returns and the row can be compared.
        stayedOpen = p_widget->isVisible();
        if (stayedOpen) {
            p_widget->findChild<QPushButton *>("cancel")->click();
        }
    });
    QCOMPARE(dialog.exec(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(stayedOpen, !accepted);
    // In every row, including the rejected ones, the typed name can still be read back after exec.
    QCOMPARE(dialog.presetName(), QString("Typed"));
}

// The name field has the keyboard when the window opens: a name typed at once replaces
// the proposed one, and Return saves it. Keys go to the window, as the keyboard's do.
void TestPresetSaveDialog::typedNameIsTaken()
{
    ZuApplication::instance()->setDeveloperMode(false);
    SaveDialog dialog;
    dialog.setPresetName("Proposed");
    QString focused;
    bool stayedOpen = false;
    m_answerer->answerWith([&](QWidget *p_widget) {
        // The guard runs even when the QVERIFY below returns from the lambda early. An open window
        // is then still cancelled and exec cannot hang.
        const auto closed = qScopeGuard([p_widget] {
            if (p_widget->isVisible()) {
                p_widget->findChild<QPushButton *>("cancel")->click();
            }
        });
        QVERIFY(QTest::qWaitForWindowActive(p_widget));
        const QWidget *focus = QApplication::focusWidget();
        focused = focus ? focus->objectName() : QString();
        // Each byte of the text goes as one key click to the window handle. No null terminator is
        // sent, because the range covers only the QByteArray's size.
        for (const char key : QByteArray("My typed name")) {
            QTest::keyClick(p_widget->windowHandle(), key);
        }
        QTest::keyClick(p_widget->windowHandle(), Qt::Key_Return);
        stayedOpen = p_widget->isVisible();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(focused, QString("preset_name"));
    QVERIFY(!stayedOpen);
    QCOMPARE(dialog.presetName(), QString("My typed name"));
}

void TestPresetSaveDialog::developerAreaOfAPreset()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    // Only German gets a name translation, so the table must still show an English row with empty
    // text.
    const ZuPresetTexts::Translations names{{"de", "Mein MP3"}};
    const QString description = "mine";
    const QStringList categories{GeneralCategory, LosslessCategory};
    QVERIFY(database->addOrUpdatePreset("P", database->preset(Mp3Preset)->settings(), false, &categories,
                                        &description, &names));
    m_dialog->setPresetName("P");
    auto *area = m_dialog->findChild<QWidget *>("developer_area");
    QVERIFY(!area->isHidden());
    QVERIFY(area->isEnabled());
    QCOMPARE(m_dialog->findChild<QLineEdit *>("preset_desc")->text(), description);
    auto *table = m_dialog->findChild<QTableWidget *>("preset_name_translations");
    // One row per application language (two, from initTestCase). The code column is read-only and
    // 70 pixels wide, and the text column is editable.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->columnWidth(0), 70);
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(table->item(0, 1)->flags() & Qt::ItemIsEditable);
    const ZuPresetTexts::Translations shown = m_dialog->nameTranslations();
    QCOMPARE(shown.value("de"), QString("Mein MP3"));
    // Every language has an entry, even without text: "en" maps to an empty string.
    QVERIFY(shown.contains("en"));
    QCOMPARE(shown.value("en"), QString());
    // The built-in categories but "User defined" are no rows.
    QVERIFY(!rowKeys().contains(Database::AllCategory));
    QVERIFY(!rowKeys().contains(Database::RecentlyUsedCategory));
    QVERIFY(rowKeys().contains(Database::UserDefinedCategory));
    // The categories were given as General then Lossless but come back as Lossless then General,
    // so the order is not the order given.
    QCOMPARE(m_dialog->checkedCategoryNames(), (QStringList{LosslessCategory, GeneralCategory}));
    QVERIFY(!m_dialog->isUserDefinedChecked());
    m_dialog->setModal(false);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // QTRY_VERIFY keeps processing events until the layout has grown the shown window past 400
    // pixels.
    QTRY_VERIFY(m_dialog->height() > 400);
    // Styled and shown, the translation rows keep the form's 10 pixels.
    for (const char *name : {"preset_name_translations", "preset_desc_translations"}) {
        const auto *shownTable = m_dialog->findChild<QTableWidget *>(name);
        QCOMPARE(shownTable->verticalHeader()->defaultSectionSize(), 10);
        QCOMPARE(shownTable->rowHeight(0), 10);
        QCOMPARE(shownTable->rowHeight(1), 10);
    }
    QVERIFY(!ZuTestGrab::save(m_dialog.get(), "developer").isEmpty());
    // Removes the preset so that later tests see the database as before.
    QVERIFY(database->removePreset("P", false));
}

void TestPresetSaveDialog::newNameChecksUserDefined()
{
    m_dialog->setPresetName("no such preset");
    // An unknown name puts the preset only in "User defined" and leaves the description empty.
    QCOMPARE(m_dialog->checkedCategoryNames(), QStringList{Database::UserDefinedCategory});
    QVERIFY(m_dialog->isUserDefinedChecked());
    QCOMPARE(m_dialog->presetDescription(), QString());
}

void TestPresetSaveDialog::checkRules()
{
    m_dialog->setPresetName("new");
    // "new" starts with only "User defined" checked. Checking General clears it, so only General
    // remains.
    setChecked(GeneralCategory, true);
    QCOMPARE(m_dialog->checkedCategoryNames(), QStringList{GeneralCategory});
    setChecked(LosslessCategory, true);
    QCOMPARE(m_dialog->checkedCategoryNames(), (QStringList{LosslessCategory, GeneralCategory}));
    // Checking "User defined" clears the other two. A later check of General clears "User defined"
    // again, as the last comparison shows.
    setChecked(Database::UserDefinedCategory, true);
    QCOMPARE(m_dialog->checkedCategoryNames(), QStringList{Database::UserDefinedCategory});
    // The only checked row cannot be unchecked.
    setChecked(Database::UserDefinedCategory, false);
    QCOMPARE(m_dialog->checkedCategoryNames(), QStringList{Database::UserDefinedCategory});
    setChecked(GeneralCategory, true);
    setChecked(GeneralCategory, false);
    QCOMPARE(m_dialog->checkedCategoryNames(), QStringList{GeneralCategory});
}

void TestPresetSaveDialog::editAndDeleteButtons()
{
    m_dialog->setPresetName("new");
    auto *edit = m_dialog->findChild<QPushButton *>("edit_category");
    auto *remove = m_dialog->findChild<QPushButton *>("del_category");
    // Add is always enabled. Edit and delete need a selected row other than "User defined".
    QVERIFY(m_dialog->findChild<QPushButton *>("add_category")->isEnabled());
    QVERIFY(!edit->isEnabled());
    QVERIFY(!remove->isEnabled());
    row(Database::UserDefinedCategory)->setSelected(true);
    QVERIFY(!edit->isEnabled());
    QVERIFY(!remove->isEnabled());
    m_categories->clearSelection();
    row(GeneralCategory)->setSelected(true);
    QVERIFY(edit->isEnabled());
    QVERIFY(remove->isEnabled());
    // Asked directly, "User defined" is refused with a message.
    m_categories->clearSelection();
    row(Database::UserDefinedCategory)->setSelected(true);
    // Two Ok answers are queued, one for each refusal message.
    m_answerer->answerMessageBox(QMessageBox::Ok);
    m_answerer->answerMessageBox(QMessageBox::Ok);
    // The slots are called by name, bypassing the disabled buttons. In the same thread the call is
    // direct, so each message box is shown and answered before the next call.
    QMetaObject::invokeMethod(m_dialog.get(), "on_edit_category_clicked");
    QMetaObject::invokeMethod(m_dialog.get(), "on_del_category_clicked");
    QCOMPARE(m_answerer->seen().size(), 2);
    QCOMPARE(m_answerer->seen().at(0).text, QString("User defined category can not be edited."));
    QCOMPARE(m_answerer->seen().at(1).text, QString("User defined category can not be deleted."));
}

void TestPresetSaveDialog::addCategoryRefusals_data()
{
    // name and description are typed into the category dialog; message is the error text expected
    // after OK.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << ""
                           << "An empty category name is not allowed.";
    // "All" is a built-in category name, so it is refused even though it is not a row in the list.
    QTest::newRow("built-in") << "All"
                              << ""
                              << "The category name is reserved. Choose another one.";
    QTest::newRow("percent") << "a%b"
                             << ""
                             << "The choosen category name is not valid.\n" + NotAllowed;
    // A valid name with a '<' in the description gets the general form message instead of the name
    // message.
    QTest::newRow("description") << "Fine"
                                 << "x < y"
                                 << "Some input fields are not valid.\n" + NotAllowed;
}

void TestPresetSaveDialog::addCategoryRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, message);
    Database *database = ZuApplication::instance()->presetDatabase();
    // The count taken before the attempt must be unchanged at the end, whichever row failed.
    const int categories = database->categories().size();
    m_dialog->setPresetName("new");
    QString reopenedWith;
    // The answers run in order: the category dialog (seen at 0), the error box (seen at 1), then
    // the reopened dialog (seen at 2), which is cancelled.
    m_answerer->answerWith(categoryInput(name, description));
    m_answerer->answerMessageBox(QMessageBox::Ok);
    // It opens again with what was typed; cancel it then.
    m_answerer->answerWith(categoryInput(QString(), QString(), false, &reopenedWith));
    m_dialog->findChild<QPushButton *>("add_category")->click();
    // QTRY_COMPARE processes events until all three queued answers have been used.
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().at(1).title, QString("Error"));
    QCOMPARE(m_answerer->seen().at(1).text, message);
    // The dialog reopens with the rejected name. In the "empty" row that name is the empty string.
    QCOMPARE(reopenedWith, name);
    QCOMPARE(database->categories().size(), categories);
}

void TestPresetSaveDialog::addCategoryProposesTheLastName()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    m_dialog->setPresetName("new");
    setChecked(GeneralCategory, true);
    // OK with a new name adds the category to the database with its description, and adds a row to
    // the list.
    m_answerer->answerWith(categoryInput("Speech", "Spoken word"));
    m_dialog->findChild<QPushButton *>("add_category")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(database->category("Speech"));
    QCOMPARE(database->category("Speech")->description(), QString("Spoken word"));
    QVERIFY(rowKeys().contains("Speech"));
    // The checks stay.
    QCOMPARE(m_dialog->checkedCategoryNames(), QStringList{GeneralCategory});
    QString proposed;
    // Cancelled, but the next add still proposes the last name typed. "Speech" is proposed here,
    // and then "Cancelled" after this cancelled entry.
    m_answerer->answerWith(categoryInput("Cancelled", QString(), false, &proposed));
    m_dialog->findChild<QPushButton *>("add_category")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(proposed, QString("Speech"));
    m_answerer->answerWith(categoryInput("Other", QString(), false, &proposed));
    m_dialog->findChild<QPushButton *>("add_category")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(proposed, QString("Cancelled"));
    QVERIFY(database->removeCategory("Speech"));
}

void TestPresetSaveDialog::addExistingCategoryAsks()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    QVERIFY(database->addOrUpdateCategory("Speech"));
    m_dialog->setPresetName("new");
    // The sequence is: dialog with "first", an overwrite warning answered No, the dialog again
    // with "second", and a warning answered Yes. Only "second" is stored.
    m_answerer->answerWith(categoryInput("Speech", "first"));
    m_answerer->answerMessageBox(QMessageBox::No);
    m_answerer->answerWith(categoryInput("Speech", "second"));
    m_answerer->answerMessageBox(QMessageBox::Yes);
    m_dialog->findChild<QPushButton *>("add_category")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().at(1).title, QString("Warning"));
    QCOMPARE(m_answerer->seen().at(1).text,
             QString("A category with this name already exists.\nDo you want to overwrite it?"));
    QCOMPARE(database->category("Speech")->description(), QString("second"));
    QVERIFY(database->removeCategory("Speech"));
}

void TestPresetSaveDialog::editCategory()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const QString before = "before";
    QVERIFY(database->addOrUpdateCategory("Speech", &before));
    m_dialog->setPresetName("new");
    row("Speech")->setSelected(true);
    // Filled inside the answer and checked after it, once the edit dialog has closed.
    bool nameFixed = false;
    QString shownDescription;
    int rowHeight = 0;
    m_answerer->answerWith([&](QWidget *p_widget) {
        // Editing fixes the name: the field is disabled, and the dialog shows the stored
        // description.
        nameFixed = !p_widget->findChild<QLineEdit *>("cat_name")->isEnabled();
        rowHeight = p_widget->findChild<QTableWidget *>("cat_desc_translations")->rowHeight(0);
        shownDescription = p_widget->findChild<QLineEdit *>("cat_desc")->text();
        QCOMPARE(p_widget->windowTitle(), QString("Edit category"));
        p_widget->findChild<QLineEdit *>("cat_desc")->setText("after");
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    m_dialog->findChild<QPushButton *>("edit_category")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(nameFixed);
    QCOMPARE(rowHeight, 10);
    QCOMPARE(shownDescription, before);
    QCOMPARE(database->category("Speech")->description(), QString("after"));
    QVERIFY(database->removeCategory("Speech"));
}

void TestPresetSaveDialog::deleteCategory()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    QVERIFY(database->addOrUpdateCategory("Speech"));
    m_dialog->setPresetName("new");
    // Checking Speech leaves it as the only checked row, so deleting it must bring back "User
    // defined".
    setChecked("Speech", true);
    row("Speech")->setSelected(true);
    // Answering No keeps the category. The second click, answered Yes, deletes it from the
    // database and from the list.
    m_answerer->answerMessageBox(QMessageBox::No);
    m_dialog->findChild<QPushButton *>("del_category")->click();
    QVERIFY(database->category("Speech"));
    m_answerer->answerMessageBox(QMessageBox::Yes);
    m_dialog->findChild<QPushButton *>("del_category")->click();
    QCOMPARE(m_answerer->seen().last().text, QString("Do you really want to delete the category?"));
    QVERIFY(!database->category("Speech"));
    QVERIFY(!rowKeys().contains("Speech"));
    // The only checked row went, so "User defined" is checked again.
    QCOMPARE(m_dialog->checkedCategoryNames(), QStringList{Database::UserDefinedCategory});
}

void TestPresetSaveDialog::editorSavesDescriptionTranslationsAndCategories()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const ZuConversionSettings settings = database->preset(Mp3Preset)->settings();
    // The editor has no parent. The QPointer tracks it, and the test deletes it itself at the end.
    QPointer<ZuConversionSettingsEditDialog> editor =
        new ZuConversionSettingsEditDialog(nullptr, false, Mp3Preset, &settings);
    // Saving is pressed only after the editor's change check has finished, here and before the
    // second save.
    QTRY_VERIFY(!editor->isChangeCheckPending());
    m_answerer->answerWith([](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText("Built in");
        p_widget->findChild<QLineEdit *>("preset_desc")->setText("a description");
        auto *names = p_widget->findChild<QTableWidget *>("preset_name_translations");
        // Row 1 is German, the second language, as the check of languages().at(1) below relies on.
        names->item(1, 1)->setText("Eingebaut");
        auto *categories = p_widget->findChild<QListWidget *>("categories");
        for (int i = 0; i < categories->count(); ++i) {
            if (categories->item(i)->data(Qt::UserRole).toString() == GeneralCategory) {
                categories->item(i)->setCheckState(Qt::Checked);
            }
        }
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    editor->findChild<QPushButton *>("preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    const ZuConversionSettingPreset *saved = database->preset("Built in");
    QVERIFY(saved);
    // The preset is saved as a non-user preset. With General checked, it is not in "User defined".
    QVERIFY(!saved->isUser());
    QCOMPARE(saved->description(), QString("a description"));
    const QString german = ZuApplication::instance()->languages().at(1)->code;
    QCOMPARE(saved->nameTranslations().value(german), QString("Eingebaut"));
    QVERIFY(database->category(GeneralCategory)->containsPreset("Built in"));
    QVERIFY(!database->category(Database::UserDefinedCategory)->containsPreset("Built in"));
    // After saving, the editor takes the name it was saved under.
    QCOMPARE(editor->presetName(), QString("Built in"));

    // Saving again under that name asks, even for a built-in preset.
    QTRY_VERIFY(!editor->isChangeCheckPending());
    // OK without changes shows the stored description, so overwriting with Yes keeps "a
    // description".
    m_answerer->answerWith([](QWidget *p_widget) { p_widget->findChild<QPushButton *>("ok")->click(); });
    m_answerer->answerMessageBox(QMessageBox::Yes);
    editor->findChild<QPushButton *>("preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().text,
             QString("A preset with this name already exists.\nDo you want to overwrite it?"));
    QCOMPARE(database->preset("Built in")->description(), QString("a description"));
    delete editor.data();
    QVERIFY(database->removePreset("Built in", false));
}

void TestPresetSaveDialog::editorRefusesForbiddenTranslations()
{
    Database *database = ZuApplication::instance()->presetDatabase();
    const ZuConversionSettings settings = database->preset(Mp3Preset)->settings();
    QPointer<ZuConversionSettingsEditDialog> editor =
        new ZuConversionSettingsEditDialog(nullptr, false, Mp3Preset, &settings);
    QTRY_VERIFY(!editor->isChangeCheckPending());
    m_answerer->answerWith([](QWidget *p_widget) {
        p_widget->findChild<QLineEdit *>("preset_name")->setText("Fine");
        // Row 0 of the description translations gets a '%', which the save dialog refuses with the
        // form message.
        p_widget->findChild<QTableWidget *>("preset_desc_translations")->item(0, 1)->setText("100%");
        p_widget->findChild<QPushButton *>("ok")->click();
    });
    m_answerer->answerMessageBox(QMessageBox::Ok);
    editor->findChild<QPushButton *>("preset_save")->click();
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seen().last().text, "Some input fields are not valid.\n" + NotAllowed);
    // After the refusal, no preset was stored under the typed name.
    QVERIFY(!database->preset("Fine"));
    delete editor.data();
}

// The test class is declared in this .cpp file with Q_OBJECT, so the file includes its own moc
// output after the main macro.
KELVARO_TEST_MAIN(TestPresetSaveDialog)
#include "tst_presetsavedialog.moc"
