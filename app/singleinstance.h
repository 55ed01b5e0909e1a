#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace app {

// One running copy per user: the first start listens on a local socket named
// after the application title and the user; a later start finds it there,
// asks it to come to the front and ends before it opens any file.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket's name for an application title and the current user.
    static QString serverNameFor(const QString &applicationTitle);

    enum class Outcome {
        Running,    // this is the running copy from now on
        HandedOver, // another copy answered and was asked to come to the front
        NoAnswer    // a copy holds the name but took no hand-over; end this start
    };
    Outcome start();
    bool isListening() const;

    // What a start whose hand-over got no answer tells the user.
    static QString noAnswerMessage();

signals:
    // A later start asked this copy to come to the front.
    void activationRequested();

private:
    Outcome handOver();
    bool listen();
    void readPeer(int peer, QSocketNotifier *reader);

    QString m_name;
    int m_listener = -1;
    QHash<int, QByteArray> m_peers;  // connected later starts, with what they sent so far
};

} // namespace app
