/*
 * Table-driven checks of two page-choosing functions in ZuVideoEditingToolPages. shownPage picks
 * the page to display from whether there is a media, whether it has video or audio, and the wished
 * page. launchPage picks the page to open from the requested page, the last page used and whether
 * the media has video. The data functions build every combination and compute each expected page.
 */
#include <QtTest>

#include "tests/support/ZuTestMain.h"
#include "tools/ZuVideoEditingToolPage.h"

class TestVideoEditingToolPage : public QObject
{
    Q_OBJECT
private slots:
    void shownPage_data();
    void shownPage();
    void launchPage_data();
    void launchPage();
};

void TestVideoEditingToolPage::shownPage_data()
{
    QTest::addColumn<bool>("hasMedia");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<int>("wished");
    QTest::addColumn<int>("shown");
    for (int wished = 0; wished <= 6; ++wished) {
        // Without a media, and likewise without video or audio, page 0 is shown whatever was
        // wished.
        QTest::addRow("no media, wished %d", wished) << false << false << false << wished << 0;
        // Audio without video always gets page 3, even when another page is wished.
        QTest::addRow("audio only, wished %d", wished) << true << false << true << wished << 3;
        QTest::addRow("neither, wished %d", wished) << true << false << false << wished << 0;
        // With video, a wish of 0 becomes page 1 and wishes 1 to 6 are kept, so a wish of 4 shows
        // page 4.
        QTest::addRow("video, wished %d", wished)
            << true << true << true << wished << (wished == 0 ? 1 : wished);
    }
    // Page 7 is past the last page and falls back to 1, even though this media has no audio.
    QTest::newRow("video, wished beyond the pages") << true << true << false << 7 << 1;
}

void TestVideoEditingToolPage::shownPage()
{
    QFETCH(bool, hasMedia);
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(int, wished);
    QFETCH(int, shown);
    QCOMPARE(ZuVideoEditingToolPages::shownPage(hasMedia, video, audio, wished), shown);
}

void TestVideoEditingToolPage::launchPage_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("opened");
    for (int last : {0, 5}) {
        for (bool video : {true, false}) {
            for (int requested = 0; requested <= 6; ++requested) {
                // A nonzero request wins. Otherwise the last page is used, and if that is 0 too, 1
                // for video or 3 for audio. For example, last 0, audio, requested 0 opens 3, while
                // last 5 opens 5.
                const int expected = requested != 0 ? requested : (last != 0 ? last : (video ? 1 : 3));
                QTest::addRow("last %d, %s, page %d", last, video ? "video" : "audio", requested)
                    << requested << last << video << expected;
            }
        }
    }
}

void TestVideoEditingToolPage::launchPage()
{
    QFETCH(int, requested);
    QFETCH(int, last);
    QFETCH(bool, video);
    QFETCH(int, opened);
    QCOMPARE(ZuVideoEditingToolPages::launchPage(requested, last, video), opened);
}

KELVARO_TEST_MAIN(TestVideoEditingToolPage)
#include "tst_videoeditingtoolpage.moc"
