/*
 * Shows one cut clip as a list row: its snapshot or a loading picture, its name, start, end and
 * length, and a display-only slider whose highlighted range marks the clip inside its media. The
 * constructor fills the row from the clip, then follows the clip's selection, time, name and
 * snapshot signals. The destructor drops those connections before deleting the form. Clicks on the
 * row and on its remove and move buttons only emit requests carrying this row. The buttons'
 * enabled states are set from outside.
 */
#include "tools/ZuVideoCutToolClipWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ZuTimeValue.h"
#include "media/ZuMediaCutClip.h"
#include "ui_ZuVideoCutToolClipWidget.h"

const QColor &ZuVideoCutToolClipWidget::selectedColor()
{
    static const QColor color(247, 164, 66);
    return color;
}

const QColor &ZuVideoCutToolClipWidget::hoveredColor()
{
    static const QColor color(207, 222, 229);
    return color;
}

ZuVideoCutToolClipWidget::ZuVideoCutToolClipWidget(QWidget *p_parent, ZuMediaCutClip *p_clip)
    : QWidget(p_parent), ui(new Ui::ZuVideoCutToolClipWidget), m_clip(p_clip)
{
    ui->setupUi(this);
    // The section slider only displays: no handle, no input, and an empty highlight until times
    // are known.
    ui->section->setHandleVisible(false);
    ui->section->setInteractionDisabled(true);
    ui->section->setHighlightedRange(0, 0);
    // A row without a clip keeps this empty state, makes no connections and never paints a fill.
    if (!m_clip) {
        return;
    }
    updateTimes();
    update();
    ui->name->setText(m_clip->name());
    // Starts on the loading picture; a later sSnapshotImageChanged replaces it.
    showSnapshot(nullptr);
    m_clipConnections << connect(m_clip, &ZuMediaCutClip::sSelectedChanged, this, [this] { update(); })
                      << connect(m_clip, &ZuMediaCutClip::sTimesChanged, this, [this] { updateTimes(); })
                      << connect(m_clip, &ZuMediaCutClip::sNameChanged, ui->name, &QLabel::setText)
                      << connect(m_clip, &ZuMediaCutClip::sSnapshotImageChanged, this,
                                 &ZuVideoCutToolClipWidget::showSnapshot);
}

ZuVideoCutToolClipWidget::~ZuVideoCutToolClipWidget()
{
    // Dropped explicitly so the clip's signals stop reaching this row and its name label before
    // the form is deleted.
    for (const QMetaObject::Connection &connection : qAsConst(m_clipConnections)) {
        disconnect(connection);
    }
    delete ui;
}

void ZuVideoCutToolClipWidget::setRemoveEnabled(bool p_enabled)
{
    ui->remove->setEnabled(p_enabled);
}

bool ZuVideoCutToolClipWidget::isRemoveEnabled() const
{
    return ui->remove->isEnabled();
}

void ZuVideoCutToolClipWidget::setMoveUpEnabled(bool p_enabled)
{
    ui->move_up->setEnabled(p_enabled);
}

bool ZuVideoCutToolClipWidget::isMoveUpEnabled() const
{
    return ui->move_up->isEnabled();
}

void ZuVideoCutToolClipWidget::setMoveDownEnabled(bool p_enabled)
{
    ui->move_down->setEnabled(p_enabled);
}

bool ZuVideoCutToolClipWidget::isMoveDownEnabled() const
{
    return ui->move_down->isEnabled();
}

void ZuVideoCutToolClipWidget::on_remove_clicked()
{
    emit sRemoveRequest(this);
}

void ZuVideoCutToolClipWidget::on_move_up_clicked()
{
    emit sMoveUpRequest(this);
}

void ZuVideoCutToolClipWidget::on_move_down_clicked()
{
    emit sMoveDownRequest(this);
}

void ZuVideoCutToolClipWidget::mousePressEvent(QMouseEvent *p_event)
{
    if (p_event->button() == Qt::LeftButton) {
        emit sSelectRequest(this);
    }
}

void ZuVideoCutToolClipWidget::enterEvent(QEvent *p_event)
{
    QWidget::enterEvent(p_event);
    m_hovered = true;
    update();
}

void ZuVideoCutToolClipWidget::leaveEvent(QEvent *p_event)
{
    QWidget::leaveEvent(p_event);
    m_hovered = false;
    update();
}

void ZuVideoCutToolClipWidget::paintEvent(QPaintEvent *p_event)
{
    QWidget::paintEvent(p_event);
    // Selection wins over hover; a row that is neither leaves only its child widgets drawn.
    if (!m_clip || !(m_clip->isSelected() || m_hovered)) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width() - 1, height() - 1),
                     m_clip->isSelected() ? selectedColor() : hoveredColor());
}

void ZuVideoCutToolClipWidget::updateTimes()
{
    const qint64 start = m_clip->start();
    const qint64 end = m_clip->end();
    ui->start->setText(ZuTimeValue::toString(start, true));
    ui->end->setText(ZuTimeValue::toString(end, true));
    // The shown length is end minus start, in the same units ZuTimeValue formats.
    ui->duration->setText(ZuTimeValue::toString(end - start, true));
    // An unknown length has no place to show.
    const double bound = double(m_clip->mediaDuration());
    if (bound <= 0) {
        ui->section->setHighlightedRange(0, 0);
        return;
    }
    const int maximum = ui->section->maximum();
    // Example: a media length of 100, start 25, end 75 and a slider maximum of 1000 highlight
    // 250..750.
    ui->section->setHighlightedRange(int(double(start) / bound * maximum),
                                     int(double(end) / bound * maximum));
}

void ZuVideoCutToolClipWidget::showSnapshot(QImage *p_image)
{
    if (p_image) {
        ui->snapshot->setPixmap(
            QPixmap::fromImage(*p_image).scaled(70, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        ui->snapshot->show();
        ui->snapshot_loading->hide();
    } else {
        ui->snapshot->hide();
        // A null image means no snapshot yet, so the loading picture takes its place.
        ui->snapshot_loading->show();
    }
}
