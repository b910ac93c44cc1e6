/*
 * Accepts one local TCP connection at a time on a loopback port and decodes its bytes as UTF-8. It
 * splits the text into lines and keeps key=value pairs in a table, which it emits each time a
 * "progress" key arrives. The server is parented to the application object and the socket is
 * released with deleteLater, so neither is deleted while one of its own signals is running.
 * readPending lets a caller pull pending data synchronously before the event loop delivers it.
 */
#include "ZuFFHelper/ZuFFAsyncTaskProgressListener.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextCodec>
#include <QTextDecoder>

namespace ZuFFHelper {

ZuFFAsyncTaskProgressListener::ZuFFAsyncTaskProgressListener()
    : m_server(new QTcpServer(QCoreApplication::instance()))
{
    connect(m_server, &QTcpServer::newConnection, this,
            &ZuFFAsyncTaskProgressListener::on_server_new_connection);
}

ZuFFAsyncTaskProgressListener::~ZuFFAsyncTaskProgressListener()
{
    if (m_client) {
        m_client->disconnect(this);
        m_client->disconnectFromHost();
        // The socket may be inside its own readyRead when the owner lets this listener go.
        m_client->deleteLater();
        m_client = nullptr;
    }
    // Disconnecting before close keeps any signal from reaching this half-destroyed listener.
    m_server->disconnect(this);
    m_server->close();
    m_server->deleteLater();
}

bool ZuFFAsyncTaskProgressListener::listen()
{
    // Port 0 lets the system choose; a server that is already listening keeps its port, so
    // progressUrl stays stable.
    return m_server->isListening() || m_server->listen(QHostAddress::LocalHost, 0);
}

QString ZuFFAsyncTaskProgressListener::progressUrl() const
{
    if (!m_server->isListening()) {
        return QString();
    }
    return QStringLiteral("tcp:/%1:%2").arg(m_server->serverAddress().toString()).arg(m_server->serverPort());
}

void ZuFFAsyncTaskProgressListener::readPending()
{
    if (!m_client && m_server->isListening()) {
        // A zero timeout handles a waiting connection now; newConnection then runs
        // on_server_new_connection synchronously, which may set m_client for the next step.
        m_server->waitForNewConnection(0);
    }
    if (m_client) {
        m_client->waitForReadyRead(0);
    }
}

void ZuFFAsyncTaskProgressListener::on_server_new_connection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // A second sender is closed and deleted at once; only the first one's reports count.
        if (m_client) {
            socket->disconnectFromHost();
            delete socket;
            continue;
        }
        m_client = socket;
        // The decoder keeps state across reads, so a UTF-8 character split between two packets
        // decodes once both halves have arrived.
        m_decoder.reset(QTextCodec::codecForName("UTF-8")->makeDecoder());
        connect(m_client, &QTcpSocket::disconnected, this,
                &ZuFFAsyncTaskProgressListener::on_socket_disconnected);
        connect(m_client, &QTcpSocket::readyRead, this, &ZuFFAsyncTaskProgressListener::on_socket_ready_read);
        // Data may have come with the connection, before readyRead was connected.
        if (m_client->bytesAvailable() > 0) {
            on_socket_ready_read();
        }
    }
}

void ZuFFAsyncTaskProgressListener::on_socket_disconnected()
{
    if (!m_client) {
        return;
    }
    // The last bytes may come together with the disconnection.
    if (m_client->bytesAvailable() > 0) {
        on_socket_ready_read();
    }
    dropClient();
}

void ZuFFAsyncTaskProgressListener::dropClient()
{
    if (!m_client) {
        return;
    }
    m_client->disconnect(this);
    m_client->deleteLater();
    m_client = nullptr;
}

void ZuFFAsyncTaskProgressListener::on_socket_ready_read()
{
    if (!m_client) {
        return;
    }
    m_buffer += m_decoder->toUnicode(m_client->readAll());

    QStringList lines;
    QString current;
    for (const QChar character : qAsConst(m_buffer)) {
        // Both CR and LF end a line, and empty pieces are dropped, so "\r\n" yields one line. Text
        // after the last break waits in m_buffer: "frame=5\nprogress=co" gives ["frame=5"] and
        // keeps "progress=co".
        if (character == QLatin1Char('\n') || character == QLatin1Char('\r')) {
            if (!current.isEmpty()) {
                lines.append(current);
            }
            current.clear();
        } else {
            current += character;
        }
    }
    m_buffer = current;

    for (const QString &line : qAsConst(lines)) {
        // A line with no '=' or with several gives a part count other than two and is skipped;
        // "key=" is kept with an empty value.
        const QStringList parts = line.split(QLatin1Char('='), Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (parts.size() != 2) {
            continue;
        }
        m_values.insert(parts.at(0), parts.at(1));
        if (parts.at(0) == QLatin1String("progress")) {
            // A counter rather than a flag stays correct if a receiver re-enters through
            // readPending and triggers a nested emission.
            ++m_delivering;
            emit sProgressRead(m_values);
            --m_delivering;
        }
    }
}

} // namespace ZuFFHelper
