#pragma once

#include <QMetaObject>
#include <QVector>
#include <QWidget>

#include "widgets/ZuTextWidthFitter.h"

class QListWidget;
class QListWidgetItem;
class ZuMedia;
class ZuMediaGroup;
class ZuMediaListItem;
class ZuOutputNameValidator;
namespace Ui {
class ZuMediaListItemWidget;
}

// One row of the main window's media list: a group header or a media with its source and
// destination facts, its preset button and its track pickers. The row follows its item, the
// list holding it and its media, and reports what concerns the whole list through signals.
// The main window deletes a row before its item leaves the list; no signal of the row is
// answered by deleting it synchronously.
class ZuMediaListItemWidget : public QWidget
{
    Q_OBJECT
public:
    // When a row's controls are made: at once, or when the list first needs them on screen.
    enum class Controls
    {
        Now,
        WhenShown
    };

    // The row does not read the item until bindMediaListItem. With Controls::WhenShown the
    // row starts as an empty row of the right size and makes its controls in
    // buildControls; a row whose size is not known without its controls makes them at once.
    ZuMediaListItemWidget(QWidget *parent, ZuMediaListItem *p_item, Controls p_controls = Controls::Now);
    ~ZuMediaListItemWidget() override;

    ZuMediaListItem *mediaListItem() const { return m_listItem; }
    ZuMediaGroup *mediaGroup() const { return m_group; }
    ZuMedia *media() const { return m_media; }
    bool isExpanded() const { return m_expanded; }

    bool hasControls() const { return ui != nullptr; }
    // Makes the controls and shows the item in them; nothing when they are there already.
    void buildControls();

    // Shows the item and starts following it; called once, right after construction.
    void bindMediaListItem();
    // Media rows only.
    void updateDestinationName();

    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void sRemoveRequest(ZuMediaListItemWidget *p_widget);
    void sMoveUpRequest(ZuMediaListItemWidget *p_widget);
    void sMoveDownRequest(ZuMediaListItemWidget *p_widget);
    void sExpandRequest(ZuMediaListItemWidget *p_widget, bool p_expanded);
    void sSelectRequest(ZuMediaListItemWidget *p_widget, bool p_ctrl, bool p_shift, bool p_rightclick);
    void sChooseConvertPresetRequest(ZuMediaListItemWidget *p_widget, QWidget *p_aroundWidget);
    void sConvertDstNameUniquenessValidationRequest(ZuMediaListItemWidget *p_widget);
    void sDstConvertConvertParameterChanged(ZuMediaListItemWidget *p_widget);
    void sVideoPreviewGeneratingDone(ZuMediaListItemWidget *p_widget);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_remove_clicked();
    void on_up_clicked();
    void on_down_clicked();
    void on_expand_clicked(bool p_checked);
    void on_convert_preset_clicked();
    void on_convert_dst_name_edit_clicked();
    void on_convert_dst_name_input_editingFinished();
    void on_enable_clicked(bool p_checked);
    void on_audio_tracks_add_clicked();
    void on_subtitle_tracks_add_clicked();
    void on_subtitle_tracks_stamp_clicked(bool p_checked);
    void on_audio_tracks_currentIndexChanged(int index);
    void on_subtitle_tracks_currentIndexChanged(int index);

private:
    // Connected by the row itself, not by name: no form widget has such a signal.
    void on_convert_dst_name_double_clicked();
    void on_audio_track_list_item_clicked(QListWidgetItem *p_item);
    void on_subtitle_track_list_item_clicked(QListWidgetItem *p_item);

    // The audio and the subtitle picker differ only in these.
    struct TrackPicker;
    TrackPicker audioPicker();
    TrackPicker subtitlePicker();
    void addTrackPickerWidths();

    bool isSizedWithoutControls() const;
    void rememberMediaRowSize();
    void showItem();
    void updateDestinationInfo();
    void updateMoveButtons();
    void openOutputNameEditor();

    void fillAudioTracks();
    void fillSubtitleTracks();
    void clearAudioTracks();
    void clearSubtitleTracks();
    void refreshAudioTrackStates();
    void refreshSubtitleTrackStates();
    void fillTracks(const TrackPicker &p_picker);
    void clearTracks(const TrackPicker &p_picker);
    void refreshTrackStates(const TrackPicker &p_picker);
    void pressTrackEntry(const TrackPicker &p_picker, QListWidgetItem *p_item);
    void attachTrackView(const TrackPicker &p_picker);
    void addTracksFromFiles(const TrackPicker &p_picker);

    // Null until the controls are made.
    Ui::ZuMediaListItemWidget *ui = nullptr;
    ZuMediaListItem *m_listItem = nullptr;
    ZuMediaGroup *m_group = nullptr;
    ZuMedia *m_media = nullptr;
    QListWidget *m_audioTrackList = nullptr;
    QListWidget *m_subtitleTrackList = nullptr;
    bool m_hovered = false;
    bool m_bound = false;
    bool m_expanded = true;
    // Undone in the destructor; safe also when the other side is already gone.
    QVector<QMetaObject::Connection> m_connections;
    // The track pickers take the width their summary entries need in the current language.
    ZuTextWidthFitter m_trackPickerWidths;
    // What the user may type into the output-name editor (the form's limit).
    int m_nameInputLimit = 0;
    ZuOutputNameValidator *m_nameValidator = nullptr;
};
