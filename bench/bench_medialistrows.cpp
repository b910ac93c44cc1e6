// Builds the rows of 1000 media of the list with all their controls, as every insertion
// but the adding road does (which makes controls only for the rows in view): the form alone
// (the baseline), then form and binding, then the rows inserted into the main window's list
// a batch per turn of the event loop, until all are shown. Times are printed with their
// ratio to the baseline measured in the same run. ROWS=n changes the count.
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "app/ZuApplication.h"
#include "bench/ZuBenchEnvironment.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaList.h"
#include "widgets/ZuLayoutBatch.h"

namespace {

const int rowCount = qEnvironmentVariableIsSet("ROWS") ? qEnvironmentVariableIntValue("ROWS") : 1000;

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareBenchEnvironment(home.path());
    ZuApplication app(argc, argv);
    if (!app.startUp()) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    const QString wav = home.filePath("tone.wav");
    if (!makeBenchTone(wav)) {
        return 1;
    }
    QString error;
    std::unique_ptr<ZuMedia> original(ZuMedia::createFromFile(wav, &error, false));
    if (!original) {
        std::fprintf(stderr, "probe failed: %s\n", qPrintable(error));
        return 1;
    }
    ZuMediaList list(nullptr);
    for (int i = 0; i < rowCount; ++i) {
        list.insertItem(original->clone(true), -1);
    }

    // The window adds rows in batches and lets the event loop run between them.
    const int batch = 20;
    // Deleting the rows is not counted.
    QElapsedTimer timer;
    qint64 formOnly = 0;
    {
        QWidget parent;
        timer.start();
        for (int i = 0; i < rowCount; ++i) {
            new ZuMediaListItemWidget(&parent, list.itemAt(i));
            if (i % batch == batch - 1) {
                QCoreApplication::processEvents();
            }
        }
        formOnly = timer.elapsed();
    }

    qint64 bound = 0;
    {
        QWidget parent;
        timer.restart();
        for (int i = 0; i < rowCount; ++i) {
            auto *row = new ZuMediaListItemWidget(&parent, list.itemAt(i));
            row->bindMediaListItem();
            if (i % batch == batch - 1) {
                QCoreApplication::processEvents();
            }
        }
        bound = timer.elapsed();
    }

    QVector<ZuMediaListItem *> media;
    for (int i = 0; i < rowCount; ++i) {
        media.append(original->clone(true));
    }
    ZuMainWindow window;
    window.show();
    QCoreApplication::processEvents();
    QLayout *rows = window.findChild<QWidget *>("medialist_contents")->layout();
    timer.restart();
    for (int i = 0; i < rowCount; i += batch) {
        {
            const ZuLayoutBatch hold(rows);
            for (int j = i; j < qMin(rowCount, i + batch); ++j) {
                window.insertMediaListItem(media[j], nullptr, true);
            }
        }
        if (i == 0) {
            // Shows the list instead of the empty-list panel, as the first added row does.
            window.refreshAfterMediaListChange();
        }
        QCoreApplication::processEvents();
    }
    const qint64 shown = timer.elapsed();

    std::printf("%d rows: form only %lld ms; form and binding %lld ms (%.2fx); through the window's list "
                "until shown %lld ms (%.2fx)\n",
                rowCount, formOnly, bound, double(bound) / qMax<qint64>(formOnly, 1), shown,
                double(shown) / qMax<qint64>(formOnly, 1));
    app.shutDown();
    return 0;
}
