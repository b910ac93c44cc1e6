/*
 * Tests the preset icon factory, which draws up to four letters from a glyph atlas onto a 32×32
 * picture chosen by stream kinds. initTestCase puts a test format catalog and the built-in preset
 * database on the application and only then builds m_factory, which every test uses. The checks
 * cover the resources, the character-to-cell mapping, letter layout, the picture choice, the
 * fallback, and how icon() turns conversion settings into those inputs. Each expected image is
 * rebuilt on its own by painting atlas cells onto a base picture. It is then compared pixel by
 * pixel in premultiplied ARGB32.
 */
#include <QPainter>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "presets/ZuConversionSettingPresetDatabase.h"
#include "presets/ZuPresetIconFactory.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestMain.h"

// The preset icons: letters from the glyph atlas placed on the picture of the stream
// kinds, checked pixel by pixel against the atlas cells and the base pictures.
class TestPresetIconFactory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void resourcesLoad();
    void glyphIndex_data();
    void glyphIndex();
    void glyphCells_data();
    void glyphCells();

    void letters_data();
    void letters();
    void fallbackExtensions_data();
    void fallbackExtensions();
    void pictureChoice_data();
    void pictureChoice();

    void iconForSettings_data();
    void iconForSettings();
    void iconsAreNewObjects();

private:
    // Renders the icon at 32×32 and converts it to one fixed format, so comparisons do not depend
    // on the pixmap's native format. A null icon gives a null QImage, which the isNull checks then
    // reject.
    static QImage image(const std::unique_ptr<QIcon> &p_icon);
    // The base picture with the glyphs of p_letters drawn at the given left edges, y 12.
    QImage expected(const QString &p_picture, const QString &p_letters, const QList<int> &p_lefts) const;

    // Created in initTestCase after the catalog and database are installed, and released in
    // cleanupTestCase before they are cleared.
    std::unique_ptr<ZuPresetIconFactory> m_factory;
};

using Settings = ZuConversionSettings;

void TestPresetIconFactory::initTestCase()
{
    // The catalog and preset database must be on the application before any test asks the database
    // for the "MP3 (*.mp3)" preset.
    ZuApplication *app = ZuApplication::instance();
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    app->setPresetDatabase(
        new ZuConversionSettingPresetDatabase(ZuConversionSettingPresetDatabase::BuiltInFilePath, QString()));
    m_factory = std::make_unique<ZuPresetIconFactory>();
}

void TestPresetIconFactory::cleanupTestCase()
{
    // Teardown runs in reverse of setup: the factory goes first, then the database, then the
    // catalog.
    m_factory.reset();
    ZuApplication::instance()->setPresetDatabase(nullptr);
    ZuApplication::instance()->setFFCatalog(nullptr);
}

QImage TestPresetIconFactory::image(const std::unique_ptr<QIcon> &p_icon)
{
    if (!p_icon) {
        return QImage();
    }
    return p_icon->pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage TestPresetIconFactory::expected(const QString &p_picture, const QString &p_letters,
                                       const QList<int> &p_lefts) const
{
    // Converted to the same format image() produces, so that operator== compares like with like.
    QImage result = m_factory->basePicture(p_picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    for (int i = 0; i < p_letters.size(); ++i) {
        // The cell index follows this fixed order of 39 characters. Only upper-case letters match,
        // so callers pass upper-case letters. Characters outside the list give -1 and are skipped.
        const int cell = QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.").indexOf(p_letters.at(i));
        if (cell >= 0) {
            // The atlas has 13 cells per row, with a 6-pixel column pitch and a 12-pixel row
            // pitch, and each glyph is 6×8. For example, 'N' is index 13, which is column 0, row
            // 1, so the source is (0, 12).
            painter.drawImage(QRect(p_lefts.at(i), 12, 6, 8), m_factory->glyphAtlas(),
                              QRect(6 * (cell % 13), 12 * (cell / 13), 6, 8));
        }
    }
    return result;
}

void TestPresetIconFactory::resourcesLoad()
{
    // The glyph cells reach at most x 84 and y 32 (space at 78..84, the last row at 24..32), so
    // they fit in 100×36.
    QCOMPARE(m_factory->glyphAtlas().size(), QSize(100, 36));
    QVERIFY(m_factory->glyphAtlas().hasAlphaChannel());
    for (const char *name : {"video", "video_a", "video_s", "video_a_s", "audio", "subtitle", "video_m",
                             "video_a_m", "video_s_m", "video_a_s_m", "audio_m", "subtitle_m", "unknown"}) {
        QCOMPARE(m_factory->basePicture(name).size(), QSize(32, 32));
    }
    // The glyphs are white on a transparent ground; the space cell is empty.
    const QImage atlas = m_factory->glyphAtlas().convertToFormat(QImage::Format_ARGB32);
    int lit = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 6; ++x) {
            const QRgb pixel = atlas.pixel(x, y); // 'A'
            if (qAlpha(pixel) == 255) {
                ++lit;
                QCOMPARE(QColor(pixel), QColor(Qt::white));
            }
            // The space cell is index 39, placed at (78, 0) as glyphCells expects, and every one
            // of its pixels must be fully transparent.
            QCOMPARE(qAlpha(atlas.pixel(78 + x, y)), 0);
        }
    }
    // More than eight opaque pixels makes sure the 'A' cell actually holds a glyph rather than
    // being nearly empty.
    QVERIFY(lit > 8);
}

void TestPresetIconFactory::glyphIndex_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<int>("index");
    // Lower case maps to the same index as upper case. Letters take 0–25 at 13 per atlas row,
    // digits follow at 26–35, then '-', '_' and '.' at 36–38, and space at 39.
    QTest::newRow("A") << QChar('A') << 0;
    QTest::newRow("a") << QChar('a') << 0;
    QTest::newRow("m") << QChar('m') << 12;
    QTest::newRow("N") << QChar('N') << 13;
    QTest::newRow("z") << QChar('z') << 25;
    QTest::newRow("0") << QChar('0') << 26;
    QTest::newRow("9") << QChar('9') << 35;
    QTest::newRow("-") << QChar('-') << 36;
    QTest::newRow("_") << QChar('_') << 37;
    QTest::newRow(".") << QChar('.') << 38;
    QTest::newRow("space") << QChar(' ') << 39;
    // Characters without a glyph, including non-ASCII letters such as ä, give -1.
    QTest::newRow("+") << QChar('+') << -1;
    QTest::newRow("*") << QChar('*') << -1;
    QTest::newRow("umlaut") << QChar(0x00E4) << -1;
    // U+0131 gets 'I''s index 8, so the match is made after upper-casing the character.
    QTest::newRow("dotless i upper-cases to I") << QChar(0x0131) << 8;
}

void TestPresetIconFactory::glyphIndex()
{
    QFETCH(QChar, character);
    QFETCH(int, index);
    QCOMPARE(ZuPresetIconFactory::glyphIndex(character), index);
}

void TestPresetIconFactory::glyphCells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("cell");
    // Cell = (6·(index % 13), 12·(index / 13)). For example, 25 gives column 12, row 1, which is
    // (72, 12).
    QTest::newRow("A") << 0 << QRect(0, 0, 6, 8);
    QTest::newRow("M") << 12 << QRect(72, 0, 6, 8);
    QTest::newRow("N") << 13 << QRect(0, 12, 6, 8);
    QTest::newRow("Z") << 25 << QRect(72, 12, 6, 8);
    QTest::newRow("0") << 26 << QRect(0, 24, 6, 8);
    QTest::newRow(".") << 38 << QRect(72, 24, 6, 8);
    // Space is the exception: by the formula it would fall at (0, 36), outside the atlas, but it
    // sits in the free slot at the end of row 0.
    QTest::newRow("space") << 39 << QRect(78, 0, 6, 8);
}

void TestPresetIconFactory::glyphCells()
{
    QFETCH(int, index);
    QFETCH(QRect, cell);
    QCOMPARE(m_factory->glyphCell(index), cell);
}

void TestPresetIconFactory::letters_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QList<int>>("lefts");
    // Four slots start at x 2, 9, 16 and 23, a 7-pixel pitch. Three letters are centred at 6, 13
    // and 20, two at 9 and 16, and one at 13.
    QTest::newRow("flac") << "flac" << false << "audio"
                          << "FLAC" << QList<int>{2, 9, 16, 23};
    QTest::newRow("mp3") << "mp3" << false << "audio"
                         << "MP3" << QList<int>{6, 13, 20};
    // A leading "." or "*." is stripped and case is ignored, so these all show "MP3".
    QTest::newRow(".mp3") << ".mp3" << false << "audio"
                          << "MP3" << QList<int>{6, 13, 20};
    QTest::newRow("*.mp3") << "*.mp3" << false << "audio"
                           << "MP3" << QList<int>{6, 13, 20};
    QTest::newRow("MP3") << "MP3" << false << "audio"
                         << "MP3" << QList<int>{6, 13, 20};
    QTest::newRow("modified mp3") << "mp3" << true << "audio_m"
                                  << "MP3" << QList<int>{6, 13, 20};
    // Only the first four characters are used, so the trailing '2' is dropped.
    QTest::newRow("aiff2 shows four") << "aiff2" << false << "audio"
                                      << "AIFF" << QList<int>{2, 9, 16, 23};
    // Layout counts all four characters. '+' keeps its slot at 23 but draws nothing there.
    QTest::newRow("wav+ leaves the fourth slot empty") << "wav+" << false << "audio"
                                                       << "WAV" << QList<int>{2, 9, 16};
    // Three characters centre at 6, 13 and 20. The glyphless '+' empties the first slot, so A
    // lands at 13 and B at 20.
    QTest::newRow("+ab keeps the first slot empty") << "+ab" << false << "audio"
                                                    << "AB" << QList<int>{13, 20};
    QTest::newRow("one letter") << "a" << false << "audio"
                                << "A" << QList<int>{13};
    QTest::newRow("two letters") << "au" << false << "audio"
                                 << "AU" << QList<int>{9, 16};
    QTest::newRow("digits and marks") << "7-_." << false << "audio"
                                      << "7-_." << QList<int>{2, 9, 16, 23};
    // Nothing is drawn, so the result must equal the plain audio picture.
    QTest::newRow("only a sign without glyph") << "+" << false << "audio"
                                               << "" << QList<int>{};
}

void TestPresetIconFactory::letters()
{
    QFETCH(QString, extension);
    QFETCH(bool, modified);
    QFETCH(QString, picture);
    QFETCH(QString, letters);
    QFETCH(QList<int>, lefts);
    // composeIcon's arguments are the extension, then the video, audio and subtitle flags, then
    // modified. Audio alone selects the "audio" picture.
    const QImage composed = image(m_factory->composeIcon(extension, false, true, false, modified));
    const QImage wanted = expected(picture, letters, lefts);
    QVERIFY(!composed.isNull());
    QVERIFY2(composed == wanted, "the letters differ from the atlas cells at the expected places");
    // Each letter really shows on the band.
    for (int left : lefts) {
        QVERIFY(composed.copy(left, 12, 6, 8) != m_factory->basePicture(picture)
                                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                                     .copy(left, 12, 6, 8));
    }
}

void TestPresetIconFactory::fallbackExtensions_data()
{
    QTest::addColumn<QString>("extension");
    // Each of these is empty once any "*." or "." prefix is stripped. The result must then be the
    // plain unknown picture, whatever the kind flags.
    QTest::newRow("empty") << "";
    QTest::newRow("a dot") << ".";
    QTest::newRow("a star and a dot") << "*.";
}

void TestPresetIconFactory::fallbackExtensions()
{
    QFETCH(QString, extension);
    const QImage unknown =
        m_factory->basePicture("unknown").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image(m_factory->composeIcon(extension, true, true, true, false)), unknown);
    QCOMPARE(image(m_factory->unknownIcon()), unknown);
}

void TestPresetIconFactory::pictureChoice_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("subtitles");
    QTest::addColumn<QString>("picture");
    // Video wins and combines with audio and subtitles. Without video, audio hides subtitles. With
    // none of the three, the result is the unknown picture.
    QTest::newRow("video") << true << false << false << "video";
    QTest::newRow("video and audio") << true << true << false << "video_a";
    QTest::newRow("video and subtitles") << true << false << true << "video_s";
    QTest::newRow("all three") << true << true << true << "video_a_s";
    QTest::newRow("audio") << false << true << false << "audio";
    QTest::newRow("audio and subtitles show audio") << false << true << true << "audio";
    QTest::newRow("subtitles") << false << false << true << "subtitle";
    QTest::newRow("none") << false << false << false << "unknown";
}

void TestPresetIconFactory::pictureChoice()
{
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(bool, subtitles);
    QFETCH(QString, picture);
    // A space draws nothing, so the result is the plain picture.
    for (bool modified : {false, true}) {
        // Modified adds the "_m" variant, but "unknown" has none (resourcesLoad lists no
        // "unknown_m"), so it stays the same.
        const QString name = modified && picture != "unknown" ? picture + "_m" : picture;
        QCOMPARE(image(m_factory->composeIcon(" ", video, audio, subtitles, modified)),
                 m_factory->basePicture(name).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

void TestPresetIconFactory::iconForSettings_data()
{
    QTest::addColumn<QString>("presetName");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<int>("bitrate");
    // What the icon must equal: the fallback, or a composition of these.
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<QString>("letters");
    // The flags are video, audio, subtitles and modified, in composeIcon's argument order.
    QTest::addColumn<QList<bool>>("flags");

    const QString mp3 = "MP3 (*.mp3)";
    const QList<int> mp3Modes{2, 0, 0};
    // Settings identical to the named preset's, which is the case at bitrate 128 here, are not
    // marked modified.
    QTest::newRow("a preset's own settings")
        << mp3 << "mp3"
        << "" << mp3Modes << 128 << false << "mp3" << QList<bool>{false, true, false, false};
    // One changed field (the bitrate, 320) is enough to set the modified flag.
    QTest::newRow("changed settings are modified")
        << mp3 << "mp3"
        << "" << mp3Modes << 320 << false << "mp3" << QList<bool>{false, true, false, true};
    QTest::newRow("no preset name is modified")
        << ""
        << "mp3"
        << "" << mp3Modes << 128 << false << "mp3" << QList<bool>{false, true, false, true};
    QTest::newRow("an unknown preset is modified")
        << "MP3"
        << "mp3"
        << "" << mp3Modes << 128 << false << "mp3" << QList<bool>{false, true, false, true};
    QTest::newRow("a given extension wins")
        << ""
        << "mp3"
        << "mpga" << mp3Modes << 128 << false << "mpga" << QList<bool>{false, true, false, true};
    // "amr" is not in the test catalog, so the unknown icon is used even though a extension is
    // given.
    QTest::newRow("unknown format") << ""
                                    << "amr"
                                    << "amr" << QList<int>{0, 0, 0} << 128 << true << "" << QList<bool>{};
    // Mode 0 and mode 1 (the row's name calls it copy) count as included, and 2 does not. Video 1,
    // audio 2 and subtitles 0 give video with subtitles. With no extension set, the letters come
    // from the format, here "mkv".
    QTest::newRow("copy counts, disabled does not")
        << ""
        << "matroska"
        << "" << QList<int>{1, 2, 0} << 128 << false << "mkv" << QList<bool>{true, false, true, true};
    QTest::newRow("audio and subtitles without video")
        << ""
        << "matroska"
        << "mka" << QList<int>{2, 0, 1} << 128 << false << "mka" << QList<bool>{false, true, true, true};
    QTest::newRow("subtitles alone") << ""
                                     << "matroska"
                                     << "" << QList<int>{2, 2, 1} << 128 << false << "mkv"
                                     << QList<bool>{false, false, true, true};
    // Only 0 and 1 count: video 3 and subtitles -1 are left out, and only audio (0) remains.
    QTest::newRow("a mode outside the three")
        << ""
        << "matroska"
        << "" << QList<int>{3, 0, -1} << 128 << false << "mkv" << QList<bool>{false, true, false, true};
    QTest::newRow("nothing included") << ""
                                      << "matroska"
                                      << "" << QList<int>{2, 2, 2} << 128 << true << "" << QList<bool>{};
    // Every mode is 0, yet only audio is set, so kinds not available for this catalog format are
    // dropped. The letters "mka" also come from the format.
    QTest::newRow("a kind the format lacks")
        << ""
        << "matroska2"
        << "" << QList<int>{0, 0, 0} << 128 << false << "mka" << QList<bool>{false, true, false, true};
}

void TestPresetIconFactory::iconForSettings()
{
    QFETCH(QString, presetName);
    QFETCH(QString, format);
    QFETCH(QString, extension);
    QFETCH(QList<int>, modes);
    QFETCH(int, bitrate);
    QFETCH(bool, fallback);
    QFETCH(QString, letters);
    QFETCH(QList<bool>, flags);

    // Starts from a copy of the built-in MP3 preset's settings, so edits here leave the database
    // entry unchanged. Each row then overrides the fields it tests.
    Settings settings = ZuApplication::instance()->presetDatabase()->preset("MP3 (*.mp3)")->settings();
    settings.DstFormatName = format;
    settings.DstFilenameExtension = extension;
    settings.DstVideoMode = modes.at(0);
    settings.DstAudioMode = modes.at(1);
    settings.DstSubtitleMode = modes.at(2);
    settings.DstAudioBitrate = bitrate;
    // The expected value is built through composeIcon and unknownIcon, so this checks only how
    // icon() maps settings onto their inputs.
    const QImage icon = image(m_factory->icon(presetName, &settings));
    const QImage wanted =
        fallback ? image(m_factory->unknownIcon())
                 : image(m_factory->composeIcon(letters, flags.at(0), flags.at(1), flags.at(2), flags.at(3)));
    QVERIFY(!icon.isNull());
    QVERIFY2(icon == wanted, "the icon differs from the expected picture and letters");
}

void TestPresetIconFactory::iconsAreNewObjects()
{
    // Without settings, even a known preset name gives the unknown icon.
    QCOMPARE(image(m_factory->icon("MP3 (*.mp3)", nullptr)), image(m_factory->unknownIcon()));
    const Settings &settings = ZuApplication::instance()->presetDatabase()->preset("MP3 (*.mp3)")->settings();
    const std::unique_ptr<QIcon> first = m_factory->icon("MP3 (*.mp3)", &settings);
    const std::unique_ptr<QIcon> second = m_factory->icon("MP3 (*.mp3)", &settings);
    // Each call returns a distinct QIcon owned by the caller, yet both render the same image.
    QVERIFY(first && second && first.get() != second.get());
    QCOMPARE(image(first), image(second));
    // The preset's own icon carries letters, so it must differ from the bare audio picture.
    QVERIFY(image(first) !=
            m_factory->basePicture("audio").convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

KELVARO_TEST_MAIN(TestPresetIconFactory)
#include "tst_preseticonfactory.moc"
