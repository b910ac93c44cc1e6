/*
 * Builds the preset popup. At construction it lists the database's categories, sizes both lists to
 * their widest texts and hooks the application's focus changes. Changing the current category
 * refills the presets list, and clicking a preset emits its key and then closes the popup. Each
 * row keeps its key in Qt::UserRole and its description in the role the draw delegate reads. Its
 * text is in the language the application picks for preset texts. popUpAt shows the window first
 * so that its size is known, then places it with popupPosition.
 */
#include "presets/ZuConversionPresetChooseDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

#include "app/ZuApplication.h"
#include "presets/ZuCPCDListWidgetItemDrawDelegate.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuPresetIconFactory.h"
#include "ui_ZuConversionPresetChooseDialog.h"

namespace {

// This must match the role ZuCPCDListWidgetItemDrawDelegate reads descriptions from, Qt::UserRole
// + 1.
constexpr int DescriptionRole = Qt::UserRole + 1;
const QSize IconSize(32, 32);

QString languageCode()
{
    const ZuApplication *app = ZuApplication::instance();
    return app ? app->presetTextLanguageCode() : QString();
}

// The size hint fixes the row height to the delegate's; the list decides the width.
QListWidgetItem *newRow(const QString &p_text, const QString &p_key, const QString &p_description)
{
    auto *item = new QListWidgetItem(p_text);
    item->setData(Qt::UserRole, p_key);
    item->setData(DescriptionRole, p_description);
    item->setSizeHint(QSize(0, ZuCPCDListWidgetItemDrawDelegate::RowHeight));
    return item;
}

} // namespace

ZuConversionPresetChooseDialog::ZuConversionPresetChooseDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ZuConversionPresetChooseDialog)
{
    ui->setupUi(this);
    // Frameless, so it looks like a popup, and without the context-help button.
    setWindowFlags((windowFlags() | Qt::FramelessWindowHint) & ~Qt::WindowContextHelpButtonHint);
    // The frame's rounded corners show through the window's transparent ground.
    setAttribute(Qt::WA_TranslucentBackground);
    // Focus moving outside closes the popup through this connection. The destructor disconnects it
    // explicitly.
    connect(qApp, &QApplication::focusChanged, this,
            &ZuConversionPresetChooseDialog::on_app_widget_focus_changed);

    ui->categories->setHoverSelect(true, true);
    ui->presets->setHoverSelect(true, false);
    // Each delegate's parent is its own list, which the delegate needs to look up items by row.
    ui->categories->setItemDelegate(new ZuCPCDListWidgetItemDrawDelegate(ui->categories));
    ui->presets->setItemDelegate(new ZuCPCDListWidgetItemDrawDelegate(ui->presets));
    // The categories must be listed before fitListWidths measures them.
    fillCategories();
    fitListWidths();
}

ZuConversionPresetChooseDialog::~ZuConversionPresetChooseDialog()
{
    disconnect(qApp, &QApplication::focusChanged, this,
               &ZuConversionPresetChooseDialog::on_app_widget_focus_changed);
    delete ui;
}

void ZuConversionPresetChooseDialog::fillCategories()
{
    const ZuApplication *app = ZuApplication::instance();
    const ZuConversionSettingPresetDatabase *database = app ? app->presetDatabase() : nullptr;
    if (!database) {
        return;
    }
    const QString code = languageCode();
    // Makes one row per database category, in the database's order. The three built-in keys get
    // fixed translated labels; other categories get their own texts in the preset language.
    for (const ZuConversionSettingPresetCategory *category : database->categories()) {
        const QString &key = category->name();
        QString name;
        QString description;
        if (key == ZuConversionSettingPresetDatabase::AllCategory) {
            name = tr("All");
            description = tr("All existing presets.");
        } else if (key == ZuConversionSettingPresetDatabase::UserDefinedCategory) {
            name = tr("User defined");
            description = tr("Presets created by the user.");
        } else if (key == ZuConversionSettingPresetDatabase::RecentlyUsedCategory) {
            name = tr("Recently used");
            description = tr("Last utilized presets.");
        } else {
            name = category->localizedName(code);
            description = category->localizedDescription(code);
        }
        ui->categories->addItem(newRow(name, key, description));
    }
}

void ZuConversionPresetChooseDialog::fitListWidths()
{
    int categories = 0;
    for (int row = 0; row < ui->categories->count(); ++row) {
        const QListWidgetItem *item = ui->categories->item(row);
        // Categories are measured without an icon, matching the rows fillCategories makes, which
        // have none.
        categories = qMax(categories, ZuCPCDListWidgetItemDrawDelegate::rowWidth(
                                          item->text(), item->data(DescriptionRole).toString(), false));
    }
    // The widest preset of all: the window keeps its width whichever category is shown.
    int presets = 0;
    const ZuApplication *app = ZuApplication::instance();
    if (const ZuConversionSettingPresetDatabase *database = app ? app->presetDatabase() : nullptr) {
        const QString code = languageCode();
        for (const ZuConversionSettingPreset *preset : database->presets()) {
            presets =
                qMax(presets, ZuCPCDListWidgetItemDrawDelegate::rowWidth(
                                  preset->localizedName(code), preset->localizedDescription(code), true));
        }
    }
    // Names and descriptions show whole where a share of the screen allows: a list grows
    // past the form's width (the categories' 200 pixels at most) for a translation or a
    // long preset name, but a user's long description must not carry the window off the
    // screen; beyond the share a row ends in "..." and its tooltip holds the whole text.
    const QScreen *screen = parentWidget() ? parentWidget()->window()->screen() : nullptr;
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const int available = screen ? screen->availableGeometry().width() : 0;
    // The width is the widest row plus the contents margins, the scroll bar and the frame on both
    // sides. Example: a 180-pixel row, margins of 1 each, a 12-pixel bar and a 1-pixel frame give
    // 180 + 2 + 12 + 2 = 196.
    const auto fit = [](ZuListWidget *p_list, int p_rows, int p_cap) {
        // Polished first: the style sheet sets the frame and the scroll bar's width.
        p_list->ensurePolished();
        p_list->verticalScrollBar()->ensurePolished();
        const QMargins margins = p_list->contentsMargins();
        int width = p_rows + margins.left() + margins.right() +
                    p_list->verticalScrollBar()->sizeHint().width() + 2 * p_list->frameWidth();
        // A cap of 0, as when no screen is known, leaves the width uncapped.
        if (p_cap > 0) {
            width = qMin(width, p_cap);
        }
        // Both limits only ever grow, so a smaller fitted width never narrows what the form set.
        p_list->setMinimumWidth(qMax(p_list->minimumWidth(), width));
        p_list->setMaximumWidth(qMax(p_list->maximumWidth(), width));
    };
    // The categories may take a third of the screen, or the form's maximum if that is larger; the
    // presets may take half. On a 1920-pixel screen that is 640 and 960.
    fit(ui->categories, categories, qMax(ui->categories->maximumWidth(), available / 3));
    fit(ui->presets, presets, available / 2);
}

void ZuConversionPresetChooseDialog::on_categories_currentItemChanged(QListWidgetItem *p_current,
                                                                      QListWidgetItem *)
{
    // The list is cleared first, so a null current item, as when the categories are emptied,
    // leaves no stale presets behind.
    ui->presets->clear();
    if (!p_current) {
        return;
    }
    ui->presets->setIconSize(IconSize);
    const ZuApplication *app = ZuApplication::instance();
    const ZuConversionSettingPresetDatabase *database = app ? app->presetDatabase() : nullptr;
    const QString key = p_current->data(Qt::UserRole).toString();
    const ZuConversionSettingPresetCategory *category = database ? database->category(key) : nullptr;
    if (!category) {
        return;
    }
    // Recently used keeps the category's own order; every other category is shown sorted.
    const QList<ZuConversionSettingPreset *> presets =
        key == ZuConversionSettingPresetDatabase::RecentlyUsedCategory ? category->presets()
                                                                       : category->sortedPresets();
    // app is non-null here, because the category could only be found through it.
    const ZuPresetIconFactory *icons = app->presetIconFactory();
    const QString code = languageCode();
    for (const ZuConversionSettingPreset *preset : presets) {
        // What this FFmpeg cannot write is not offered; it stays in the database and comes
        // back with an FFmpeg that has the format.
        if (!preset->settings().isWritable()) {
            continue;
        }
        QListWidgetItem *item =
            newRow(preset->localizedName(code), preset->name(), preset->localizedDescription(code));
        if (icons) {
            // A preset the factory gives no icon for has none, and the delegate then starts its
            // text at the margin.
            if (const std::unique_ptr<QIcon> icon = icons->icon(preset->name(), &preset->settings())) {
                item->setIcon(*icon);
            }
        }
        ui->presets->addItem(item);
    }
}

void ZuConversionPresetChooseDialog::on_presets_itemClicked(QListWidgetItem *item)
{
    if (!item) {
        return;
    }
    // The QPointer checks that the dialog still exists after the signal's receivers have run,
    // before it is closed.
    const QPointer<ZuConversionPresetChooseDialog> self(this);
    emit sPresetSelected(item->data(Qt::UserRole).toString());
    if (self) {
        close();
    }
}

void ZuConversionPresetChooseDialog::on_app_widget_focus_changed(QWidget *, QWidget *p_new)
{
    // Walks up from the new focus widget through its parents. Focus on the dialog or on any widget
    // inside it keeps the popup open. A null p_new skips the loop and closes it.
    for (const QObject *object = p_new; object; object = object->parent()) {
        if (object == this) {
            return;
        }
    }
    // Only a visible dialog is closed, so focus changes while it is hidden do nothing.
    if (isVisible()) {
        close();
    }
}

void ZuConversionPresetChooseDialog::popUpAt(const QWidget *p_button)
{
    // The window is shown before it is moved, so frameGeometry gives its real size.
    show();
    if (p_button) {
        // The screen of the window that holds the button.
        const QScreen *screen = p_button->window()->screen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        const QRect button(p_button->mapToGlobal(QPoint(0, 0)), p_button->size());
        move(popupPosition(button, frameGeometry().size(), available));
    }
    raise();
    activateWindow();
    setFocus();
}

QPoint ZuConversionPresetChooseDialog::popupPosition(const QRect &p_around, const QSize &p_popup,
                                                     const QRect &p_available)
{
    // Example: a button at (100, 500) of 80x30, a popup of 300x200 and an available area of
    // 0..1919 by 0..1079. Then below = 530, and 199 < 1079 - 530 = 549, so top is 530; 299 < 1919
    // - 100, so left is 100. With the button at y 950 instead, below = 980 and 199 < 99 fails, so
    // top = 950 - 200 = 750. Right alignment lines up the popup's right edge with the button's.
    const int below = p_around.bottom() + 1;
    const int top =
        p_popup.height() - 1 < p_available.bottom() - below ? below : p_around.top() - p_popup.height();
    const int left = p_popup.width() - 1 < p_available.right() - p_around.left()
                         ? p_around.left()
                         : p_around.right() - p_popup.width() + 1;
    return QPoint(left, top);
}
