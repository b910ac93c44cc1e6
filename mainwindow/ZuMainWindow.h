#pragma once

#include <memory>

#include <QMainWindow>
#include <QVector>

#include "mainwindow/ZuFailedMediaLog.h"
#include "mainwindow/ZuMediaAdder.h"
#include "media/ZuMediaList.h"

class QProgressDialog;
class ZuConversionSettings;
class ZuMedia;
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

    // DVD titles (ZuMainWindow_dvd.cpp). p_kind: 1 the mount point of a disc, 2 a folder,
    // 3 an IFO or BUP file.
    void addDvd(const QString &p_source, int p_kind);
    void addDvdTitles(ZuDVDInfo *p_dvd);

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

public:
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

private:
    void openAddMediaFilesDialog();
    void openAddMediaFolderDialog();
    // Inserts a probed media's row; on refusal the media is deleted and the reason set.
    bool insertProbedMedia(ZuMedia *p_media, QString *p_reason);
    void insertAddedResults();
    void finishAdding();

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

    Ui::ZuMainWindow *ui;
    ZuMediaList m_mediaList;
    ZuMediaListItemWidget *m_shiftAnchor = nullptr;
    QVector<ZuMediaListItemWidget *> m_selectedWidgets;
    QString m_clipboardConvertPresetName;
    std::unique_ptr<ZuConversionSettings> m_clipboardConvertSettings;
    int m_lastEditingPage = 0;

    // The adding road under way.
    QProgressDialog *m_addProgress = nullptr;
    ZuMediaAdder *m_adder = nullptr;
    ZuFailedItems m_addFailures;
    int m_probeThreadCount = 0;
    bool m_closing = false;
    bool m_inserting = false;
    bool m_insertPending = false;
};
