/*
 * A hand-built widget holding one progress bar inside 5-pixel margins serves as a table cell.
 * setProgress maps 0..1 onto the bar's 0..100 range. setFormat and the chunk setters turn the bar
 * into a display of the outcome. setBarValue changes the value with updates suspended, so the
 * paint waits for the next frame. widthShowing lets the dialog shrink the column no further than
 * its texts need.
 */
#include "conversion/ZuConversionProgressProgressCell.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QProgressBar>
#include <QVBoxLayout>

const char ZuConversionProgressProgressCell::kChunkOk[] =
    "QProgressBar::chunk:horizontal{ background-color: #77C667;}";
const char ZuConversionProgressProgressCell::kChunkFailed[] =
    "QProgressBar::chunk:horizontal{ background-color: #CC4F4B;}";
const char ZuConversionProgressProgressCell::kChunkCanceled[] =
    "QProgressBar::chunk:horizontal{ background-color: #FF924F;}";

ZuConversionProgressProgressCell::ZuConversionProgressProgressCell(QWidget *p_parent)
    : QWidget(p_parent), ui(new Form)
{
    // A name set beforehand is kept.
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("ZuConversionProgressProgressCell"));
    }
    resize(463, 76);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->verticalLayout->setSpacing(0);
    ui->verticalLayout->setContentsMargins(5, 5, 5, 5);
    ui->progress = new QProgressBar(this);
    ui->progress->setObjectName(QStringLiteral("progress"));
    ui->progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ui->progress->setAlignment(Qt::AlignCenter);
    ui->progress->setFormat(QStringLiteral("%p%"));
    ui->progress->setRange(0, 100);
    ui->progress->setValue(0);
    ui->verticalLayout->addWidget(ui->progress);
}

ZuConversionProgressProgressCell::~ZuConversionProgressProgressCell()
{
    delete ui;
}

QProgressBar *ZuConversionProgressProgressCell::progressBar() const
{
    return ui->progress;
}

int ZuConversionProgressProgressCell::widthShowing(const QStringList &p_texts) const
{
    ui->progress->ensurePolished();
    const QFontMetrics metrics(ui->progress->font());
    int text = 0;
    for (const QString &shown : p_texts) {
        text = qMax(text, metrics.horizontalAdvance(shown));
    }
    const QMargins margins = ui->verticalLayout->contentsMargins();
    // Room either side of the centred text, so that the bar shows around it.
    constexpr int textRoom = 16;
    // The result is the layout margins plus a bar at least as wide as its own size hint and 16
    // pixels either side of the widest text: a 60-pixel text gives 10 + max(hint, 92).
    return margins.left() + margins.right() + qMax(ui->progress->sizeHint().width(), text + 2 * textRoom);
}

void ZuConversionProgressProgressCell::setProgress(double p_progress)
{
    // A NaN counts as no progress.
    const double progress = p_progress > 0.0 ? std::min(p_progress, 1.0) : 0.0;
    // The percentage format comes back here, replacing any outcome text set through setFormat.
    ui->progress->setFormat(QStringLiteral("%p%"));
    setBarValue(ui->progress, static_cast<int>(std::trunc(ui->progress->maximum() * progress)));
}

void ZuConversionProgressProgressCell::setBarValue(QProgressBar *p_bar, int p_value)
{
    // An unchanged value returns before the update flag is touched.
    if (p_bar->value() == p_value) {
        return;
    }
    // Turning updates back on asks for the paint.
    const bool updating = p_bar->updatesEnabled();
    p_bar->setUpdatesEnabled(false);
    p_bar->setValue(p_value);
    p_bar->setUpdatesEnabled(updating);
}

void ZuConversionProgressProgressCell::setFormat(const QString &p_format)
{
    ui->progress->setFormat(p_format);
}

void ZuConversionProgressProgressCell::setCellToolTip(const QString &p_toolTip)
{
    ui->progress->setToolTip(p_toolTip);
    // The tooltip is also set on the cell, so it shows over the margins around the bar as well.
    setToolTip(p_toolTip);
}

void ZuConversionProgressProgressCell::setChunkStyle(const char *p_styleSheet)
{
    ui->progress->setStyleSheet(QString::fromLatin1(p_styleSheet));
    // Painted with the next frame: the end of a task, and with it the start of the next
    // one, never waits for a repaint.
    update();
}

void ZuConversionProgressProgressCell::setChunkColorOk()
{
    setChunkStyle(kChunkOk);
}

void ZuConversionProgressProgressCell::setChunkColorFailed()
{
    setChunkStyle(kChunkFailed);
}

void ZuConversionProgressProgressCell::setChunkColorCanceled()
{
    setChunkStyle(kChunkCanceled);
}
