/*
 * Builds and serves the window's two popup menus. createMediaListContextMenu and createMainMenu
 * each first tear down any earlier menu through their destroy partners, then create fresh actions
 * connected to handlers and keep pointers to them in members that the destroy methods reset to
 * null. The context menu sets its enabled actions from the selection each time it is about to
 * show. The language submenu is refilled from the application's language list whenever it opens
 * and after a switch. The remaining handlers open dialogs, web pages or the source folder, mostly
 * handing focus back to the window afterwards.
 */
#include <QDesktopServices>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "app/ZuFilePathHelper.h"
#include "app/ZuLanguageEntry.h"
#include "app/ZuWebLinks.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "mainwindow/ZuMediaPropertiesDialog.h"
#include "mainwindow/ZuSettingsDialog.h"
#include "media/ZuMedia.h"
#include "ui_ZuMainWindow.h"
#include "widgets/ZuAboutDialog.h"
#include "widgets/ZuFolderOpenHelper.h"

void ZuMainWindow::createMediaListContextMenu()
{
    // Any earlier menu is torn down first, so repeated calls leave one menu.
    destroyMediaListContextMenu();
    m_mediaListContextMenu = new QMenu(this);
    QMenu *menu = m_mediaListContextMenu;
    connect(menu, &QMenu::aboutToShow, this, &ZuMainWindow::on_mediaListContextMenu_about_to_show);
    using Handler = void (ZuMainWindow::*)(bool);
    // These handlers take the checked flag of QAction::triggered; each has a parameterless twin of
    // the same name.
    const auto add = [&](const QString &p_text, Handler p_handler) {
        auto *action = new QAction(p_text, menu);
        menu->addAction(action);
        connect(action, &QAction::triggered, this, p_handler);
        return action;
    };
    m_mediaListContextMenu_action_add_file =
        add(tr("Add file(s)"), &ZuMainWindow::on_mediaListContextMenu_action_add_file_triggered);
    m_mediaListContextMenu_action_add_folder =
        add(tr("Add folder"), &ZuMainWindow::on_mediaListContextMenu_action_add_folder_triggered);
    menu->addSeparator();
    m_mediaListContextMenu_action_remove =
        add(tr("Remove"), &ZuMainWindow::on_mediaListContextMenu_action_remove_triggered);
    m_mediaListContextMenu_action_remove_all =
        add(tr("Remove all"), &ZuMainWindow::on_mediaListContextMenu_action_remove_all_triggered);
    menu->addSeparator();
    m_mediaListContextMenu_action_rename =
        add(tr("Rename"), &ZuMainWindow::on_mediaListContextMenu_action_rename_triggered);
    menu->addSeparator();
    m_mediaListContextMenu_action_select_all =
        add(tr("Select all"), &ZuMainWindow::on_mediaListContextMenu_action_select_all_triggered);
    m_mediaListContextMenu_action_deselect_all =
        add(tr("Deselect all"), &ZuMainWindow::on_mediaListContextMenu_action_deselect_all_triggered);
    menu->addSeparator();
    m_mediaListContextMenu_action_open_src_folder = add(
        tr("Open source folder"), &ZuMainWindow::on_mediaListContextMenu_action_open_src_folder_triggered);
    menu->addSeparator();
    m_mediaListContextMenu_action_properties =
        add(tr("Properties"), &ZuMainWindow::on_mediaListContextMenu_action_properties_triggered);
}

void ZuMainWindow::destroyMediaListContextMenu()
{
    if (!m_mediaListContextMenu) {
        return;
    }
    m_mediaListContextMenu->hide();
    // Connections are cut before the menu is cleared and deleted, so no handler is reached on the
    // way.
    disconnect(m_mediaListContextMenu, nullptr, this, nullptr);
    for (QAction *action : m_mediaListContextMenu->actions()) {
        disconnect(action, nullptr, this, nullptr);
    }
    m_mediaListContextMenu->clear();
    delete m_mediaListContextMenu;
    m_mediaListContextMenu = nullptr;
    // All action pointers are reset with the menu; on_mediaListContextMenu_about_to_show checks
    // only the menu pointer, as the actions exist exactly while it does.
    m_mediaListContextMenu_action_add_file = nullptr;
    m_mediaListContextMenu_action_add_folder = nullptr;
    m_mediaListContextMenu_action_remove = nullptr;
    m_mediaListContextMenu_action_remove_all = nullptr;
    m_mediaListContextMenu_action_rename = nullptr;
    m_mediaListContextMenu_action_select_all = nullptr;
    m_mediaListContextMenu_action_deselect_all = nullptr;
    m_mediaListContextMenu_action_open_src_folder = nullptr;
    m_mediaListContextMenu_action_properties = nullptr;
}

// Runs just before each popup, so the enabled states reflect the current selection and list.
void ZuMainWindow::on_mediaListContextMenu_about_to_show()
{
    if (!m_mediaListContextMenu) {
        return;
    }
    bool removable = false;
    for (const ZuMediaListItemWidget *row : m_selectedWidgets) {
        // Remove is offered when any selected row is removable, the same test the remove action
        // filters by.
        removable = removable || (row->mediaListItem() && row->mediaListItem()->isRemovable());
    }
    const bool filled = m_mediaList.count() > 0;
    // Rename, source folder and properties work on singleSelectedMedia, so they are enabled only
    // when it returns one.
    const bool oneMedia = singleSelectedMedia() != nullptr;
    // Adding files or folders is always possible.
    m_mediaListContextMenu_action_add_file->setEnabled(true);
    m_mediaListContextMenu_action_add_folder->setEnabled(true);
    m_mediaListContextMenu_action_remove->setEnabled(removable);
    m_mediaListContextMenu_action_remove_all->setEnabled(filled);
    m_mediaListContextMenu_action_rename->setEnabled(oneMedia);
    m_mediaListContextMenu_action_open_src_folder->setEnabled(oneMedia);
    m_mediaListContextMenu_action_properties->setEnabled(oneMedia);
    m_mediaListContextMenu_action_select_all->setEnabled(filled);
    m_mediaListContextMenu_action_deselect_all->setEnabled(!m_selectedWidgets.isEmpty());
}

void ZuMainWindow::on_medialist_customContextMenuRequested(QPoint p_pos)
{
    if (m_mediaListContextMenu) {
        // The position arrives in the list's coordinates and is mapped to the screen; the
        // first-steps page below shows the same menu.
        m_mediaListContextMenu->popup(ui->medialist->mapToGlobal(p_pos));
    }
}

void ZuMainWindow::on_first_steps_customContextMenuRequested(QPoint pos)
{
    if (m_mediaListContextMenu) {
        m_mediaListContextMenu->popup(ui->first_steps->mapToGlobal(pos));
    }
}

void ZuMainWindow::createMainMenu()
{
    destroyMainMenu();
    m_mainMenu = new QMenu(this);
    // The language submenu is a child of the main menu and is refilled each time it opens.
    m_mainMenu_menu_language = new QMenu(tr("Language"), m_mainMenu);
    m_mainMenu->addMenu(m_mainMenu_menu_language);
    connect(m_mainMenu_menu_language, &QMenu::aboutToShow, this,
            &ZuMainWindow::on_mainMenu_menu_language_about_to_show);
    connect(m_mainMenu_menu_language, &QMenu::triggered, this,
            &ZuMainWindow::on_mainMenu_menu_language_triggered);
    using Handler = void (ZuMainWindow::*)();
    const auto add = [&](const QString &p_text, Handler p_handler) {
        // Main-menu handlers take no arguments, so triggered's checked flag is dropped.
        QAction *action = m_mainMenu->addAction(p_text);
        connect(action, &QAction::triggered, this, p_handler);
        return action;
    };
    m_mainMenu_action_settings = add(tr("Settings"), &ZuMainWindow::m_mainMenu_action_settings_triggered);
    m_mainMenu->addSeparator();
    m_mainMenu_action_onlinehelp =
        add(tr("Online help"), &ZuMainWindow::m_mainMenu_action_onlinehelp_triggered);
    m_mainMenu_action_support = add(tr("Support"), &ZuMainWindow::m_mainMenu_action_support_triggered);
    m_mainMenu->addSeparator();
    m_mainMenu_action_companywebsite =
        add(tr("Company website"), &ZuMainWindow::m_mainMenu_action_companywebsite_triggered);
    m_mainMenu->addSeparator();
    m_mainMenu_action_about = add(tr("About"), &ZuMainWindow::m_mainMenu_action_about_triggered);
    updateLanguageMenu();
}

void ZuMainWindow::destroyMainMenu()
{
    if (!m_mainMenu) {
        return;
    }
    m_mainMenu->hide();
    // The submenu's own connections are cut separately from those of the actions.
    if (m_mainMenu_menu_language) {
        disconnect(m_mainMenu_menu_language, nullptr, this, nullptr);
    }
    for (QAction *action : m_mainMenu->actions()) {
        disconnect(action, nullptr, this, nullptr);
    }
    if (m_mainMenu_menu_language) {
        m_mainMenu_menu_language->clear();
    }
    m_mainMenu->clear();
    delete m_mainMenu_menu_language;
    delete m_mainMenu;
    m_mainMenu = nullptr;
    m_mainMenu_menu_language = nullptr;
    m_mainMenu_action_settings = nullptr;
    m_mainMenu_action_onlinehelp = nullptr;
    m_mainMenu_action_support = nullptr;
    m_mainMenu_action_companywebsite = nullptr;
    m_mainMenu_action_about = nullptr;
}

QString ZuMainWindow::languageMenuText(const QString &p_code, const QString &p_name)
{
    // English and German get fixed labels; other codes show QLocale's native name, for example
    // 'fr' gives 'français', or the code itself when that name is empty.
    if (p_name == QLatin1String("English")) {
        return QStringLiteral("English");
    }
    if (p_name == QLatin1String("German")) {
        return QStringLiteral("Deutsch");
    }
    const QString native = QLocale(p_code).nativeLanguageName();
    return native.isEmpty() ? p_code : native;
}

void ZuMainWindow::updateLanguageMenu()
{
    QMenu *menu = m_mainMenu_menu_language;
    if (!menu) {
        return;
    }
    menu->clear();
    // Without an application or with no languages, the submenu is left empty and disabled.
    const ZuApplication *app = ZuApplication::instance();
    if (!app || app->languages().isEmpty()) {
        menu->setEnabled(false);
        return;
    }
    menu->setEnabled(true);
    // The system entry's data is an empty string and, unlike the language entries, it is not
    // checkable.
    QAction *system = menu->addAction(tr("System language"));
    system->setData(QString());
    menu->addSeparator();
    const QString current = app->currentLanguageCode();
    for (const ZuLanguageEntry *entry : app->languages()) {
        QAction *action = menu->addAction(languageMenuText(entry->code, entry->name));
        action->setData(entry->code);
        action->setCheckable(true);
        // The entry matching the current code is checked.
        action->setChecked(entry->code == current);
    }
}

void ZuMainWindow::on_main_menu_clicked()
{
    if (m_mainMenu) {
        // The menu opens at the button's lower-left corner.
        m_mainMenu->popup(ui->main_menu->mapToGlobal(QPoint(0, ui->main_menu->height())));
    }
}

void ZuMainWindow::on_mainMenu_menu_language_about_to_show()
{
    // Refilled on each opening so the check mark follows the current language.
    updateLanguageMenu();
}

void ZuMainWindow::on_mainMenu_menu_language_triggered(QAction *p_action)
{
    if (!p_action) {
        return;
    }
    // The code is copied out now, because the action may be gone when the deferred switch runs.
    const QString code = p_action->data().toString();
    // Refilling the submenu deletes this action, so the switch waits until the menu has
    // finished delivering it.
    QTimer::singleShot(0, this, [this, code]() {
        if (ZuApplication *app = ZuApplication::instance()) {
            app->setLanguage(code);
        }
        // Refilled after the switch so the check marks match the new language.
        updateLanguageMenu();
    });
}

void ZuMainWindow::on_settings_clicked()
{
    m_mainMenu_action_settings_triggered();
}

void ZuMainWindow::m_mainMenu_action_settings_triggered()
{
    // Nothing happens without an application instance or its settings.
    ZuAppSettings *settings = ZuApplication::instance() ? ZuApplication::instance()->settings() : nullptr;
    if (!settings) {
        return;
    }
    ZuSettingsDialog dialog(this, settings);
    if (dialog.exec() == QDialog::Accepted) {
        // Only an accepted dialog's settings are copied into the application's.
        settings->copyFrom(*dialog.settings());
    }
    takeFocusBack();
}

void ZuMainWindow::m_mainMenu_action_onlinehelp_triggered()
{
    const ZuApplication *app = ZuApplication::instance();
    // The help address depends on the current language code, or on an empty code when there is no
    // application.
    QDesktopServices::openUrl(QUrl(ZuWebLinks::onlineHelp(app ? app->currentLanguageCode() : QString())));
}

void ZuMainWindow::m_mainMenu_action_companywebsite_triggered()
{
    QDesktopServices::openUrl(QUrl(ZuWebLinks::website()));
}

void ZuMainWindow::m_mainMenu_action_support_triggered()
{
    // Support opens the same dialog as About.
    m_mainMenu_action_about_triggered();
}

void ZuMainWindow::m_mainMenu_action_about_triggered()
{
    ZuAboutDialog dialog(this);
    dialog.exec();
}

void ZuMainWindow::on_mediaListContextMenu_action_open_src_folder_triggered(bool p_checked)
{
    Q_UNUSED(p_checked)
    on_mediaListContextMenu_action_open_src_folder_triggered();
}

void ZuMainWindow::on_mediaListContextMenu_action_open_src_folder_triggered()
{
    const ZuMedia *media = singleSelectedMedia();
    if (!media) {
        return;
    }
    QString folder;
    QString baseName;
    QString suffix;
    // Only the folder part of the source location is used, and only an existing folder is opened.
    ZuFilePathHelper::splitPath(media->originalLocation(), folder, baseName, suffix);
    if (!folder.isEmpty() && QDir(folder).exists()) {
        ZuFolderOpenHelper::open(this, folder);
    }
}

void ZuMainWindow::on_mediaListContextMenu_action_properties_triggered(bool p_checked)
{
    Q_UNUSED(p_checked)
    on_mediaListContextMenu_action_properties_triggered();
}

void ZuMainWindow::on_mediaListContextMenu_action_properties_triggered()
{
    // The dialog shows the one selected media; focus returns to the window after it closes.
    ZuMedia *media = singleSelectedMedia();
    if (!media) {
        return;
    }
    ZuMediaPropertiesDialog dialog(this);
    dialog.setMedia(media);
    dialog.exec();
    takeFocusBack();
}

void ZuMainWindow::on_mediaListContextMenu_action_rename_triggered(bool p_checked)
{
    Q_UNUSED(p_checked)
}

// Renaming happens in the row's own output-name editor; the entry is kept for its place.
void ZuMainWindow::on_mediaListContextMenu_action_rename_triggered() {}
