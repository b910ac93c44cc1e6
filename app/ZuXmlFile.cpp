#include "app/ZuXmlFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QtDebug>

QDomDocument ZuXmlFile::create(const QString &p_rootName, QDomElement &p_root)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    p_root = document.createElement(p_rootName);
    document.appendChild(p_root);
    return document;
}

bool ZuXmlFile::read(const QString &p_path, QDomDocument &p_document, QString *p_error)
{
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (p_error) {
            *p_error = file.errorString();
        }
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!p_document.setContent(&file, false, &message, &line, &column)) {
        if (p_error) {
            *p_error = QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
        }
        return false;
    }
    return true;
}

bool ZuXmlFile::write(const QDomDocument &p_document, const QString &p_path)
{
    if (p_path.isEmpty()) {
        return false;
    }
    QSaveFile file(p_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "cannot write" << p_path << ":" << file.errorString();
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    p_document.save(stream, 1);
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        qWarning() << "cannot write" << p_path << ":" << file.errorString();
        return false;
    }
    return true;
}
