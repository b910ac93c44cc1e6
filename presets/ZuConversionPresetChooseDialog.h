#pragma once

#include <QDialog>
#include <QString>

class QListWidgetItem;
namespace Ui {
class ZuConversionPresetChooseDialog;
}

// The popup in which the user picks a preset: categories on the left, the presets of the
// current category on the right. It reports the clicked preset by its key name and hides
// when a preset is clicked or the keyboard focus leaves it; its opener deletes it.
class ZuConversionPresetChooseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZuConversionPresetChooseDialog(QWidget *parent = nullptr);
    ~ZuConversionPresetChooseDialog() override;

    // Shows the chooser below or above the button, wherever it fits on the screen, raises
    // it and gives it the keyboard focus.
    void popUpAt(const QWidget *p_button);
    // Where the popup goes for a button's global rectangle: below it when it fits above the
    // available area's bottom, else above; left-aligned when it fits, else right-aligned.
    static QPoint popupPosition(const QRect &p_around, const QSize &p_popup, const QRect &p_available);

    // Closes the chooser when the focus goes to a widget outside it, or to none.
    void on_app_widget_focus_changed(QWidget *p_old, QWidget *p_new);

signals:
    // The receiver may not delete the chooser; it is hidden after the emit.
    void sPresetSelected(QString p_presetName);

private slots:
    void on_categories_currentItemChanged(QListWidgetItem *p_current, QListWidgetItem *p_previous);
    void on_presets_itemClicked(QListWidgetItem *item);

private:
    void fillCategories();
    void fitListWidths();

    Ui::ZuConversionPresetChooseDialog *ui;
};
