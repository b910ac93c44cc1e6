/*
 * Checks how the main window turns a cut result into a media group, both by feeding applyCutResult
 * hand-built clips and by driving the cut tool through its button while ZuModalAnswerer closes the
 * modal dialog. initTestCase writes three files into a temporary folder that also serves as the
 * output folder: a 10-second tone, a 1-second tone and a WAV header with no samples. Each test
 * builds its own window and adds media with addMedia. It reads the outcome back with rowsOf, which
 * renders the list as strings so that one comparison checks both order and selection.
 */
#include <memory>

#include <QDialog>
#include <QFile>
#include <QLayout>
#include <QTemporaryDir>

#include "app/ZuAppSettings.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaGroup.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "ui_ZuMainWindow.h"

namespace {

// Clip times are multiples of kSecond. The 10-second tone spans 0 to 10 * kSecond, so the first
// test's clips of 0 to 4 and 4 to 10 cover it whole.
constexpr qint64 kSecond = 1000000;

// The rows top to bottom: a group by its name in brackets, a media by its output name, a
// selected row with a star.
QStringList rowsOf(ZuMainWindow &p_window)
{
    QStringList result;
    // Walks the list's layout in order. Items without a widget, such as spacers, give a null
    // pointer that qobject_cast passes on as null, so they are skipped. A row without a media is
    // taken to be a group row, and its group is then read without a check.
    QLayout *layout = p_window.findChild<QWidget *>(QStringLiteral("medialist_contents"))->layout();
    for (int i = 0; i < layout->count(); ++i) {
        auto *row = qobject_cast<ZuMediaListItemWidget *>(layout->itemAt(i)->widget());
        if (!row) {
            continue;
        }
        QString text =
            row->media() ? row->media()->outputName() : QStringLiteral("[%1]").arg(row->mediaGroup()->name());
        if (row->mediaListItem()->isSelected()) {
            text += QStringLiteral(" *");
        }
        result << text;
    }
    return result;
}

// Builds a clip the way the cut tool hands one over. The caller keeps ownership through the
// unique_ptr, so freeing it later shows whether the window kept its own copy. p_media links the
// clip to the list member it came from, as in a re-cut, and stays null for a first cut.
std::unique_ptr<ZuMediaCutClip> clip(qint64 p_start, qint64 p_end, const QString &p_name,
                                     ZuMedia *p_media = nullptr)
{
    auto result = std::make_unique<ZuMediaCutClip>(10 * kSecond, 0);
    result->setEnd(p_end);
    result->setStart(p_start);
    result->setName(p_name);
    result->setMedia(p_media);
    return result;
}

} // namespace

class TestMainWindowCut : public QObject
{
    Q_OBJECT
private:
    // Holds the test media and is set as the output folder for the whole run.
    QTemporaryDir m_dir;

    // Loads p_file from the temporary folder and inserts it after the rows already there, as the
    // A-then-B order in the tests shows. On a failed load nothing is inserted and null is
    // returned, which callers check with QVERIFY.
    ZuMedia *addMedia(ZuMainWindow &p_window, const QString &p_file, const QString &p_outputName)
    {
        ZuMedia *media = ZuMedia::createFromFile(m_dir.filePath(p_file), nullptr, true);
        if (media) {
            media->setOutputName(p_outputName);
            p_window.insertMediaListItem(media, nullptr, false);
        }
        return media;
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { ZuApplication::instance()->shutDown(); }
    void firstCutAndReCut();
    void cancelledToolChangesNothing();
    void acceptedToolMakesAGroup();
    void unknownLengthIsRefused();
};

void TestMainWindowCut::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->settings()->setOutputFolder(m_dir.path());
    QVERIFY(ZuTestMedia::sine(m_dir.filePath(QStringLiteral("tone.wav")), 10.0));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath(QStringLiteral("other.wav")), 1.0));
    // A WAV header that announces no data: the probe finds no length.
    QFile header(m_dir.filePath(QStringLiteral("empty.wav")));
    QVERIFY(header.open(QIODevice::WriteOnly));
    QByteArray bytes("RIFF");
    // Both helpers append the least significant byte first, so le16(0x0102) adds 0x02 and then
    // 0x01.
    auto le32 = [&bytes](quint32 p_value) {
        for (int i = 0; i < 4; ++i) {
            bytes.append(char((p_value >> (8 * i)) & 0xff));
        }
    };
    auto le16 = [&bytes](quint16 p_value) { bytes.append(char(p_value & 0xff)).append(char(p_value >> 8)); };
    le32(36);
    bytes.append("WAVEfmt ");
    le32(16);
    le16(1);
    le16(1);
    le32(44100);
    le32(88200);
    le16(2);
    le16(16);
    bytes.append("data");
    le32(0);
    // Nothing follows the last size field, so the file ends right after this header.
    header.write(bytes);
}

void TestMainWindowCut::firstCutAndReCut()
{
    ZuMainWindow window;
    ZuMedia *media = addMedia(window, QStringLiteral("tone.wav"), QStringLiteral("A"));
    addMedia(window, QStringLiteral("other.wav"), QStringLiteral("B"));
    QVERIFY(media);
    auto first = clip(0, 4 * kSecond, QStringLiteral("Clip 1"));
    auto second = clip(4 * kSecond, 10 * kSecond, QStringLiteral("Clip 2"));
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(Qt::red);
    second->setSnapshotImage(new QImage(picture));
    // A null third argument makes a new group. It is inserted right after the source row A and
    // selected. Each member's output name is the source's output name joined to the clip name with
    // an underscore.
    ZuMediaGroup *group = window.applyCutResult(media, {first.get(), second.get()}, nullptr);
    QVERIFY(group);
    QCOMPARE(rowsOf(window), (QStringList{"A", "[Cut-tone] *", "A_Clip 1", "A_Clip 2", "B"}));
    QCOMPARE(group->childList().count(), 2);
    // Member 1 comes from the second clip. It keeps that clip's start, its clip points back at the
    // member itself, and the snapshot set on the tool's clip shows up as the member's preview
    // image.
    auto *member = dynamic_cast<ZuMedia *>(group->childList().itemAt(1));
    QCOMPARE(member->mediaType(), int(MediaTypeCutClip));
    QVERIFY(member->cutClip());
    QCOMPARE(member->cutClip()->start(), 4 * kSecond);
    QCOMPARE(member->cutClip()->media(), member);
    QVERIFY(member->previewImage());
    QCOMPARE(*member->previewImage(), picture);
    // The window's copies are its own.
    first.reset();
    second.reset();
    // Both originals were freed just above, so reading the end here shows that the member's clip
    // is a separate object.
    QCOMPARE(member->cutClip()->end(), 10 * kSecond);

    // Re-cutting from a clip row: the tool's clips link to the members they came from.
    auto *firstMember = dynamic_cast<ZuMedia *>(group->childList().itemAt(0));
    auto again = clip(0, 2 * kSecond, QStringLiteral("Clip 1"), firstMember);
    auto fresh = clip(2 * kSecond, 4 * kSecond, QStringLiteral("Clip 2"));
    // Passing the group as the third argument replaces it. The list still holds three top-level
    // items, with the new group at index 1. The new members take their names from firstMember's
    // output name, giving "A_Clip 1_Clip 1".
    ZuMediaGroup *replacement = window.applyCutResult(firstMember, {again.get(), fresh.get()}, group);
    QVERIFY(replacement);
    QCOMPARE(rowsOf(window), (QStringList{"A", "[Cut-tone] *", "A_Clip 1_Clip 1", "A_Clip 1_Clip 2", "B"}));
    QCOMPARE(window.mediaList().count(), 3);
    QCOMPARE(window.mediaList().itemAt(1), replacement);
}

void TestMainWindowCut::cancelledToolChangesNothing()
{
    ZuMainWindow window;
    ZuMedia *media = addMedia(window, QStringLiteral("tone.wav"), QStringLiteral("A"));
    // Selecting the single row is what enables the cut button checked next.
    window.selectMediaListItemWidget(qobject_cast<ZuMediaListItemWidget *>(media->widget()), false, false,
                                     false);
    QVERIFY(window.findChild<QWidget *>(QStringLiteral("tool_cut"))->isEnabled());
    ZuModalAnswerer answerer;
    // Rejecting the tool dialog must leave the list as it was, with row A still selected.
    answerer.answerWith([](QWidget *p_widget) { static_cast<QDialog *>(p_widget)->done(QDialog::Rejected); });
    window.on_tool_cut_clicked();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().className, QStringLiteral("ZuVideoCutToolDialog"));
    QCOMPARE(rowsOf(window), QStringList{"A *"});
}

void TestMainWindowCut::acceptedToolMakesAGroup()
{
    ZuMainWindow window;
    ZuMedia *media = addMedia(window, QStringLiteral("tone.wav"), QStringLiteral("A"));
    window.selectMediaListItemWidget(qobject_cast<ZuMediaListItemWidget *>(media->widget()), false, false,
                                     false);
    ZuModalAnswerer answerer;
    answerer.answerWith([](QWidget *p_widget) { static_cast<QDialog *>(p_widget)->done(QDialog::Accepted); });
    window.on_tool_cut_clicked();
    // Accepting the untouched tool gives a group with a single member.
    QCOMPARE(rowsOf(window), (QStringList{"A", "[Cut-tone] *", "A_Clip 1"}));

    // The tool on the group row edits the whole group and puts the new one in its place.
    answerer.answerWith([](QWidget *p_widget) { static_cast<QDialog *>(p_widget)->done(QDialog::Accepted); });
    window.on_tool_cut_clicked();
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(rowsOf(window), (QStringList{"A", "[Cut-tone] *", "A_Clip 1_Clip 1"}));
}

void TestMainWindowCut::unknownLengthIsRefused()
{
    ZuMainWindow window;
    ZuMedia *media = addMedia(window, QStringLiteral("empty.wav"), QStringLiteral("E"));
    QVERIFY(media);
    // The probe found no usable length for the header-only file; the test only needs one of the
    // two lengths to be unknown.
    QVERIFY(media->duration() <= 0 || media->rangeDuration() <= 0);
    window.selectMediaListItemWidget(qobject_cast<ZuMediaListItemWidget *>(media->widget()), false, false,
                                     false);
    ZuModalAnswerer answerer;
    // The only modal expected is the warning box, answered with Ok; the cut tool itself must not
    // open.
    answerer.answerMessageBox(QMessageBox::Ok);
    window.on_tool_cut_clicked();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().text,
             QStringLiteral("The length of this media is unknown, so it cannot be cut."));
    QCOMPARE(rowsOf(window), QStringList{"E *"});
}

KELVARO_TEST_MAIN(TestMainWindowCut)
#include "tst_mainwindowcut.moc"
