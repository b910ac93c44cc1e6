#pragma once

#include <QDialog>

class ZuMedia;
namespace Ui {
class ZuMediaPropertiesDialog;
}

// Shows the codec, picture, sound and language data of a media's source streams and saves
// them as a text file on request.
class ZuMediaPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZuMediaPropertiesDialog(QWidget *parent);
    ~ZuMediaPropertiesDialog() override;

    // Not owned; the media must outlive the dialog. Null empties the text.
    void setMedia(ZuMedia *p_media);

private slots:
    void on_close_clicked();
    void on_save_text_clicked();

private:
    Ui::ZuMediaPropertiesDialog *ui;
    ZuMedia *m_media = nullptr;
};
