#include "app/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <unistd.h>

namespace app {

namespace {

constexpr char kActivate[] = "activate\n";
constexpr int kConnectTimeoutMs = 1000;

} // namespace

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent), m_name(serverName)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString &applicationTitle)
{
    return applicationTitle + QStringLiteral("-") + QString::number(::getuid());
}

bool SingleInstance::start()
{
    // Two starts at the same moment must not both become the running copy.
    QLockFile lock(QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".lock")));
    lock.setStaleLockTime(10000);
    lock.tryLock(5000);
    if (handOver())
        return false;
    return listen();
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::handOver()
{
    QLocalSocket socket;
    socket.connectToServer(m_name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    return true;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // No copy answered, so a socket file left by one that ended abruptly is stale.
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name))
        return true;  // this copy still runs; a later start simply starts too
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            auto readRequests = [this, peer] {
                while (peer->canReadLine()) {
                    if (peer->readLine() == kActivate)
                        emit activationRequested();
                }
            };
            connect(peer, &QLocalSocket::readyRead, this, readRequests);
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            readRequests();  // what arrived before the connection was taken
        }
    });
    return true;
}

} // namespace app
