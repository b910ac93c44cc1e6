/*
 * Tests the FFmpeg catalogue: the value lists read from CSV resources, the fixed channel-layout
 * table, the codec scan, the muxer scan of the FFmpeg libraries this process links, and the
 * application's ownership of a catalogue. initTestCase registers the device outputs and builds one
 * catalogue that most slots share read-only. The static CSV readers are run on throw-away files
 * that writeCsv puts in a temporary directory. The last two slots drive the application's start-up
 * and shut-down and rely on QtTest running slots in declaration order: the first expects no
 * catalogue to be set yet, and the second leaves one set for the application's destructor to free.
 */
#include <QSet>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "ZuFFHelper/ZuFFmpeg.h"
#include "tests/support/ZuTestMain.h"

using namespace ZuFFHelper;

// The catalogue as the start-up builds it: the value lists from the resources and the
// scan of the FFmpeg libraries this process links. The scan's content depends on the
// FFmpeg build, so these tests check its rules, not a full list.
class TestFFCatalog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void valueListsHoldTheirRows();
    void screenResolutionsHoldTheirRows();
    void valueListFilesEndEveryLineWithCrLf();
    void integerListSkipsHeaderAndBadLines();
    void frameRatesParseDecimals();
    void aspectRatiosNeedTwoPositiveParts();
    void screenResolutionsKeepEmptyHints();
    void missingFileGivesEmptyList();

    void channelLayouts_data();
    void channelLayouts();
    void channelLayoutLookupIsExact();

    void codecsAreValidAndSorted();
    void codecWithoutEncoderIsLeftOut();
    void audioCodecsKeepOnlyStandardLayouts();
    void dtsOffersNoLayouts();
    void h263OffersItsSizesOnly();

    void formatsAreAudioOnlyAndNoDevices();
    void formatEntriesFollowTheirMuxers();
    void formatKeysAreUniqueAndNumbered();
    void secondMatroskaIsTheAudioOne();
    void excludedAndCodeclessMuxersAreLeftOut();
    void defaultAudioCodecIsAlwaysListed();
    void formatLookupIsCaseSensitive();

    void givenFormatsReplaceTheScan();

    void startUpBuildsTheCatalogueUnlessGiven();
    void destructorFreesACatalogueLeftBehind();

private:
    QString writeCsv(const QByteArray &p_content);

    // Shared catalogue built once in initTestCase. Slots compare addresses into its lists, so it
    // must not be rebuilt between slots.
    std::unique_ptr<ZuFFCatalog> m_catalog;
    // Holds the CSV files that writeCsv writes. By default QTemporaryDir removes the directory and
    // its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    // Only ever incremented, so each writeCsv call gets a new file name (list1.csv, list2.csv, …)
    // and no test reads another test's data.
    int m_fileCount = 0;
};

void TestFFCatalog::initTestCase()
{
    // As at start-up: the device outputs are registered, so the scan meets and skips them.
    avdevice_register_all();
    // Built after the registration so its scan sees the device muxers.
    // formatsAreAudioOnlyAndNoDevices depends on them being present.
    m_catalog = std::make_unique<ZuFFCatalog>();
    QVERIFY(m_dir.isValid());
}

QString TestFFCatalog::writeCsv(const QByteArray &p_content)
{
    const QString path = m_dir.filePath(QStringLiteral("list%1.csv").arg(++m_fileCount));
    QFile file(path);
    // A failed open or a short write only logs a warning. The path is still returned, so the read
    // that follows sees a missing or truncated file and the comparison fails instead of the
    // helper.
    if (!file.open(QIODevice::WriteOnly) || file.write(p_content) != p_content.size()) {
        qWarning() << "cannot write" << path;
    }
    return path;
}

void TestFFCatalog::valueListsHoldTheirRows()
{
    // These compare the exact rows of the bundled resource files. Editing a resource file means
    // updating these vectors in the same order.
    QCOMPARE(m_catalog->sampleRates(), (QVector<qint32>{8000, 11025, 16000, 22050, 44100, 48000, 88200, 96000,
                                                        176400, 192000, 352800, 384000}));
    // The file's empty last line is no entry.
    QCOMPARE(m_catalog->audioBitrates(), (QVector<qint32>{32, 64, 96, 128, 160, 192, 256, 320, 700, 800}));
    QCOMPARE(m_catalog->videoBitrates(), (QVector<qint32>{400, 600, 800, 1000, 1500, 2000, 2500, 3000, 4000,
                                                          5000, 6000, 7000, 8000, 10000, 12000, 15000}));
    QCOMPARE(m_catalog->frameRates(), (QVector<double>{5, 10, 15, 20, 24, 25, 30, 60, 120}));
    QStringList ratios;
    for (const ZuFFAspectRatio &ratio : m_catalog->aspectRatios()) {
        // Each ratio is formatted as "num:den" so that the whole list can be checked with one
        // QStringList comparison.
        ratios << QStringLiteral("%1:%2").arg(ratio.num).arg(ratio.den);
    }
    QCOMPARE(ratios, (QStringList{"4:3", "16:9", "16:10", "21:9", "14:10", "19:10"}));
}

void TestFFCatalog::screenResolutionsHoldTheirRows()
{
    const QVector<ZuFFScreenResolution> &rows = m_catalog->screenResolutions();
    // Only selected rows are checked by index below. The total count pins the file's length, so an
    // inserted row shifts the indexes and fails here first.
    QCOMPARE(rows.size(), 26);
    QStringList texts;
    for (const ZuFFScreenResolution &row : rows) {
        texts << row.toString(true);
    }
    QCOMPARE(texts.at(0), QString("320x200 (4:3) [CGA]"));
    QCOMPARE(texts.at(1), QString("640x480 (4:3)"));
    QCOMPARE(texts.at(12), QString("1280x800 (16:10)"));
    QCOMPARE(texts.at(19), QString("1280x720 (16:9) [HD 720p]"));
    QCOMPARE(texts.at(22), QString("1920x1080 (16:9) [Full HD 1080p]"));
    QCOMPARE(texts.at(25), QString("7680x4320 (16:9) [8K 4320p]"));
    // Only rows with a non-empty hint print a bracket through toString(true), so this counts the
    // rows that have a hint: exactly six of the 26.
    QCOMPARE(texts.filter("[").size(), 6);
}

void TestFFCatalog::valueListFilesEndEveryLineWithCrLf()
{
    const QStringList names{"sample_rates", "audio_bitrates", "video_bitrates",
                            "frame_rates",  "aspect_ratios",  "screen_resolutions"};
    for (const QString &name : names) {
        QFile file(":/ZuFFHelper/" + name + ".csv");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.endsWith("\r\n"), qPrintable(name));
        // Three counts together prove the line endings. When "\r\n" and '\n' occur equally often,
        // every LF has a CR before it. When '\r' and '\n' occur equally often, no CR stands alone.
        // For example, "a\r\nb\n" gives 1, 2, 1 and fails.
        QVERIFY2(bytes.count("\r\n") == bytes.count('\n') && bytes.count('\r') == bytes.count('\n'),
                 qPrintable(name + ": a line does not end with CR LF"));
    }
    QFile audio(":/ZuFFHelper/audio_bitrates.csv");
    QVERIFY(audio.open(QIODevice::ReadOnly));
    // Checks that the first line is the text header and that the first value follows it directly.
    QVERIFY(audio.readAll().startsWith("BITRATE kbps\r\n32\r\n"));
    QFile screen(":/ZuFFHelper/screen_resolutions.csv");
    QVERIFY(screen.open(QIODevice::ReadOnly));
    // An empty HINT field still keeps its leading comma, so the column count stays five.
    QVERIFY(screen.readAll().startsWith("HINT,W,H,DAR N,DAR D\r\nCGA,320,200,4,3\r\n,640,480,4,3\r\n"));
}

void TestFFCatalog::integerListSkipsHeaderAndBadLines()
{
    // This traces which lines survive. "100" is dropped as the header line even though it is
    // numeric. " 44100 " is trimmed and kept. "12abc" is rejected whole, not read as 12. "0" and
    // "-8000" are not positive. The empty lines are skipped. That leaves 44100 and 48000.
    const QString path = writeCsv("100\r\n 44100 \r\n12abc\r\n0\r\n-8000\r\n\r\n48000\r\n\r\n");
    QCOMPARE(ZuFFCatalog::readPositiveIntegers(path), (QVector<qint32>{44100, 48000}));
}

void TestFFCatalog::frameRatesParseDecimals()
{
    // Uses LF-only endings to show the reader does not need CR LF. The text header is dropped,
    // "abc", "0" and "-25" are rejected, and " 23.976 " is trimmed, so only the two decimal rates
    // remain, in file order.
    const QString path = writeCsv("FRAMERATE fps\n29.97\nabc\n0\n 23.976 \n-25\n");
    QCOMPARE(ZuFFCatalog::readFrameRates(path), (QVector<double>{29.97, 23.976}));
}

void TestFFCatalog::aspectRatiosNeedTwoPositiveParts()
{
    // The rows after the header are handled like this: "4,0" and "0,3" each have a non-positive
    // part and are dropped. "16,9,1" is kept as 16:9, so a third field is ignored rather than
    // rejected. " 21 , 9 " is trimmed per part. "5" and "x,y" do not yield two numbers.
    const QString path = writeCsv("DAR N, DAR D\r\n4,0\r\n0,3\r\n16,9,1\r\n 21 , 9 \r\n5\r\nx,y\r\n");
    const QVector<ZuFFAspectRatio> ratios = ZuFFCatalog::readAspectRatios(path);
    QCOMPARE(ratios.size(), 2);
    QCOMPARE(ratios.at(0).num, 16);
    QCOMPARE(ratios.at(0).den, 9);
    QCOMPARE(ratios.at(1).num, 21);
    QCOMPARE(ratios.at(1).den, 9);
}

void TestFFCatalog::screenResolutionsKeepEmptyHints()
{
    // After the header: an empty hint is kept. "Zero" is dropped because its width is 0. "Short"
    // has only four fields and is dropped. "Extra" has a sixth field and is still kept. The last
    // row carries a non-ASCII UTF-8 hint. That gives three rows.
    const QString path = writeCsv("HINT,W,H,DAR N,DAR D\r\n,640,480,4,3\r\nZero,0,480,4,3\r\nShort,1,2,3\r\n"
                                  "Extra,720,576,5,4,x\r\nGr\xc3\xb6\xc3\x9f"
                                  "e,100,100,1,1\r\n");
    const QVector<ZuFFScreenResolution> rows = ZuFFCatalog::readScreenResolutions(path);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).hint, QString());
    QCOMPARE(rows.at(0).toString(true), QString("640x480 (4:3)"));
    QCOMPARE(rows.at(1).toString(true), QString("720x576 (5:4) [Extra]"));
    // The hint is compared against the same bytes decoded as UTF-8, so the reader must decode the
    // file as UTF-8, not Latin-1.
    QCOMPARE(rows.at(2).hint, QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                                                "e"));
}

void TestFFCatalog::missingFileGivesEmptyList()
{
    const QString path = m_dir.filePath("missing.csv");
    // A file that cannot be opened yields an empty list from every reader, not an error.
    QVERIFY(ZuFFCatalog::readPositiveIntegers(path).isEmpty());
    QVERIFY(ZuFFCatalog::readFrameRates(path).isEmpty());
    QVERIFY(ZuFFCatalog::readAspectRatios(path).isEmpty());
    QVERIFY(ZuFFCatalog::readScreenResolutions(path).isEmpty());
}

void TestFFCatalog::channelLayouts_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<quint64>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channels");

    const struct
    {
        quint64 mask;
        const char *name;
        int channels;
    } rows[] = {{0x4, "mono", 1},          {0x3, "stereo", 2},       {0xB, "2.1", 3},
                {0x103, "3.0(back)", 3},   {0x7, "3.0", 3},          {0xF, "3.1", 4},
                {0x107, "4.0", 4},         {0x10F, "4.1", 5},        {0x603, "quad(side)", 4},
                {0x33, "quad", 4},         {0x607, "5.0(side)", 5},  {0x60F, "5.1(side)", 6},
                {0x37, "5.0", 5},          {0x3F, "5.1", 6},         {0x707, "6.0", 6},
                {0x6C3, "6.0(front)", 6},  {0x137, "hexagonal", 6},  {0x70F, "6.1", 7},
                {0x13F, "6.1(back)", 7},   {0x6CB, "6.1(front)", 7}, {0x637, "7.0", 7},
                {0x6C7, "7.0(front)", 7},  {0x63F, "7.1", 8},        {0x6CF, "7.1(wide-side)", 8},
                {0xFF, "7.1(wide)", 8},    {0x737, "octagonal", 8},  {0x18003F737ULL, "hexadecagonal", 16},
                {0x60000000, "downmix", 2}};
    // The position column is the row's index in the catalogue's layout list. The table must stay
    // in the catalogue's order, and every row checks the list size of 28.
    int position = 0;
    for (const auto &row : rows) {
        QTest::newRow(row.name) << position++ << row.mask << QString(row.name) << row.channels;
    }
}

void TestFFCatalog::channelLayouts()
{
    QFETCH(int, position);
    QFETCH(quint64, mask);
    QFETCH(QString, name);
    QFETCH(int, channels);

    const QVector<ZuFFChannelLayoutInfo> &layouts = m_catalog->channelLayouts();
    QCOMPARE(layouts.size(), 28);
    const ZuFFChannelLayoutInfo &layout = layouts.at(position);
    QCOMPARE(layout.mask, mask);
    QCOMPARE(layout.name, name);
    QCOMPARE(layout.channelCount(), channels);
    QVERIFY(layout.isValid());
    // The lookup must return the entry inside the list itself (same address), not a copy.
    QCOMPARE(m_catalog->channelLayout(mask), &layout);

    // One channel per set bit, lowest bit first, each knowing its place.
    quint64 bits = 0;
    quint64 previous = 0;
    for (int i = 0; i < layout.channels.size(); ++i) {
        const ZuFFChannelInfo &channel = layout.channels.at(i);
        QVERIFY(channel.isValid());
        QCOMPARE(channel.index, i);
        // Because previous starts at 0, this also rejects a zero mask on the first channel.
        // Together with the next check, it forces distinct single bits in rising order.
        QVERIFY2(channel.mask > previous, qPrintable(channel.name));
        // A mask with exactly one set bit gives zero here. For example, 0x4 & 0x3 = 0 passes,
        // while 0x6 & 0x5 = 0x4 fails.
        QCOMPARE(channel.mask & (channel.mask - 1), quint64(0));
        previous = channel.mask;
        bits |= channel.mask;
    }
    // OR-ing the channel bits must rebuild the layout mask. Stereo 0x3 yields channels 0x1 and
    // 0x2, which OR back to 0x3, and no channel may be missing or extra.
    QCOMPARE(bits, mask);
}

void TestFFCatalog::channelLayoutLookupIsExact()
{
    // Mask 0 matches no entry, so lookups return null rather than some default layout.
    QVERIFY(!m_catalog->channelLayout(0));
    // Mono with LFE is a real layout but none of the standard ones.
    QVERIFY(!m_catalog->channelLayout(AV_CH_LAYOUT_MONO | AV_CH_LOW_FREQUENCY));
    const ZuFFChannelLayoutInfo *stereo = m_catalog->channelLayout(AV_CH_LAYOUT_STEREO);
    QVERIFY(stereo);
    QCOMPARE(stereo->channels.at(0).name, QString("FL"));
    QCOMPARE(stereo->channels.at(0).description, QString("front left"));
    QCOMPARE(stereo->channels.at(1).name, QString("FR"));
}

void TestFFCatalog::codecsAreValidAndSorted()
{
    const QVector<ZuFFCodecInfo> &codecs = m_catalog->codecs();
    QVERIFY(!codecs.isEmpty());
    QSet<int> types;
    for (int i = 0; i < codecs.size(); ++i) {
        const ZuFFCodecInfo &codec = codecs.at(i);
        QVERIFY2(codec.isValid(), qPrintable(codec.name));
        types.insert(codec.mediaType);
        if (i > 0) {
            const ZuFFCodecInfo &before = codecs.at(i - 1);
            // The order is by media type first, then by name. The position checks below rely on
            // this: mpeg4 is a video codec and comes before every audio codec, and subrip is a
            // subtitle codec and comes after mp2.
            QVERIFY2(before.mediaType < codec.mediaType ||
                         (before.mediaType == codec.mediaType && before.name < codec.name),
                     qPrintable(before.name + " before " + codec.name));
        }
    }
    // After the scan, each of these three media types has at least one codec, and no other type
    // appears.
    QCOMPARE(types, (QSet<int>{ZuFFCodecInfo::Video, ZuFFCodecInfo::Audio, ZuFFCodecInfo::Subtitle}));

    auto position = [&codecs](const QString &name) {
        for (int i = 0; i < codecs.size(); ++i) {
            if (codecs.at(i).name == name) {
                return i;
            }
        }
        return -1;
    };
    QVERIFY(position("aac") >= 0);
    QVERIFY(position("aac") < position("ac3"));
    QVERIFY(position("ac3") < position("mp2"));
    QVERIFY(position("mpeg4") < position("aac"));
    QVERIFY(position("mp2") < position("subrip"));
}

void TestFFCatalog::codecWithoutEncoderIsLeftOut()
{
    // AMR-NB decodes here but has no encoder in this FFmpeg build; APE is decode-only anywhere.
    for (const AVCodecID id : {AV_CODEC_ID_AMR_NB, AV_CODEC_ID_APE}) {
        // Only an id that decodes but cannot encode tests the rule. When the build has an encoder,
        // or no decoder at all, that id proves nothing and is skipped.
        if (avcodec_find_encoder(id) || !avcodec_find_decoder(id)) {
            continue;
        }
        // The catalogue lists codecs by their descriptor name, so the comparison uses the same
        // name.
        const QString name = QString::fromUtf8(avcodec_descriptor_get(id)->name);
        for (const ZuFFCodecInfo &codec : m_catalog->codecs()) {
            QVERIFY2(codec.name != name, qPrintable(name + " has no encoder but is listed"));
        }
    }
    for (const ZuFFCodecInfo &codec : m_catalog->codecs()) {
        // The converse: every listed codec has both an encoder and a decoder in the linked
        // libraries.
        QVERIFY(avcodec_find_encoder(AVCodecID(codec.id)));
        QVERIFY(avcodec_find_decoder(AVCodecID(codec.id)));
    }
}

void TestFFCatalog::audioCodecsKeepOnlyStandardLayouts()
{
    const ZuFFCodecInfo *ac3 = nullptr;
    for (const ZuFFCodecInfo &codec : m_catalog->codecs()) {
        if (codec.name == "ac3") {
            ac3 = &codec;
        }
        // Every layout a codec offers is the catalogue's own entry.
        for (const ZuFFChannelLayoutInfo *layout : codec.channelLayouts) {
            // Codec layouts are pointers into the shared layout list. Matching the lookup's
            // address proves no codec holds its own copy.
            QCOMPARE(m_catalog->channelLayout(layout->mask), layout);
        }
    }
    QVERIFY(ac3);
    // The ac3 encoder lists its layouts with and without LFE; mono+LFE is no standard mask.
    QVector<quint64> standard;
    int listed = 0;
    // The encoder's layout array ends with an entry whose nb_channels is 0. Every entry is
    // counted, and only masks the catalogue knows are kept, in encoder order.
    for (const AVChannelLayout *layout = avcodec_find_encoder(AV_CODEC_ID_AC3)->ch_layouts;
         layout && layout->nb_channels; ++layout, ++listed) {
        if (m_catalog->channelLayout(layout->u.mask)) {
            standard << layout->u.mask;
        }
    }
    // At least one encoder layout was filtered out, so the filtering is actually exercised here.
    QVERIFY(standard.size() < listed);
    QVERIFY(!ac3->anyChannelLayout);
    QVector<quint64> offered;
    for (const ZuFFChannelLayoutInfo *layout : ac3->channelLayouts) {
        offered << layout->mask;
    }
    // The codec offers exactly the standard layouts, in the encoder's order, with no reordering or
    // duplicates.
    QCOMPARE(offered, standard);
    QVERIFY(ac3->sampleRates.contains(48000));
}

void TestFFCatalog::dtsOffersNoLayouts()
{
    const AVCodec *encoder = avcodec_find_encoder(AV_CODEC_ID_DTS);
    if (!encoder) {
        QSKIP("this FFmpeg build has no DTS encoder");
    }
    // The encoder does list layouts, so an empty result below comes from the catalogue's own
    // rules, not from a bare encoder.
    QVERIFY2(encoder->ch_layouts && encoder->ch_layouts->nb_channels, "the encoder lists layouts");
    for (const ZuFFCodecInfo &codec : m_catalog->codecs()) {
        if (codec.name == "dts") {
            // Neither "any layout" nor a list is offered for dts. Sample rates are still filled
            // in.
            QVERIFY(!codec.anyChannelLayout);
            QVERIFY(codec.channelLayouts.isEmpty());
            QVERIFY(!codec.sampleRates.isEmpty());
            return;
        }
    }
    QFAIL("dts is not in the codec list");
}

void TestFFCatalog::h263OffersItsSizesOnly()
{
    for (const ZuFFCodecInfo &codec : m_catalog->codecs()) {
        if (codec.name == "h263") {
            QVERIFY(!codec.anySize);
            QCOMPARE(codec.sizes,
                     (QVector<QSize>{{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}}));
        } else {
            // Every other codec reports anySize with an empty list. A codec with a size list and
            // anySize both set fails here.
            QVERIFY2(codec.anySize && codec.sizes.isEmpty(), qPrintable(codec.name));
        }
        if (codec.mediaType != ZuFFCodecInfo::Video) {
            // Frame-rate data is checked only for non-video codecs, where it must be entirely
            // absent.
            QVERIFY2(!codec.anyFrameRate && codec.frameRates.isEmpty(), qPrintable(codec.name));
        }
    }
}

void TestFFCatalog::formatsAreAudioOnlyAndNoDevices()
{
    const QVector<ZuFFFormatInfo> &formats = m_catalog->formats();
    // A lower bound rather than an exact count, because the muxer list depends on the FFmpeg
    // build.
    QVERIFY(formats.size() > 50);
    for (const ZuFFFormatInfo &format : formats) {
        QVERIFY2(format.isValid(), qPrintable(format.name));
        QVERIFY2(format.supportsAudio(), qPrintable(format.name));
        QVERIFY2(!format.supportsVideo() && !format.supportsSubtitles(), qPrintable(format.name));
        QVERIFY(!format.defaultVideoCodec && format.videoCodecs.isEmpty());
        QVERIFY(!format.defaultSubtitleCodec && format.subtitleCodecs.isEmpty());
        QVERIFY2(!isDeviceClass(format.muxer->priv_class), qPrintable(format.name));
        for (const ZuFFCodecInfo *codec : format.audioCodecs) {
            QCOMPARE(codec->mediaType, qint32(ZuFFCodecInfo::Audio));
            // The pointers lead into the catalogue's own codec list.
            QVERIFY(codec >= m_catalog->codecs().constData() &&
                    codec < m_catalog->codecs().constData() + m_catalog->codecs().size());
        }
    }

    // The skip above is not vacuous: libavdevice registered device outputs.
    int devices = 0;
    void *iteration = nullptr;
    // The opaque iteration pointer must start as null. The loop stops when av_muxer_iterate
    // returns null.
    while (const AVOutputFormat *muxer = av_muxer_iterate(&iteration)) {
        devices += isDeviceClass(muxer->priv_class) ? 1 : 0;
    }
    QVERIFY(devices > 0);
}

void TestFFCatalog::formatEntriesFollowTheirMuxers()
{
    for (const ZuFFFormatInfo &format : m_catalog->formats()) {
        QCOMPARE(format.muxerName, QString::fromUtf8(format.muxer->name));
        QCOMPARE(format.longName, QString::fromUtf8(format.muxer->long_name));
        // The default extension is the first entry of the extension list. The list is therefore
        // never empty, even when the muxer declares no extensions.
        QCOMPARE(format.defaultExtension, format.extensions.first());
        const QStringList own = QString::fromUtf8(format.muxer->extensions).split(',', Qt::SkipEmptyParts);
        if (own.isEmpty()) {
            QVERIFY2(format.extensionFromName, qPrintable(format.name));
            // When the muxer declares no extensions, its name becomes the only extension and the
            // entry is flagged.
            QCOMPARE(format.extensions, QStringList{format.muxerName});
        } else {
            QVERIFY2(!format.extensionFromName, qPrintable(format.name));
            QCOMPARE(format.extensions, own);
        }
    }
    const ZuFFFormatInfo *mp2 = m_catalog->format("mp2");
    QVERIFY(mp2);
    // The extensions keep the muxer's comma-separated order.
    QCOMPARE(mp2->extensions, (QStringList{"mp2", "m2a", "mpa"}));
}

void TestFFCatalog::formatKeysAreUniqueAndNumbered()
{
    QSet<QString> keys;
    QHash<QString, int> seen;
    for (const ZuFFFormatInfo &format : m_catalog->formats()) {
        QVERIFY2(!keys.contains(format.name), qPrintable(format.name));
        keys.insert(format.name);
        // The first muxer of a name keeps it; the next ones are numbered from 2 in order.
        const int count = ++seen[format.muxerName];
        const QString expected = count == 1 ? format.muxerName : format.muxerName + QString::number(count);
        QCOMPARE(format.name, expected);
    }
}

void TestFFCatalog::secondMatroskaIsTheAudioOne()
{
    const ZuFFFormatInfo *video = m_catalog->format("matroska");
    const ZuFFFormatInfo *audio = m_catalog->format("matroska2");
    QVERIFY(video);
    QVERIFY(audio);
    // Comparing addresses shows the entries keep scan order: the first matroska muxer in the scan
    // comes before the second.
    QVERIFY(video < audio);
    QCOMPARE(video->extensions, QStringList{"mkv"});
    QCOMPARE(audio->muxerName, QString("matroska"));
    QCOMPARE(audio->longName, QString("Matroska Audio"));
    QCOMPARE(audio->extensions, QStringList{"mka"});
    QVERIFY(!m_catalog->format("matroska3"));
}

void TestFFCatalog::excludedAndCodeclessMuxersAreLeftOut()
{
    // Exactly one muxer name is excluded. av_guess_format then shows that the muxer exists in the
    // libraries, so its absence from the catalogue comes from the exclusion.
    QCOMPARE(m_catalog->excludedMuxerNames(), QStringList{"asf_stream"});
    QVERIFY(av_guess_format("asf_stream", nullptr, nullptr));
    QVERIFY(!m_catalog->format("asf_stream"));
    QVERIFY(m_catalog->format("asf"));
    // Picture, video and subtitle muxers accept no audio codec.
    for (const char *name : {"image2", "gif", "h264", "srt", "rawvideo"}) {
        QVERIFY2(!m_catalog->format(name), name);
    }
    // AMR can be written only with an encoder this FFmpeg build lacks.
    if (!avcodec_find_encoder(AV_CODEC_ID_AMR_NB)) {
        QVERIFY(!m_catalog->format("amr"));
    }
}

void TestFFCatalog::defaultAudioCodecIsAlwaysListed()
{
    int refused = 0;
    for (const ZuFFFormatInfo &format : m_catalog->formats()) {
        QVERIFY2(format.audioCodecs.contains(format.defaultAudioCodec), qPrintable(format.name));
        // A muxer without a default audio codec falls back to the first codec in the list.
        if (format.muxer->audio_codec == AV_CODEC_ID_NONE) {
            QCOMPARE(format.defaultAudioCodec, format.audioCodecs.first());
        } else if (format.defaultAudioCodec->id == format.muxer->audio_codec &&
                   avformat_query_codec(format.muxer, format.muxer->audio_codec, FF_COMPLIANCE_NORMAL) != 1) {
            // A default the muxer's own query refuses is still offered, at the end.
            QCOMPARE(format.audioCodecs.last(), format.defaultAudioCodec);
            ++refused;
        }
    }
    // The count is only reported, because how many formats are affected depends on the FFmpeg
    // build.
    qInfo() << refused << "formats keep a default their query refuses";
    const ZuFFFormatInfo *mp3 = m_catalog->format("mp3");
    QVERIFY(mp3);
    QCOMPARE(mp3->defaultAudioCodec->name, QString("mp3"));
}

void TestFFCatalog::formatLookupIsCaseSensitive()
{
    const ZuFFFormatInfo *mp3 = m_catalog->format("mp3");
    QVERIFY(mp3);
    QVERIFY(!m_catalog->format("MP3"));
    QVERIFY(!m_catalog->format("Mp3"));
    // An empty name matches no entry.
    QVERIFY(!m_catalog->format(QString()));
    QVERIFY(mp3->audioCodec("mp3"));
    QVERIFY(!mp3->audioCodec("MP3"));
    QVERIFY(!mp3->audioCodec("aac"));
    // mp3 is an audio codec, so the video lookup finds nothing even though the name exists.
    QVERIFY(!mp3->videoCodec("mp3"));
}

void TestFFCatalog::givenFormatsReplaceTheScan()
{
    ZuFFFormatInfo format;
    format.name = "given";
    // Given formats replace only the muxer scan. No codecs are scanned, while the layout table and
    // the resource value lists still load.
    const ZuFFCatalog catalog(QVector<ZuFFFormatInfo>{format});
    QCOMPARE(catalog.formats().size(), 1);
    QCOMPARE(catalog.format("given"), &catalog.formats().first());
    QVERIFY(catalog.codecs().isEmpty());
    QCOMPARE(catalog.channelLayouts().size(), 28);
    QCOMPARE(catalog.audioBitrates().size(), 10);
}

void TestFFCatalog::startUpBuildsTheCatalogueUnlessGiven()
{
    auto *app = ZuApplication::instance();
    // Expects no catalogue at this point, so it must run before
    // destructorFreesACatalogueLeftBehind sets one.
    QVERIFY(!app->ffCatalog());
    auto *given = new ZuFFCatalog(QVector<ZuFFFormatInfo>{});
    app->setFFCatalog(given);
    QVERIFY(app->startUp());
    // startUp keeps a catalogue that was set beforehand instead of building its own. shutDown then
    // clears it.
    QCOMPARE(app->ffCatalog(), given);
    app->shutDown();
    QVERIFY(!app->ffCatalog());

    QVERIFY(app->startUp());
    const ZuFFCatalog *built = app->ffCatalog();
    QVERIFY(built);
    // A catalogue built by startUp has the same number of formats as the one built in
    // initTestCase.
    QCOMPARE(built->formats().size(), m_catalog->formats().size());
    QVERIFY(built->format("matroska2"));
    app->shutDown();
    QVERIFY(!app->ffCatalog());
}

void TestFFCatalog::destructorFreesACatalogueLeftBehind()
{
    // No shutdown follows: the application object's destructor frees it (the sanitizer
    // build reports a leak otherwise).
    ZuApplication::instance()->setFFCatalog(new ZuFFCatalog());
    // Runs last in declaration order, so the catalogue set here is still held when the application
    // object is destroyed.
    QVERIFY(ZuApplication::instance()->ffCatalog());
}

KELVARO_TEST_MAIN(TestFFCatalog)
#include "tst_ffcatalog.moc"
