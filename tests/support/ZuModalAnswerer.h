#pragma once

#include <functional>

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>

// Answers the modal windows a test provokes. It watches QApplication::activeModalWidget()
// and hands each new modal widget the next queued answer; a modal widget without a queued
// answer is rejected (and counted), so a wrong path never hangs a test. Modal widgets open
// when it is made are the test's own and left alone.
class ZuModalAnswerer : public QObject
{
    Q_OBJECT
public:
    struct Seen
    {
        QString className;
        QString title;
        QString text; // the message box text, empty for other dialogs
    };

    explicit ZuModalAnswerer(QObject *parent = nullptr);

    // Clicks this standard button of the next message box.
    void answerMessageBox(QMessageBox::StandardButton button);
    // Accepts the next file dialog with this path, as if the user had typed it. An existing
    // file is taken without the dialog's own overwrite question.
    void answerFileDialog(const QString &path);
    // Runs this action on the next modal widget (it must close the widget itself).
    void answerWith(std::function<void(QWidget *)> action);

    const QList<Seen> &seen() const { return m_seen; }
    int unexpectedCount() const { return m_unexpected; }
    int pendingAnswers() const { return m_answers.size(); }

private:
    void poll();

    QTimer m_timer;
    QQueue<std::function<void(QWidget *)>> m_answers;
    QPointer<QWidget> m_lastAnswered;
    QList<QPointer<QWidget>> m_openBefore;
    QList<Seen> m_seen;
    int m_unexpected = 0;
};
