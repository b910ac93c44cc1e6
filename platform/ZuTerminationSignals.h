#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the operating system's requests to end the program (SIGTERM, SIGINT, SIGHUP on
// Linux: a logout, kill, Ctrl+C) into a Qt signal on the GUI thread, so the program can
// stop its work and shut down normally instead of dying in the middle of it.
// One instance at a time; destroying it restores the default handling.
class ZuTerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit ZuTerminationSignals(QObject *parent = nullptr);
    ~ZuTerminationSignals() override;

signals:
    void sTerminationRequested(int p_signal);

private:
    void readPendingSignals();

    QSocketNotifier *m_notifier = nullptr;
};
