#pragma once

#include <memory>

#include <QHash>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QTextDecoder;

namespace ZuFFHelper {

// The local TCP endpoint to which one ffmpeg child sends the reports that its option
// "-progress tcp:/127.0.0.1:PORT" asks for: blocks of "key=value" lines, each block
// ending with a "progress" line ("continue", or "end" for the last block). The listener
// keeps every key's latest value and signals the whole table at the end of every block.
// One client is served at a time; a later client is accepted once the first has gone.
class ZuFFAsyncTaskProgressListener : public QObject
{
    Q_OBJECT
public:
    ZuFFAsyncTaskProgressListener();
    ~ZuFFAsyncTaskProgressListener() override;

    // Listens on the IPv4 loopback address at a port the system chooses.
    bool listen();
    // "tcp:/127.0.0.1:PORT" while listening, otherwise an empty text.
    QString progressUrl() const;

    // Reads at once what the sender wrote before it ended and the event loop has not
    // delivered yet, so that the last report of a finished process is not lost.
    void readPending();

    // True from the acceptance of a client until the listener has noticed its end.
    bool hasClient() const { return m_client != nullptr; }

    // True while sProgressRead is being delivered: the listener must then be deleted
    // with deleteLater(), since its socket is still inside its own signal.
    bool isDelivering() const { return m_delivering > 0; }

signals:
    void sProgressRead(QHash<QString, QString> p_infos);

private:
    void on_server_new_connection();
    void on_socket_disconnected();
    void on_socket_ready_read();
    void dropClient();

    QTcpServer *m_server = nullptr;
    QTcpSocket *m_client = nullptr;
    QString m_buffer;
    QHash<QString, QString> m_values;
    std::unique_ptr<QTextDecoder> m_decoder;
    int m_delivering = 0;
};

} // namespace ZuFFHelper
