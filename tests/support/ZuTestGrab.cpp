#include "tests/support/ZuTestGrab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>
#include <QtDebug>

QString ZuTestGrab::save(QWidget *p_widget, const QString &p_name)
{
    if (!p_widget) {
        qWarning() << "no widget to grab for" << p_name;
        return QString();
    }
    return saveImage(p_widget->grab().toImage(), p_name);
}

QString ZuTestGrab::saveImage(const QImage &p_image, const QString &p_name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
    const QString testName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString path =
        folder + QLatin1Char('/') + testName + QLatin1Char('_') + p_name + QStringLiteral(".png");
    if (p_image.isNull() || !QDir().mkpath(folder) || !p_image.save(path, "PNG")) {
        qWarning() << "cannot save the grab" << path;
        return QString();
    }
    qInfo().noquote() << "grab saved:" << path;
    return path;
}
