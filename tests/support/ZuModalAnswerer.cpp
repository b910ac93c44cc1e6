#include "tests/support/ZuModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QtDebug>

ZuModalAnswerer::ZuModalAnswerer(QObject *parent) : QObject(parent)
{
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

void ZuModalAnswerer::answerWith(std::function<void(QWidget *)> action)
{
    m_answers.enqueue(std::move(action));
}

void ZuModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        m_lastAnswered = nullptr;
        return;
    }
    if (!modal->isVisible() || modal == m_lastAnswered) {
        return;
    }
    m_lastAnswered = modal;

    Seen seen{QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(), QString()};
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen.text = box->text();
    }
    m_seen.append(seen);

    if (!m_answers.isEmpty()) {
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
