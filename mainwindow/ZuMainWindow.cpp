#include "mainwindow/ZuMainWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QProgressDialog>
#include <QVBoxLayout>

#include "app/ZuAppSettings.h"
#include "app/ZuApplication.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "presets/ZuConversionSettings.h"
#include "widgets/ZuComboBox.h"
#include "tools/ZuVideoPreviewWidget.h"
#include "ui_ZuMainWindow.h"

ZuMainWindow::ZuMainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::ZuMainWindow), m_mediaList(nullptr)
{
    ui->setupUi(this);
    ZuApplication::decorateWindow(this);

    // The DVD import and the video editing tools are not offered in this product.
    const QList<QWidget *> unused = {
        ui->add_media_dvd,       ui->add_media_dvd_ifo,      ui->add_media_dvd_folder, ui->tool_edit,
        ui->tool_edit_3d,        ui->tool_edit_crop,         ui->tool_edit_effect,     ui->tool_edit_enhance,
        ui->tool_edit_watermark, ui->tool_edit_rotate_mirror};
    for (QWidget *hidden : unused) {
        hidden->hide();
        hidden->setEnabled(false);
    }
    ui->first_steps_text->hide();
    ui->first_steps_text_audio_only->show();
    setAcceptDrops(true);
    ui->tool_cut->setEnabled(false);
    m_formWidths.add({ui->label, ui->convert_settings_edit, ui->convert_settings_apply_to_selected,
                      ui->convert_settings_apply_to_all, ui->label_2, ui->output_folder_browse,
                      ui->output_folder_open, ui->convert_merge, ui->convert});
    m_formWidths.fit();

    if (const ZuAppSettings *settings =
            ZuApplication::instance() ? ZuApplication::instance()->settings() : nullptr) {
        ui->output_folder->setText(settings->outputFolder());
        ui->output_folder->setToolTip(settings->outputFolder());
        connect(settings, &ZuAppSettings::sOutputFolderChanged, this, &ZuMainWindow::onOutputFolderChanged);
    }

    if (!ui->medialist_contents->layout()) {
        auto *rows = new QVBoxLayout(ui->medialist_contents);
        rows->setSpacing(2);
        rows->setContentsMargins(2, 2, 2, 2);
        // A short list stays at the top instead of spreading over the height.
        rows->setAlignment(Qt::AlignTop);
    }
    // The rows' container grows as soon as rows are added. Otherwise the rows are first
    // squeezed into its old height and stretched again once the scroll area has resized it:
    // two layouts of every row for each batch of new rows.
    ui->medialist_contents->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    // Growing at the bottom repaints only the new part, not every visible row again.
    ui->medialist_contents->setAttribute(Qt::WA_StaticContents);
    ui->medialist->installEventFilter(this);
    // Scrolling moves the rows' container, resizing resizes it: rows may come into view.
    ui->medialist_contents->installEventFilter(this);
    ui->medialist->viewport()->installEventFilter(this);
    ui->medialist->hide();
    createMediaListContextMenu();
    createMainMenu();

    ui->convert_preset->setClickOnly(true);
    connect(ui->convert_preset, &ZuComboBox::sClicked, this, &ZuMainWindow::on_convert_preset_clicked);
    ui->convert_settings_apply_to_selected->setEnabled(false);
    ui->convert_settings_apply_to_all->setEnabled(false);
    restoreClipboardConvertPreset();

    connect(ui->video_preview, &ZuVideoPreviewWidget::sSelectNextRequest, this,
            &ZuMainWindow::selectNextMediaListItem);
    connect(ui->video_preview, &ZuVideoPreviewWidget::sSelectPrevRequest, this,
            &ZuMainWindow::selectPreviousMediaListItem);
}

ZuMainWindow::~ZuMainWindow()
{
    // The adding road returns before the window can be destroyed; this is for safety only.
    delete m_adder;
    m_adder = nullptr;
    disconnect(ui->convert_preset, &ZuComboBox::sClicked, this, &ZuMainWindow::on_convert_preset_clicked);
    closeConvertPresetChooseDialog();
    m_clipboardConvertSettings.reset();
    destroyMediaListContextMenu();
    destroyMainMenu();
    if (const ZuApplication *app = ZuApplication::instance(); app && app->settings()) {
        disconnect(app->settings(), &ZuAppSettings::sOutputFolderChanged, this,
                   &ZuMainWindow::onOutputFolderChanged);
    }
    removeAllMediaListItems();
    delete ui;
}

QVector<ZuMediaListItemWidget *> ZuMainWindow::rowWidgets() const
{
    QVector<ZuMediaListItemWidget *> rows;
    const QLayout *layout = ui->medialist_contents->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *row = qobject_cast<ZuMediaListItemWidget *>(layout->itemAt(i)->widget())) {
            rows.append(row);
        }
    }
    return rows;
}

void ZuMainWindow::showEvent(QShowEvent *event)
{
    setWindowTitle(QStringLiteral("Kelvaro"));
    QMainWindow::showEvent(event);
}

void ZuMainWindow::closeEvent(QCloseEvent *event)
{
    // A road under way ends first, so the caller of addMedia returns before the window goes.
    if (m_adder) {
        m_closing = true;
        m_adder->cancel();
    }
    QMainWindow::closeEvent(event);
}

void ZuMainWindow::changeEvent(QEvent *p_event)
{
    if (p_event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void ZuMainWindow::retranslate()
{
    ui->retranslateUi(this);
    m_formWidths.fit();
    createMediaListContextMenu();
    createMainMenu();
    // Shows the preset's name in the new language.
    setClipboardConvertPreset(m_clipboardConvertPresetName, m_clipboardConvertSettings.get(), false, false);
    setWindowTitle(QStringLiteral("Kelvaro"));
}

void ZuMainWindow::takeFocusBack()
{
    setFocus(Qt::OtherFocusReason);
}

void ZuMainWindow::on_add_media_dvd_clicked() {}

void ZuMainWindow::on_add_media_dvd_folder_clicked() {}

void ZuMainWindow::on_add_media_dvd_ifo_clicked() {}
