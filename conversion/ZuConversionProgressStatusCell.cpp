/*
 * Builds, in code, a status cell with a horizontal row of three labels: an icon, the centred
 * status text (starting as "...") and an extra icon. The labels live in a small Form struct that
 * the widget owns. Callers set the text, a tooltip and the two pictures through setters, or reach
 * a label directly through its accessor. Each icon setter remembers the path it last loaded and
 * skips the reload when the same path comes again. clearExtraIcon resets that memory for the extra
 * icon.
 */
#include "conversion/ZuConversionProgressStatusCell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {

// Both icons get a fixed 24×24 box that stretches their picture, so a picture of any size shows at
// one size and keeps the row's layout steady.
QLabel *iconLabel(QWidget *p_parent, const QString &p_name)
{
    auto *label = new QLabel(p_parent);
    label->setObjectName(p_name);
    label->setFixedSize(24, 24);
    label->setScaledContents(true);
    return label;
}

} // namespace

ZuConversionProgressStatusCell::ZuConversionProgressStatusCell(QWidget *p_parent)
    : QWidget(p_parent), ui(new Form)
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("ZuConversionProgressStatusCell"));
    }
    resize(635, 83);
    setWindowTitle(QString());
    ui->horizontalLayout = new QHBoxLayout(this);
    ui->horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui->horizontalLayout->setSpacing(5);
    ui->horizontalLayout->setContentsMargins(5, 5, 5, 5);
    ui->icon = ::iconLabel(this, QStringLiteral("icon"));
    ui->label = new QLabel(QStringLiteral("..."), this);
    ui->label->setObjectName(QStringLiteral("label"));
    ui->label->setAlignment(Qt::AlignCenter);
    ui->icon_extra = ::iconLabel(this, QStringLiteral("icon_extra"));
    ui->horizontalLayout->addWidget(ui->icon);
    ui->horizontalLayout->addWidget(ui->label);
    ui->horizontalLayout->addWidget(ui->icon_extra);
}

// The layout and labels were created with this widget as parent, so Qt deletes them with it; only
// the plain Form struct is freed here.
ZuConversionProgressStatusCell::~ZuConversionProgressStatusCell()
{
    delete ui;
}

QLabel *ZuConversionProgressStatusCell::iconLabel() const
{
    return ui->icon;
}

QLabel *ZuConversionProgressStatusCell::textLabel() const
{
    return ui->label;
}

QLabel *ZuConversionProgressStatusCell::extraIconLabel() const
{
    return ui->icon_extra;
}

void ZuConversionProgressStatusCell::setStatusText(const QString &p_text)
{
    ui->label->setText(p_text);
}

QString ZuConversionProgressStatusCell::statusText() const
{
    return ui->label->text();
}

void ZuConversionProgressStatusCell::setCellToolTip(const QString &p_toolTip)
{
    setToolTip(p_toolTip);
    ui->label->setToolTip(p_toolTip);
    ui->icon->setToolTip(p_toolTip);
    ui->icon_extra->setToolTip(p_toolTip);
}

void ZuConversionProgressStatusCell::setIconFile(const QString &p_path)
{
    // Since m_iconPath starts empty, a first call with an empty path returns here and leaves the
    // label without a picture.
    if (p_path == m_iconPath) {
        return;
    }
    m_iconPath = p_path;
    ui->icon->setPixmap(QPixmap(p_path));
}

void ZuConversionProgressStatusCell::setExtraIconFile(const QString &p_path)
{
    if (p_path == m_extraIconPath) {
        return;
    }
    m_extraIconPath = p_path;
    ui->icon_extra->setPixmap(QPixmap(p_path));
}

void ZuConversionProgressStatusCell::clearExtraIcon()
{
    // Nothing to clear when no extra icon was set. The same holds after setExtraIconFile was given
    // an empty path, which also stores an empty path and a null pixmap.
    if (m_extraIconPath.isEmpty()) {
        return;
    }
    m_extraIconPath.clear();
    ui->icon_extra->setPixmap(QPixmap());
}
