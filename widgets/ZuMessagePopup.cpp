/*
 * Builds the popup from its designer form and makes it frameless, mouse-transparent and stacked on
 * top. It starts a single-shot timer that closes the popup and centres it on the given point.
 * Closing deletes it through WA_DeleteOnClose.
 */
#include "widgets/ZuMessagePopup.h"

#include <QTimer>

#include "ui_ZuMessagePopup.h"

ZuMessagePopup::ZuMessagePopup(QWidget *parent, int p_milliseconds, const QString &p_text,
                               const QPoint &p_globalPosition)
    : QWidget(parent), ui(new Ui::ZuMessagePopup)
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() | Qt::FramelessWindowHint) & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QTimer::singleShot(p_milliseconds, this, &QWidget::close);
    ui->label->setText(p_text);
    // A child widget moves in its parent's coordinates, so the global point is mapped first. For
    // example, centre (200,100) with a 120×40 popup puts its corner at (140,80).
    const QPoint centre = parent ? parent->mapFromGlobal(p_globalPosition) : p_globalPosition;
    move(centre.x() - width() / 2, centre.y() - height() / 2);
}

ZuMessagePopup::~ZuMessagePopup()
{
    delete ui;
}

void ZuMessagePopup::showMessage(QWidget *parent, int p_milliseconds, const QString &p_text,
                                 const QPoint &p_globalPosition)
{
    auto *popup = new ZuMessagePopup(parent, p_milliseconds, p_text, p_globalPosition);
    popup->show();
    popup->activateWindow();
}
