#pragma once

#include <QWidget>

class QImage;
class ZuMediaCutClip;

namespace Ui {
class ZuVideoCutToolClipWidget;
}

// One row of the cut tool's clip list: the clip's picture, name, times and place in the
// media. It never changes its clip; it follows the clip's signals and sends requests to
// the dialog, which decides.
class ZuVideoCutToolClipWidget : public QWidget
{
    Q_OBJECT
public:
    static const QColor &selectedColor();
    static const QColor &hoveredColor();

    ZuVideoCutToolClipWidget(QWidget *p_parent, ZuMediaCutClip *p_clip);
    ~ZuVideoCutToolClipWidget() override;

    ZuMediaCutClip *clip() const { return m_clip; }
    bool isHovered() const { return m_hovered; }

    void setRemoveEnabled(bool p_enabled);
    bool isRemoveEnabled() const;
    void setMoveUpEnabled(bool p_enabled);
    bool isMoveUpEnabled() const;
    void setMoveDownEnabled(bool p_enabled);
    bool isMoveDownEnabled() const;

signals:
    void sSelectRequest(ZuVideoCutToolClipWidget *p_widget);
    void sRemoveRequest(ZuVideoCutToolClipWidget *p_widget);
    void sMoveUpRequest(ZuVideoCutToolClipWidget *p_widget);
    void sMoveDownRequest(ZuVideoCutToolClipWidget *p_widget);

private slots:
    void on_remove_clicked();
    void on_move_up_clicked();
    void on_move_down_clicked();

protected:
    void mousePressEvent(QMouseEvent *p_event) override;
    void enterEvent(QEvent *p_event) override;
    void leaveEvent(QEvent *p_event) override;
    void paintEvent(QPaintEvent *p_event) override;

private:
    void updateTimes();
    // The row shows the picture without owning it; null shows the loading picture.
    void showSnapshot(QImage *p_image);

    Ui::ZuVideoCutToolClipWidget *ui;
    ZuMediaCutClip *m_clip = nullptr;
    bool m_hovered = false;
    QList<QMetaObject::Connection> m_clipConnections;
};
