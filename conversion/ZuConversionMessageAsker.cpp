/*
 * Asks a conversion run's questions through modal boxes on the main window: errors, whether to
 * overwrite a file, and the DVD conversion mode. Once each box has been answered, the window takes
 * the keyboard focus back.
 */
#include "conversion/ZuConversionMessageAsker.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include "conversion/ZuDvdConversionModeChoiceDialog.h"

namespace {

// The questions belong to the main window, whose Convert button starts the run.
// The callers mark their texts with QT_TRANSLATE_NOOP so that lupdate finds them.
QString trWindow(const char *p_text)
{
    return QCoreApplication::translate("ZuMainWindow", p_text);
}

} // namespace

ZuConversionMessageAsker::ZuConversionMessageAsker(QWidget *p_window) : m_window(p_window) {}

void ZuConversionMessageAsker::refocus()
{
    // The window may be null; the boxes then have no parent, and nothing takes the focus.
    if (m_window) {
        m_window->setFocus(Qt::OtherFocusReason);
    }
}

void ZuConversionMessageAsker::showError(const QString &p_message)
{
    QMessageBox::warning(m_window, trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "Error")), p_message,
                         QMessageBox::Ok);
    refocus();
}

ZuConversionRunAsker::Answer ZuConversionMessageAsker::askOverwrite(const QString &p_fileName)
{
    const QMessageBox::StandardButton button = QMessageBox::warning(
        m_window, trWindow(QT_TRANSLATE_NOOP("ZuMainWindow", "Warning")),
        trWindow(
            QT_TRANSLATE_NOOP("ZuMainWindow",
                              "File \"%1\"\nalready exists in output folder.\nDo you want to overwrite it?"))
            .arg(p_fileName),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
    refocus();
    switch (button) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    // The Cancel button, and any other way of leaving the box, comes out as Cancel, so the run
    // goes on only after an explicit Yes or No.
    default:
        // Escape too.
        return Cancel;
    }
}

bool ZuConversionMessageAsker::chooseDvdConversionMode()
{
    // The dialog is made without a parent, unlike the message boxes, and only whether it was
    // accepted is returned.
    ZuDvdConversionModeChoiceDialog dialog(nullptr);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    refocus();
    return accepted;
}
