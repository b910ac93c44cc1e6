#pragma once

#include <memory>
#include <vector>

#include <QMainWindow>
#include <QVector>

#include "mainwindow/ZuFailedMediaLog.h"
#include "mainwindow/ZuMediaAdder.h"
#include "media/ZuMediaList.h"
#include "presets/ZuConversionSettings.h"
#include "widgets/ZuTextWidthFitter.h"

class QAction;
class QMenu;
class QProgressDialog;
class ZuConversionPresetChooseDialog;
class ZuConversionSettingsEditDialog;
class ZuMedia;
class ZuMediaCutClip;
class ZuMediaGroup;
class ZuMediaListItem;
class ZuMediaListItemWidget;
struct ZuDVDInfo;
namespace Ui {
class ZuMainWindow;
}

// The program's main window: the toolbar, the media list with its empty-list panel beside
// the preview panel, and the bottom bar with the current preset, the output folder, the
// merge switch and the Convert button.
//
// The rows live in the layout of medialist_contents in tree order (a group's row followed
// by its descendants' rows); every item knows its row. Adding media (ZuMainWindow_add.cpp),
// the rows, selection and order (ZuMainWindow_list.cpp), DVD titles (ZuMainWindow_dvd.cpp)
// and the conversion start (ZuMainWindow_convert.cpp) have their own sources.
class ZuMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    using MediaEntry = ZuMediaEntry;

    explicit ZuMainWindow(QWidget *parent = nullptr);
    ~ZuMainWindow() override;

    const ZuMediaList &mediaList() const { return m_mediaList; }
    ZuMediaList &mediaList() { return m_mediaList; }
    ZuMediaListItemWidget *shiftAnchor() const { return m_shiftAnchor; }
    const QVector<ZuMediaListItemWidget *> &selectedWidgets() const { return m_selectedWidgets; }
    // The rows in layout order.
    QVector<ZuMediaListItemWidget *> rowWidgets() const;

    // Adding (ZuMainWindow_add.cpp). addMedia returns when the road has ended: every row
    // shown, cancelled, or the window closing.
    void addMedia(const QVector<MediaEntry> &p_entries);
    static void expandMediaEntries(const QVector<MediaEntry> &p_entries, QVector<MediaEntry> &p_files);
    bool addMediaFile(const MediaEntry &p_entry, QString *p_reason);
    void generateNextPreviewImage();
    // The location as the adding progress shows it: at most the last 60 characters.
    static QString progressLabelText(const QString &p_location);
    // The progress dialog of the road under way; null between roads.
    QProgressDialog *addProgressDialog() const { return m_addProgress; }
    // For the benchmark and tests: how many probes run at once (0: one per core).
    void setProbeThreadCount(int p_count) { m_probeThreadCount = p_count; }

    // Rows, selection and order (ZuMainWindow_list.cpp).
    bool insertMediaListItem(ZuMediaListItem *p_item, ZuMediaListItem *p_after, bool p_applyPreset);
    void selectMediaListItemWidget(ZuMediaListItemWidget *p_widget, bool p_ctrl, bool p_shift,
                                   bool p_rightClick);
    void deselectMediaListItemWidget(ZuMediaListItemWidget *p_widget);
    void deselectAll();
    void selectAll();
    void selectNextMediaListItem();
    void selectPreviousMediaListItem();
    // Shows the single selected media, or the single selected group, in the preview panel.
    void updateVideoPreview();
    void onExpandRequest(ZuMediaListItemWidget *p_widget, bool p_expanded);
    void onMoveUpRequest(ZuMediaListItemWidget *p_widget);
    void onMoveDownRequest(ZuMediaListItemWidget *p_widget);
    void onRemoveRequest(ZuMediaListItemWidget *p_widget);
    void removeMediaListItemWidget(ZuMediaListItemWidget *p_widget);
    void removeEmptyCutGroups();
    void removeAllMediaListItems();
    void makeConvertDstNameUnique(ZuMediaListItemWidget *p_widget);
    void refreshAfterMediaListChange();
    void updateToolButtons();
    // Turns accepted clips of p_media into a cut group after the media's top-level entry,
    // or in the place of p_oldGroup, which is removed afterwards. Each clip's own media (or
    // p_media) is copied per clip. Returns the new group, null when it could not be placed.
    ZuMediaGroup *applyCutResult(ZuMedia *p_media, const std::vector<const ZuMediaCutClip *> &p_clips,
                                 ZuMediaGroup *p_oldGroup);
    // Scrolls the list to the single selected row.
    void ensureSelectedVisible();

    // The video editing dialog (ZuMainWindow_edit.cpp) on the single selected media; page 0
    // lets the window choose.
    void openVideoEditingDialog(int p_page);
    int lastEditingPage() const { return m_lastEditingPage; }

    // DVD titles (ZuMainWindow_dvd.cpp). p_kind: 1 the mount point of a disc, 2 a folder,
    // 3 an IFO or BUP file.
    void addDvd(const QString &p_source, int p_kind);
    void addDvdTitles(ZuDVDInfo *p_dvd);

    // The current preset, merging and the output folder (ZuMainWindow_presets.cpp).
    QString clipboardConvertPresetName() const { return m_clipboardConvertPresetName; }
    const ZuConversionSettings *clipboardConvertSettings() const { return m_clipboardConvertSettings.get(); }
    void setClipboardConvertPreset(const QString &p_name, const ZuConversionSettings *p_settings,
                                   bool p_apply, bool p_toAll);
    void applyConvertPresetToSelected(const QString &p_name, const ZuConversionSettings *p_settings);
    void applyConvertPresetToAll(const QString &p_name, const ZuConversionSettings *p_settings);
    void updateConvertSettingsButtons();
    void openConvertPresetChooseDialog(QWidget *p_around, ZuMediaListItemWidget *p_row);
    void closeConvertPresetChooseDialog();
    ZuConversionPresetChooseDialog *convertPresetChooseDialog() const { return m_convertPresetChooseDialog; }
    void onChooseConvertPresetRequest(ZuMediaListItemWidget *p_row, QWidget *p_around);
    void onOutputFolderChanged(const QString &p_folder);

    // Menus, languages and links (ZuMainWindow_menus.cpp).
    void createMediaListContextMenu();
    void destroyMediaListContextMenu();
    void createMainMenu();
    void destroyMainMenu();
    void updateLanguageMenu();
    QMenu *mediaListContextMenu() const { return m_mediaListContextMenu; }
    QMenu *mainMenu() const { return m_mainMenu; }
    QMenu *languageMenu() const { return m_mainMenu_menu_language; }
    // The text of a language's menu entry: its own name for English and German, otherwise
    // the name the language gives itself (the code when there is none).
    static QString languageMenuText(const QString &p_code, const QString &p_name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *p_event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public slots:
    void on_add_media_file_clicked();
    void on_add_media_folder_clicked();
    // The DVD buttons are hidden in this product; their slots do nothing.
    void on_add_media_dvd_clicked();
    void on_add_media_dvd_folder_clicked();
    void on_add_media_dvd_ifo_clicked();
    void on_convert_clicked();
    // The editing buttons are hidden in this product; the dialog opens only from code.
    void on_tool_edit_clicked();
    void on_tool_edit_crop_clicked();
    void on_tool_edit_rotate_mirror_clicked();
    void on_tool_edit_effect_clicked();
    void on_tool_edit_enhance_clicked();
    void on_tool_edit_watermark_clicked();
    void on_tool_edit_3d_clicked();
    void on_tool_cut_clicked();

    void on_convert_settings_apply_to_selected_clicked();
    void on_convert_settings_apply_to_all_clicked();
    void on_convert_merge_clicked(bool p_checked);
    void on_convert_settings_edit_clicked();
    void on_output_folder_browse_clicked();
    void on_output_folder_open_clicked();

    void on_medialist_customContextMenuRequested(QPoint p_pos);
    void on_first_steps_customContextMenuRequested(QPoint pos);
    void on_settings_clicked();
    void on_main_menu_clicked();
    void m_mainMenu_action_settings_triggered();
    void m_mainMenu_action_onlinehelp_triggered();
    void m_mainMenu_action_companywebsite_triggered();
    void m_mainMenu_action_support_triggered();
    void m_mainMenu_action_about_triggered();

public:
    // Handlers connected by the constructor, the choosers, the editors and the menus.
    void on_convert_preset_clicked();
    void on_clipboard_convert_preset_selected(QString p_presetName);
    void on_media_convert_preset_selected(QString p_presetName);
    void on_conversion_settings_edit_dialog_applied(ZuConversionSettingsEditDialog *p_dialog,
                                                    QString p_presetName, ZuConversionSettings p_settings,
                                                    bool p_toAll);
    void on_mainMenu_menu_language_about_to_show();
    void on_mainMenu_menu_language_triggered(QAction *p_action);
    // The handlers of the list's context menu, connected when the menu is built.
    void on_mediaListContextMenu_action_add_file_triggered(bool p_checked);
    void on_mediaListContextMenu_action_add_file_triggered();
    void on_mediaListContextMenu_action_add_folder_triggered(bool p_checked);
    void on_mediaListContextMenu_action_add_folder_triggered();
    void on_mediaListContextMenu_action_remove_triggered(bool p_checked);
    void on_mediaListContextMenu_action_remove_triggered();
    void on_mediaListContextMenu_action_remove_all_triggered(bool p_checked);
    void on_mediaListContextMenu_action_remove_all_triggered();
    void on_mediaListContextMenu_action_select_all_triggered(bool p_checked);
    void on_mediaListContextMenu_action_select_all_triggered();
    void on_mediaListContextMenu_action_deselect_all_triggered(bool p_checked);
    void on_mediaListContextMenu_action_deselect_all_triggered();
    void on_mediaListContextMenu_about_to_show();
    void on_mediaListContextMenu_action_open_src_folder_triggered(bool p_checked);
    void on_mediaListContextMenu_action_open_src_folder_triggered();
    void on_mediaListContextMenu_action_properties_triggered(bool p_checked);
    void on_mediaListContextMenu_action_properties_triggered();
    void on_mediaListContextMenu_action_rename_triggered(bool p_checked);
    void on_mediaListContextMenu_action_rename_triggered();

private:
    void openAddMediaFilesDialog();
    void openAddMediaFolderDialog();
    // Inserts a probed media's row; on refusal the media is deleted and the reason set.
    bool insertProbedMedia(ZuMedia *p_media, QString *p_reason);
    void insertAddedResults();
    void finishAdding();
    // Makes the controls of the rows that have come into the list's view without them.
    void buildRowsInView();

    void connectMediaListItemWidget(ZuMediaListItemWidget *p_widget);
    void disconnectMediaListItemWidget(ZuMediaListItemWidget *p_widget);
    void onSelectionChanged();
    void onDstConvertParameterChanged(ZuMediaListItemWidget *p_widget);
    int layoutPosition(const ZuMediaListItemWidget *p_widget) const;
    // Moves the row with its descendants' rows past its previous or next sibling.
    void moveRow(ZuMediaListItemWidget *p_widget, bool p_up);
    // Takes a row out of the selection, the layout and its connections, and deletes it.
    void destroyRow(ZuMediaListItemWidget *p_widget);
    void takeFocusBack();
    void retranslate();
    // The open editors that may apply: their buttons follow the list and the selection.
    QList<ZuConversionSettingsEditDialog *> editableEditors() const;
    // The single selected row's media, or null.
    ZuMedia *singleSelectedMedia() const;
    void restoreClipboardConvertPreset();

    Ui::ZuMainWindow *ui;
    ZuMediaList m_mediaList;
    ZuMediaListItemWidget *m_shiftAnchor = nullptr;
    QVector<ZuMediaListItemWidget *> m_selectedWidgets;
    QString m_clipboardConvertPresetName;
    std::unique_ptr<ZuConversionSettings> m_clipboardConvertSettings;
    int m_lastEditingPage = 0;
    // The bottom area's labels and buttons, widened beyond the form's widths where their
    // texts need it; fitted again after every language change.
    ZuTextWidthFitter m_formWidths;
    ZuConversionPresetChooseDialog *m_convertPresetChooseDialog = nullptr;

    QMenu *m_mediaListContextMenu = nullptr;
    QAction *m_mediaListContextMenu_action_add_file = nullptr;
    QAction *m_mediaListContextMenu_action_add_folder = nullptr;
    QAction *m_mediaListContextMenu_action_remove = nullptr;
    QAction *m_mediaListContextMenu_action_remove_all = nullptr;
    QAction *m_mediaListContextMenu_action_rename = nullptr;
    QAction *m_mediaListContextMenu_action_select_all = nullptr;
    QAction *m_mediaListContextMenu_action_deselect_all = nullptr;
    QAction *m_mediaListContextMenu_action_open_src_folder = nullptr;
    QAction *m_mediaListContextMenu_action_properties = nullptr;
    QMenu *m_mainMenu = nullptr;
    QMenu *m_mainMenu_menu_language = nullptr;
    QAction *m_mainMenu_action_settings = nullptr;
    QAction *m_mainMenu_action_onlinehelp = nullptr;
    QAction *m_mainMenu_action_support = nullptr;
    QAction *m_mainMenu_action_companywebsite = nullptr;
    QAction *m_mainMenu_action_about = nullptr;

    // The adding road under way.
    QProgressDialog *m_addProgress = nullptr;
    ZuMediaAdder *m_adder = nullptr;
    ZuFailedItems m_addFailures;
    int m_probeThreadCount = 0;
    bool m_closing = false;
    bool m_inserting = false;
    bool m_insertPending = false;
    // While true, new top-level media rows make their controls only when they come into
    // view: a big folder would otherwise build and style tens of thousands of widgets
    // nobody looks at.
    bool m_rowControlsWhenShown = false;
};
