/*
 * Answers modal windows by polling every 20 ms. poll() takes the active modal widget and skips it
 * when it is hidden, was answered already, or was open before construction. Otherwise it records
 * the class, the title and any message text, then runs the next queued answer on it. With no
 * answer queued, it counts the widget and rejects or closes it. The answer methods only queue
 * closures, so answers must be queued in the order the windows will appear.
 */
#include "tests/support/ZuModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QtDebug>

ZuModalAnswerer::ZuModalAnswerer(QObject *parent) : QObject(parent)
{
    // A modal dialog the test showed itself stays the active modal widget until another
    // opens on top: on a busy machine the first poll may come while it is alone.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isModal() && widget->isVisible()) {
            m_openBefore.append(widget);
        }
    }
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &ZuModalAnswerer::poll);
    m_timer.start();
}

void ZuModalAnswerer::answerMessageBox(QMessageBox::StandardButton button)
{
    answerWith([button](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        QAbstractButton *target = box ? box->button(button) : nullptr;
        if (target) {
            target->click();
        } else {
            qWarning() << "expected a message box with button" << button << "but got" << widget;
            widget->close();
        }
    });
}

void ZuModalAnswerer::answerFileDialog(const QString &path)
{
    answerWith([path](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (!dialog) {
            qWarning() << "expected a file dialog but got" << widget;
            widget->close();
            return;
        }
        // selectFile leaves the name field alone while it has the focus: type into it.
        dialog->selectFile(path);
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
            edit->setText(path);
        }
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
}

void ZuModalAnswerer::answerWith(std::function<void(QWidget *)> action)
{
    m_answers.enqueue(std::move(action));
}

void ZuModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        // With no modal window showing, the last answered one is forgotten, so the same widget
        // shown again later gets a new answer.
        m_lastAnswered = nullptr;
        return;
    }
    // A widget stays the active modal one until it closes; comparing it with the last answered
    // widget keeps one showing from taking two answers over two polls.
    if (!modal->isVisible() || modal == m_lastAnswered || m_openBefore.contains(modal)) {
        return;
    }
    m_lastAnswered = modal;

    Seen seen{QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(), QString()};
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen.text = box->text();
    }
    m_seen.append(seen);

    if (!m_answers.isEmpty()) {
        // The answer is taken off the queue before it runs, so an answer that opens another modal
        // window leaves the following answer for that window.
        m_answers.dequeue()(modal);
        return;
    }
    ++m_unexpected;
    qWarning() << "unexpected modal window" << seen.className << seen.title << seen.text;
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}
