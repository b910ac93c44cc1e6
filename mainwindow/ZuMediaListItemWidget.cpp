#include "mainwindow/ZuMediaListItemWidget.h"

#include <utility>

#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "app/ZuApplication.h"
#include "app/ZuTimeValue.h"
#include "mainwindow/ZuOutputNameValidator.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "media/ZuMediaList.h"
#include "presets/ZuPresetIconFactory.h"
#include "ui_ZuMediaListItemWidget.h"

namespace {

const QColor kSelectedColor(247, 164, 66);
const QColor kHoverColor(207, 222, 229);

QString sizeText(int p_width, int p_height)
{
    return p_width >= 1 && p_height >= 1 ? QStringLiteral("%1x%2").arg(p_width).arg(p_height) : QString();
}

QString durationText(qint64 p_microseconds)
{
    return p_microseconds >= 0 ? ZuTimeValue::toString(p_microseconds, false) : QString();
}

// The buttons' pictures, decoded once for all rows: an icon set in the form decodes its
// files again for every row, which cost more than the rest of the form. The second picture
// is the checked one when p_checked, the disabled one otherwise.
QIcon buttonIcon(const QString &p_name, const QString &p_second, bool p_checked)
{
    static QHash<QString, QIcon> *icons = nullptr;
    if (!icons) {
        icons = new QHash<QString, QIcon>;
        // Pictures must not outlive the application.
        qAddPostRoutine([] {
            delete icons;
            icons = nullptr;
        });
    }
    QIcon &icon = (*icons)[p_name + QLatin1Char('|') + p_second];
    if (icon.isNull()) {
        const auto file = [](const QString &p_picture) {
            return QStringLiteral(":/icons/misc/%1.png").arg(p_picture);
        };
        icon.addFile(file(p_name), QSize(), QIcon::Normal, QIcon::Off);
        icon.addFile(file(p_second), QSize(), p_checked ? QIcon::Normal : QIcon::Disabled,
                     p_checked ? QIcon::On : QIcon::Off);
    }
    return icon;
}

// The size of a top-level media row, taken from the last one shown with its controls: all
// such rows have the same height, so a row waiting for its controls can stand in the list
// with it.
struct
{
    QSize hint;
    QSize minimum;
} s_mediaRowSize;

} // namespace

ZuMediaListItemWidget::ZuMediaListItemWidget(QWidget *parent, ZuMediaListItem *p_item, Controls p_controls)
    : QWidget(parent)
    , m_listItem(p_item)
    , m_group(qobject_cast<ZuMediaGroup *>(p_item))
    , m_media(qobject_cast<ZuMedia *>(p_item))
{
    // The form's own size policy, also for a row still without its controls.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The row must never reach through a pointer to an item that is gone.
    if (m_listItem) {
        m_connections << connect(m_listItem, &QObject::destroyed, this, [this]() {
            m_listItem = nullptr;
            m_group = nullptr;
            m_media = nullptr;
        });
    }
    if (p_controls == Controls::Now || !isSizedWithoutControls()) {
        buildControls();
    }
}

ZuMediaListItemWidget::~ZuMediaListItemWidget()
{
    if (ui) {
        clearAudioTracks();
        clearSubtitleTracks();
    }
    for (const QMetaObject::Connection &connection : qAsConst(m_connections)) {
        disconnect(connection);
    }
    delete ui;
}

bool ZuMediaListItemWidget::isSizedWithoutControls() const
{
    return m_media && m_listItem->depth() == 0 && s_mediaRowSize.hint.isValid();
}

void ZuMediaListItemWidget::buildControls()
{
    if (ui) {
        return;
    }
    ui = new Ui::ZuMediaListItemWidget;
    ui->setupUi(this);
    const struct
    {
        QPushButton *button;
        const char *name;
        const char *second;
        bool checked;
    } pictures[] = {{ui->expand, "plus", "minus", true},
                    {ui->enable, "empty", "check_mark", true},
                    {ui->convert_dst_name_edit, "edit", "edit_d", false},
                    {ui->audio_tracks_add, "plus", "plus_d", false},
                    {ui->subtitle_tracks_add, "plus", "plus_d", false},
                    {ui->subtitle_tracks_stamp, "stamp", "stamp_d", false},
                    {ui->remove, "close", "close_d", false},
                    {ui->up, "up", "up_d", false},
                    {ui->down, "down", "down_d", false}};
    for (const auto &picture : pictures) {
        picture.button->setIcon(
            buttonIcon(QLatin1String(picture.name), QLatin1String(picture.second), picture.checked));
    }
    // The names do not size the row: source and output split the room alike in every row,
    // so the columns line up, and a name is shortened only when it is longer than its half.
    for (QWidget *name : {ui->convert_src_name, ui->convert_dst_name}) {
        QSizePolicy policy = name->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        name->setSizePolicy(policy);
    }
    QSizePolicy output = ui->convert_dst_area->sizePolicy();
    output.setHorizontalStretch(ui->convert_src_area->sizePolicy().horizontalStretch());
    ui->convert_dst_area->setSizePolicy(output);
    addTrackPickerWidths();
    m_nameInputLimit = ui->convert_dst_name_input->maxLength();
    m_nameValidator = new ZuOutputNameValidator(m_nameInputLimit, this);
    ui->convert_dst_name_input->setValidator(m_nameValidator);
    ui->subtitle_icon->hide();
    for (QWidget *control :
         {static_cast<QWidget *>(ui->subtitle_tracks), static_cast<QWidget *>(ui->subtitle_tracks_add),
          static_cast<QWidget *>(ui->subtitle_tracks_stamp)}) {
        control->hide();
        control->setEnabled(false);
    }
    if (m_bound) {
        showItem();
    }
    // Controls made under a row that is already shown stay hidden until they are shown
    // themselves; the ones the row hid keep hidden.
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            child->show();
        }
    }
    rememberMediaRowSize();
    updateGeometry();
}

void ZuMediaListItemWidget::rememberMediaRowSize()
{
    // Only a shown row has its final size: the track picker, for one, takes the width of
    // its entries when it is first shown.
    if (!m_bound || !ui || !isVisible() || !m_media || !m_listItem || m_listItem->depth() != 0) {
        return;
    }
    s_mediaRowSize = {QWidget::sizeHint(), QWidget::minimumSizeHint()};
}

QSize ZuMediaListItemWidget::sizeHint() const
{
    return ui ? QWidget::sizeHint() : s_mediaRowSize.hint;
}

QSize ZuMediaListItemWidget::minimumSizeHint() const
{
    return ui ? QWidget::minimumSizeHint() : s_mediaRowSize.minimum;
}

void ZuMediaListItemWidget::bindMediaListItem()
{
    if (!m_listItem || m_bound) {
        return;
    }
    m_bound = true;
    m_expanded = !((m_media && m_media->mediaType() == MediaTypeDvdTitle) ||
                   (m_group && m_group->groupType() == MediaGroupDvdChapters));
    if (m_group && !m_group->isMovable() && !m_group->isRemovable()) {
        setMinimumHeight(40);
        setMaximumHeight(40);
    }
    m_connections << connect(m_listItem, &ZuMediaListItem::sSelectedChanged, this, [this]() { update(); });
    m_connections << connect(m_listItem, &ZuMediaListItem::sEnabledChanged, this, [this](bool p_enabled) {
        if (ui && ui->enable->isChecked() != p_enabled) {
            ui->enable->setChecked(p_enabled);
        }
    });
    m_connections << connect(
        m_listItem, &ZuMediaListItem::sPreviewImageChanged, this, [this](QImage *p_image) {
            if (ui) {
                ui->preview_image->setPixmap(p_image ? QPixmap::fromImage(*p_image) : QPixmap());
            }
        });
    if (ZuMediaList *list = m_listItem->parentList()) {
        m_connections << connect(list, &ZuMediaList::sItemCountChanged, this,
                                 &ZuMediaListItemWidget::updateMoveButtons);
        m_connections << connect(list, &ZuMediaList::sItemOrderChanged, this,
                                 &ZuMediaListItemWidget::updateMoveButtons);
    }
    if (m_media) {
        m_connections << connect(m_media, &ZuMedia::sDstConvertParameterChanged, this,
                                 &ZuMediaListItemWidget::updateDestinationInfo);
        m_connections << connect(m_media, &ZuMedia::sVideoPreviewGeneratingDone, this,
                                 [this]() { emit sVideoPreviewGeneratingDone(this); });
    }
    if (ui) {
        showItem();
    }
}

// What the controls show of the item, at binding or when they are made later.
void ZuMediaListItemWidget::showItem()
{
    if (!m_listItem) {
        return;
    }
    ui->enable->setChecked(m_listItem->isEnabled());
    ui->remove->setVisible(m_listItem->isRemovable());
    ui->remove->setEnabled(m_listItem->isRemovable());
    ui->expand->setVisible(m_listItem->hasChildren());
    ui->expand->setEnabled(m_listItem->hasChildren());
    ui->expand->setChecked(m_expanded);
    const int depth = m_listItem->depth();
    ui->ident_area->setVisible(depth > 0);
    ui->ident_area->setMinimumWidth(depth * 10);
    ui->ident_area->setMaximumWidth(depth * 10);
    updateMoveButtons();

    ui->group_area->setVisible(m_group != nullptr);
    ui->media_area->setVisible(m_media != nullptr);
    if (m_group) {
        ui->group_name->setText(m_group->name());
        if (!m_group->isMovable() && !m_group->isRemovable()) {
            ui->preview_image->setMinimumHeight(35);
            ui->preview_image->setMaximumHeight(35);
        }
    }
    if (m_media) {
        ui->convert_src_name->setText(m_media->baseName());
        ui->convert_src_name->setSuffix(m_media->suffix().isEmpty() ? QString()
                                                                    : QLatin1Char('.') + m_media->suffix());
        ui->convert_src_name->setToolTip(m_media->originalLocation());
        ui->convert_src_resolution->setText(sizeText(m_media->width(), m_media->height()));
        ui->convert_src_duration->setText(durationText(m_media->rangeDuration()));
        updateDestinationInfo();
        ui->convert_dst_name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(ui->convert_dst_name, &ZuAutoTextShorteningLabel::sDoubleClicked, this,
                &ZuMediaListItemWidget::on_convert_dst_name_double_clicked);
        fillAudioTracks();
        fillSubtitleTracks();
    }
    ui->convert_dst_name_input->hide();
    ui->convert_dst_name_input->setEnabled(false);
    if (m_listItem->hasPreviewImage()) {
        ui->preview_image->setPixmap(QPixmap::fromImage(*m_listItem->previewImage()));
    }
    ui->audio_tracks->installEventFilter(this);
    ui->subtitle_tracks->installEventFilter(this);
}

void ZuMediaListItemWidget::updateDestinationInfo()
{
    if (!m_media) {
        return;
    }
    // A row without controls shows the media's state when they are made; the window hears
    // of the change now.
    if (ui) {
        updateDestinationName();
        ui->convert_dst_resolution->setText(
            sizeText(m_media->outputWidth(true, true), m_media->outputHeight(true, true)));
        ui->convert_dst_duration->setText(durationText(m_media->outputDuration(true, true)));
        ui->subtitle_tracks_stamp->setChecked(m_media->isSubtitleStampEnabled());
        const ZuApplication *app = ZuApplication::instance();
        const ZuPresetIconFactory *factory = app ? app->presetIconFactory() : nullptr;
        const std::unique_ptr<QIcon> icon =
            factory ? factory->icon(m_media->convertPresetName(), m_media->convertSettings()) : nullptr;
        ui->convert_preset->setIcon(icon ? *icon : QIcon());
    }
    emit sDstConvertConvertParameterChanged(this);
}

void ZuMediaListItemWidget::updateDestinationName()
{
    if (!m_media || !ui) {
        return;
    }
    ui->convert_dst_name->setText(m_media->outputName());
    ui->convert_dst_name->setSuffix(
        m_media->outputExtension().isEmpty() ? QString() : QLatin1Char('.') + m_media->outputExtension());
    ui->convert_dst_name->setToolTip(m_media->outputFilePath());
}

void ZuMediaListItemWidget::updateMoveButtons()
{
    if (!m_listItem || !ui) {
        return;
    }
    const bool movable = m_listItem->isMovable();
    const int row = m_listItem->row();
    const ZuMediaList *list = m_listItem->parentList();
    const bool up = movable && row > 0;
    const bool down = movable && list && row < list->count() - 1;
    // Every row hears of every change of the list: a button is only touched when its state
    // changes, which is rare.
    for (const auto &[button, enabled] : {std::pair<QWidget *, bool>{ui->up, up}, {ui->down, down}}) {
        if (button->testAttribute(Qt::WA_ForceDisabled) == enabled) {
            button->setEnabled(enabled);
        }
        if (button->isHidden() == movable) {
            button->setVisible(movable);
        }
    }
}

void ZuMediaListItemWidget::on_remove_clicked()
{
    emit sRemoveRequest(this);
}

void ZuMediaListItemWidget::on_up_clicked()
{
    emit sMoveUpRequest(this);
}

void ZuMediaListItemWidget::on_down_clicked()
{
    emit sMoveDownRequest(this);
}

void ZuMediaListItemWidget::on_expand_clicked(bool p_checked)
{
    m_expanded = p_checked;
    emit sExpandRequest(this, p_checked);
}

void ZuMediaListItemWidget::on_enable_clicked(bool p_checked)
{
    if (m_listItem) {
        m_listItem->setEnabled(p_checked, true);
    }
}

void ZuMediaListItemWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        emit sSelectRequest(this, event->modifiers().testFlag(Qt::ControlModifier),
                            event->modifiers().testFlag(Qt::ShiftModifier),
                            event->button() == Qt::RightButton);
    }
    event->accept();
}

void ZuMediaListItemWidget::enterEvent(QEvent *)
{
    m_hovered = true;
    update();
}

void ZuMediaListItemWidget::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void ZuMediaListItemWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Measured again with the fonts of the shown window.
    m_trackPickerWidths.fit();
    rememberMediaRowSize();
}

void ZuMediaListItemWidget::paintEvent(QPaintEvent *)
{
    const bool selected = m_listItem && m_listItem->isSelected();
    if (!selected && !m_hovered) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width() - 1, height() - 1), selected ? kSelectedColor : kHoverColor);
}

void ZuMediaListItemWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        ui->retranslateUi(this);
        fillAudioTracks();
        fillSubtitleTracks();
    }
}
