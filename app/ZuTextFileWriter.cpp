#include "app/ZuTextFileWriter.h"

#include <QSaveFile>
#include <QTextStream>
#include <QtDebug>

bool ZuTextFileWriter::write(const QString &p_path, const QString &p_text, QString *p_errorText)
{
    QSaveFile file(p_path);
    const auto fail = [&]() {
        qWarning() << "cannot write" << p_path << ":" << file.errorString();
        if (p_errorText) {
            *p_errorText = file.errorString();
        }
        file.cancelWriting();
        return false;
    };
    if (p_path.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        return fail();
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << p_text;
    stream.flush();
    // A full disk or a file-size limit shows up in the stream's status or, for the last
    // buffered bytes, only in the commit.
    if (stream.status() != QTextStream::Ok || file.error() != QFileDevice::NoError) {
        return fail();
    }
    if (!file.commit()) {
        qWarning() << "cannot write" << p_path << ":" << file.errorString();
        if (p_errorText) {
            *p_errorText = file.errorString();
        }
        return false;
    }
    return true;
}
