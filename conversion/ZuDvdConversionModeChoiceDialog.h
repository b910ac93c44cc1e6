#pragma once

#include <QDialog>

namespace Ui {
class ZuDvdConversionModeChoiceDialog;
}

// Asks before a conversion run how a DVD title whose chapters are all enabled converts:
// as the title, as its chapters, or both. OK stores the choice (and, when ticked, that the
// question is not to be asked again) in the user settings; Cancel stores nothing.
class ZuDvdConversionModeChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZuDvdConversionModeChoiceDialog(QWidget *p_parent = nullptr);
    ~ZuDvdConversionModeChoiceDialog() override;

private slots:
    void on_dvd_convert_mode_titles_clicked();
    void on_dvd_convert_mode_chapters_clicked();
    void on_dvd_convert_mode_both_clicked();
    void on_dvd_convert_mode_do_not_show_again_clicked(bool p_checked);
    void on_ok_clicked();
    void on_cancel_clicked();

private:
    Ui::ZuDvdConversionModeChoiceDialog *ui = nullptr;
    // 0 title and chapters, 1 title only, 2 chapters only.
    int m_mode = 1;
    bool m_doNotShowAgain = false;
};
