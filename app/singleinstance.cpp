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

SingleInstance::Outcome SingleInstance::start()
{
    // Two starts at the same moment must not both become the running copy.
    QLockFile lock(QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".lock")));
    lock.setStaleLockTime(10000);
    lock.tryLock(5000);
    const Outcome o = handOver();
    if (o != Outcome::Running)
        return o;
    listen();
    return Outcome::Running;
}

QString SingleInstance::noAnswerMessage()
{
    return QStringLiteral("このプログラムはすでに起動していますが、応答がありません。\n"
                          "起動中のプログラムが処理を終えるのを待つか、終了させてから、もう一度起動して下さい。");
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

SingleInstance::Outcome SingleInstance::handOver()
{
    QLocalSocket socket;
    socket.connectToServer(m_name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        // Only a name that nobody listens on is free; a copy that is busy or
        // hung still owns it.
        const auto e = socket.error();
        if (e == QLocalSocket::ServerNotFoundError || e == QLocalSocket::ConnectionRefusedError)
            return Outcome::Running;
        return Outcome::NoAnswer;
    }
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(kConnectTimeoutMs) && socket.bytesToWrite() > 0)
        return Outcome::NoAnswer;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    return Outcome::HandedOver;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nothing listens on the name, so a socket file left by a copy that ended
    // abruptly is stale.
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name))
        return false;  // this copy still runs; a later start simply starts too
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
