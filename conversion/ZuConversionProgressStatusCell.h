#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// The status column of a row of the conversion progress table: an icon, the status text
// and an extra icon (the help sign beside an error).
class ZuConversionProgressStatusCell : public QWidget
{
    Q_OBJECT
public:
    explicit ZuConversionProgressStatusCell(QWidget *p_parent = nullptr);
    ~ZuConversionProgressStatusCell() override;

    void setStatusText(const QString &p_text);
    QString statusText() const;
    // On the cell and each of its parts, so it shows wherever the mouse rests.
    void setCellToolTip(const QString &p_toolTip);
    // File or resource paths.
    void setIconFile(const QString &p_path);
    void setExtraIconFile(const QString &p_path);
    void clearExtraIcon();

    QLabel *iconLabel() const;
    QLabel *textLabel() const;
    QLabel *extraIconLabel() const;

private:
    struct Form
    {
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *icon = nullptr;
        QLabel *label = nullptr;
        QLabel *icon_extra = nullptr;
    };

    Form *ui = nullptr;
    // The pictures shown, so that a presentation repeated while a task starts changes
    // nothing and lays nothing out again.
    QString m_iconPath;
    QString m_extraIconPath;
};
