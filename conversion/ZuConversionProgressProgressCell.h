#pragma once

#include <QStringList>
#include <QWidget>

class QProgressBar;
class QVBoxLayout;

// The progress column of a row of the conversion progress table: a bar with the task's
// percentage, and when the task has ended a full bar coloured by its outcome.
class ZuConversionProgressProgressCell : public QWidget
{
    Q_OBJECT
public:
    explicit ZuConversionProgressProgressCell(QWidget *p_parent = nullptr);
    ~ZuConversionProgressProgressCell() override;

    // Shows the percentage again; p_progress is clamped to 0..1.
    void setProgress(double p_progress);
    void setFormat(const QString &p_format);
    // On the bar and on the cell.
    void setCellToolTip(const QString &p_toolTip);
    void setChunkColorOk();
    void setChunkColorFailed();
    void setChunkColorCanceled();

    QProgressBar *progressBar() const;
    // The cell's width at which the bar shows each of these texts whole.
    int widthShowing(const QStringList &p_texts) const;

    // Sets a bar's value for the next frame. QProgressBar::setValue repaints at once
    // whenever its text or chunk changes, which would hold up whatever follows (the end of
    // one conversion and the start of the next) for a paint.
    static void setBarValue(QProgressBar *p_bar, int p_value);

    // The chunk colours by outcome, as style sheets.
    static const char kChunkOk[];
    static const char kChunkFailed[];
    static const char kChunkCanceled[];

private:
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QProgressBar *progress = nullptr;
    };

    void setChunkStyle(const char *p_styleSheet);

    Form *ui = nullptr;
};
