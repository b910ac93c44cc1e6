// Builds the rows of 1000 media of the list, as adding a big folder does: the form alone
// (the baseline), then form and binding, then the rows shown in a list. Times are printed
// with their ratio to the baseline measured in the same run. ROWS=n changes the count.
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "app/ZuApplication.h"
#include "bench/ZuBenchEnvironment.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaList.h"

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
    QElapsedTimer timer;
    timer.start();
    {
        QWidget parent;
        for (int i = 0; i < rowCount; ++i) {
            new ZuMediaListItemWidget(&parent, list.itemAt(i));
            if (i % batch == batch - 1) {
                QCoreApplication::processEvents();
            }
        }
    }
    const qint64 formOnly = timer.elapsed();

    QScrollArea area;
    auto *contents = new QWidget;
    auto *layout = new QVBoxLayout(contents);
    area.setWidget(contents);
    area.setWidgetResizable(true);
    area.resize(800, 600);
    timer.restart();
    for (int i = 0; i < rowCount; ++i) {
        auto *row = new ZuMediaListItemWidget(contents, list.itemAt(i));
        row->bindMediaListItem();
        layout->addWidget(row);
        if (i % batch == batch - 1) {
            QCoreApplication::processEvents();
        }
    }
    const qint64 bound = timer.elapsed();
    area.show();
    QCoreApplication::processEvents();
    area.grab();
    const qint64 shown = timer.elapsed();

    std::printf("%d rows: form only %lld ms; form and binding %lld ms (%.2fx); shown %lld ms (%.2fx)\n",
                rowCount, formOnly, bound, double(bound) / qMax<qint64>(formOnly, 1), shown,
                double(shown) / qMax<qint64>(formOnly, 1));
    delete contents;
    app.shutDown();
    return 0;
}
