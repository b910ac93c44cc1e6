#pragma once

#include <QWidget>

// A one-line label that shortens its text with "..." to fit its width while its suffix
// (such as a file extension) always stays whole.
class ZuAutoTextShorteningLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ZuAutoTextShorteningLabel(QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &p_text);
    const QString &suffix() const { return m_suffix; }
    void setSuffix(const QString &p_suffix);
    int alignment() const { return m_alignment; }
    // Takes effect at the next repaint.
    void setAlignment(int p_alignment) { m_alignment = p_alignment; }

    // Room for the whole text and suffix, so that a layout shortens them only when it must.
    QSize sizeHint() const override;

    // What the label draws at its current width with its current font.
    QString displayedText() const;
    static QString shortenedText(const QString &p_text, const QString &p_suffix,
                                 const QFontMetrics &p_metrics, int p_width);

signals:
    void sClicked();
    void sDoubleClicked();

protected:
    void paintEvent(QPaintEvent *p_event) override;
    void mouseReleaseEvent(QMouseEvent *p_event) override;
    void mouseDoubleClickEvent(QMouseEvent *p_event) override;

private:
    QString m_text;
    QString m_suffix;
    int m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
