#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTemporaryDir>
#include <QUrl>

// A desktop without xdg-open, for as long as this lives: the PATH names only an empty folder
// and no browser is named in the environment, so no opener is found and a folder goes on to
// Qt's desktop services. With p_catchFileUrls, the file URLs handed to those are collected
// here; without, nothing opens them (the offscreen platform's services open nothing, and
// elsewhere Qt finds no program to start).
class ZuDesktopWithoutOpener : public QObject
{
    Q_OBJECT
public:
    explicit ZuDesktopWithoutOpener(bool p_catchFileUrls);
    ~ZuDesktopWithoutOpener() override;

    const QList<QUrl> &urls() const { return m_urls; }

public slots:
    void open(const QUrl &p_url);

private:
    QTemporaryDir m_emptyFolder;
    QList<QPair<QByteArray, QByteArray>> m_saved;
    QList<QUrl> m_urls;
    bool m_catching = false;
};
