#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Plain local sockets: the network library would load, at every start, far
// more than this hand-over needs.
namespace app {

namespace {

constexpr char kActivate[] = "activate\n";
constexpr int kConnectTimeoutMs = 1000;
constexpr int kLockWaitMs = 5000;

// The socket's file: the name in the temporary folder.
bool addressFor(const QString &name, sockaddr_un *addr)
{
    const QByteArray path = QFile::encodeName(QDir(QDir::tempPath()).filePath(name));
    *addr = sockaddr_un{};
    addr->sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof addr->sun_path))
        return false;
    std::memcpy(addr->sun_path, path.constData(), size_t(path.size()));
    return true;
}

bool waitFor(int fd, short events)
{
    pollfd p{fd, events, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, kConnectTimeoutMs);
    } while (rc < 0 && errno == EINTR);
    return rc > 0 && !(p.revents & (POLLERR | POLLNVAL));
}

// Held while a start looks for a running copy and begins to listen, so that
// two starts at the same moment do not both become the running copy. The
// system lets go of it when the process ends, however it ends, and taking
// it writes nothing to the disk. A lock that cannot be had within the wait
// is gone without: the start goes on, as a start without a lock folder would.
class StartLock
{
public:
    explicit StartLock(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        for (int waited = 0; ::flock(m_fd, LOCK_EX | LOCK_NB) != 0; waited += 10) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kLockWaitMs) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            ::usleep(10000);
        }
    }
    ~StartLock()
    {
        if (m_fd < 0)
            return;
        // Removed while held: a start waiting on it then finds this copy listening.
        ::unlink(m_path.constData());
        ::close(m_fd);
    }
    StartLock(const StartLock &) = delete;
    StartLock &operator=(const StartLock &) = delete;

private:
    QByteArray m_path;
    int m_fd = -1;
};

} // namespace

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent), m_name(serverName)
{
}

SingleInstance::~SingleInstance()
{
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it)
        ::close(it.key());
    if (m_listener >= 0) {
        ::close(m_listener);
        sockaddr_un addr;
        if (addressFor(m_name, &addr))
            ::unlink(addr.sun_path);
    }
}

QString SingleInstance::serverNameFor(const QString &applicationTitle)
{
    return applicationTitle + QStringLiteral("-") + QString::number(::getuid());
}

SingleInstance::Outcome SingleInstance::start()
{
    const StartLock lock(QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".lock")));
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

bool SingleInstance::isListening() const { return m_listener >= 0; }

SingleInstance::Outcome SingleInstance::handOver()
{
    sockaddr_un addr;
    if (!addressFor(m_name, &addr))
        return Outcome::Running;  // no copy can listen on a name this long either
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Outcome::Running;
    auto outcome = [fd](Outcome o) {
        ::close(fd);
        return o;
    };
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
        // Only a name that nobody listens on is free; a copy that is busy or
        // hung (its queue full) still owns it.
        const int e = errno;
        if (e == ENOENT || e == ECONNREFUSED || e == ENOTSOCK)
            return outcome(Outcome::Running);
        if (e != EINPROGRESS && e != EAGAIN)
            return outcome(Outcome::NoAnswer);
        // A full queue may drain within the wait.
        bool connected = false;
        for (int tries = 0; !connected && tries < 10; ++tries) {
            ::usleep(kConnectTimeoutMs * 100);
            connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0 || errno == EISCONN;
        }
        if (!connected)
            return outcome(Outcome::NoAnswer);
    }
    qsizetype sent = 0;
    const qsizetype total = qsizetype(sizeof kActivate - 1);
    while (sent < total) {
        const ssize_t n = ::send(fd, kActivate + sent, size_t(total - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN && waitFor(fd, POLLOUT)) {
            continue;
        } else {
            return outcome(Outcome::NoAnswer);
        }
    }
    return outcome(Outcome::HandedOver);
}

bool SingleInstance::listen()
{
    sockaddr_un addr;
    if (!addressFor(m_name, &addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Nothing listens on the name, so a socket file left by a copy that ended
    // abruptly is stale.
    ::unlink(addr.sun_path);
    // Only this user may ask the running copy anything.
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;  // this copy still runs; a later start simply starts too
    }
    m_listener = fd;
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        int peer;
        while ((peer = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0) {
            auto *reader = new QSocketNotifier(peer, QSocketNotifier::Read, this);
            m_peers.insert(peer, {});
            connect(reader, &QSocketNotifier::activated, this, [this, peer, reader] { readPeer(peer, reader); });
            readPeer(peer, reader);  // what arrived before the connection was taken
        }
    });
    return true;
}

void SingleInstance::readPeer(int peer, QSocketNotifier *reader)
{
    char buffer[256];
    for (;;) {
        const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
        if (n > 0) {
            QByteArray &pending = m_peers[peer];
            pending.append(buffer, n);
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const bool activate = pending.left(end + 1) == kActivate;
                pending.remove(0, end + 1);
                if (activate)
                    emit activationRequested();
            }
            if (pending.size() > 4096)
                pending.clear();  // no request is that long
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        break;  // the peer ended, or the socket failed
    }
    reader->setEnabled(false);
    reader->deleteLater();
    m_peers.remove(peer);
    ::close(peer);
}

} // namespace app
