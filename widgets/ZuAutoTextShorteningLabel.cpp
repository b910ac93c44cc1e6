/*
 * Stores a text and a suffix and fits them to the widget's width on every paint through the static
 * shortenedText. That function keeps the suffix whole and chops characters off the end of the text
 * until the text, an ellipsis and the suffix fit. Both setters request a new layout, because the
 * size hint changes, and a repaint. Left-button releases and double clicks become signals after
 * the base handling.
 */
#include "widgets/ZuAutoTextShorteningLabel.h"

#include <QMouseEvent>
#include <QPainter>

ZuAutoTextShorteningLabel::ZuAutoTextShorteningLabel(QWidget *parent) : QWidget(parent) {}

void ZuAutoTextShorteningLabel::setText(const QString &p_text)
{
    m_text = p_text;
    updateGeometry();
    update();
}

void ZuAutoTextShorteningLabel::setSuffix(const QString &p_suffix)
{
    m_suffix = p_suffix;
    updateGeometry();
    update();
}

QSize ZuAutoTextShorteningLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Measured as the painting measures, text and suffix apart.
    return QSize(metrics.horizontalAdvance(m_text) + metrics.horizontalAdvance(m_suffix), metrics.height());
}

// For example, at width 100 with a 20 px suffix and a 10 px ellipsis, the text is chopped until it
// plus "..." measures at most 70 px. If not even an empty text fits, the loop stops at empty and
// returns "..." plus the suffix, which can be wider than p_width.
QString ZuAutoTextShorteningLabel::shortenedText(const QString &p_text, const QString &p_suffix,
                                                 const QFontMetrics &p_metrics, int p_width)
{
    const int suffixWidth = p_metrics.horizontalAdvance(p_suffix);
    // Text and suffix are measured apart, as sizeHint measures them, so a label at its size hint
    // is never shortened.
    if (p_metrics.horizontalAdvance(p_text) + suffixWidth <= p_width) {
        return p_text + p_suffix;
    }
    const QString ellipsis = QStringLiteral("...");
    const int ellipsisWidth = p_metrics.horizontalAdvance(ellipsis);
    QString shortened = p_text;
    // The ellipsis is counted twice, so the shortened text leaves room for one more.
    while (!shortened.isEmpty() &&
           p_metrics.horizontalAdvance(shortened + ellipsis) + suffixWidth + ellipsisWidth > p_width) {
        shortened.chop(1);
    }
    return shortened + ellipsis + p_suffix;
}

QString ZuAutoTextShorteningLabel::displayedText() const
{
    if (m_text.isEmpty() && m_suffix.isEmpty()) {
        return QString();
    }
    // A painter begun on the widget starts with the widget's font, so these metrics match what
    // paintEvent draws.
    return shortenedText(m_text, m_suffix, fontMetrics(), width());
}

void ZuAutoTextShorteningLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty() && m_suffix.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect(), m_alignment,
                     shortenedText(m_text, m_suffix, QFontMetrics(painter.font()), width()));
}

void ZuAutoTextShorteningLabel::mouseReleaseEvent(QMouseEvent *p_event)
{
    QWidget::mouseReleaseEvent(p_event);
    // The signal follows the base handling and fires on any left-button release the label
    // receives, with no check that it lies inside the label.
    if (p_event->button() == Qt::LeftButton) {
        emit sClicked();
    }
}

void ZuAutoTextShorteningLabel::mouseDoubleClickEvent(QMouseEvent *p_event)
{
    QWidget::mouseDoubleClickEvent(p_event);
    if (p_event->button() == Qt::LeftButton) {
        emit sDoubleClicked();
    }
}
