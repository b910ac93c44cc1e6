/*
 * Runs Player end to end on media that initTestCase generates in a temporary directory: a test
 * pattern with sine audio, sine WAVs of 0.6, 1 and 6 seconds, and 200x100 red clips with square,
 * 2:1 and unknown sample aspect. Each test makes a hidden window with a software renderer, starts
 * the player with an ffplay-style argument vector, and drives refresh from a QTimer the way a
 * widget's render tick would. Pictures are read back with SDL_RenderReadPixels, and signals are
 * recorded with QSignalSpy or SignalLog. The SDL audio device table and /proc/self/task are
 * sampled to check that stopping releases devices and threads. The audio device mutex is created
 * before any player starts and destroyed after all tests.
 */
#include <memory>

#include <SDL.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "player/Player.h"
#include "player/VideoState.h"
#include "tests/support/ZuFFLogCapture.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

using ZuFFVideoPlayer::Player;
using ZuFFVideoPlayer::PlayerState;

namespace {
// Milliseconds that each QTRY_ wait allows, 30 s, generous for loaded machines.
constexpr int Patience = 30000;

// An argument vector that lives as long as the object.
class Arguments
{
public:
    // Pointers are taken only after every argument is stored, and they point into m_storage, so
    // vector() is valid only while this object lives. A trailing null ends the vector as in argv.
    explicit Arguments(const QStringList &p_arguments)
    {
        for (const QString &argument : p_arguments) {
            m_storage << argument.toUtf8();
        }
        for (QByteArray &argument : m_storage) {
            m_pointers.push_back(argument.data());
        }
        m_pointers.push_back(nullptr);
    }
    // Leaves out the trailing null, as argc does.
    int count() const { return int(m_pointers.size()) - 1; }
    char **vector() { return m_pointers.data(); }

private:
    QList<QByteArray> m_storage;
    std::vector<char *> m_pointers;
};

// A hidden window with a software renderer whose picture can be read back.
class Canvas
{
public:
    Canvas()
    {
        // The window is hidden and 320x240; if it cannot be made, the renderer stays null and
        // start is given nulls.
        window = SDL_CreateWindow("player", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    // The renderer is destroyed before the window it belongs to.
    ~Canvas()
    {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
    }
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QImage grab() const
    {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        QImage image(width, height, QImage::Format_ARGB32);
        // ARGB8888 words match Format_ARGB32's layout, so the pixels copy straight into the image
        // rows, using the image's own line length as the pitch.
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.bits(), image.bytesPerLine());
        return image;
    }

    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
};

bool isRed(QRgb p_pixel)
{
    return qRed(p_pixel) > 180 && qGreen(p_pixel) < 70 && qBlue(p_pixel) < 70;
}

bool isBlack(QRgb p_pixel)
{
    return qRed(p_pixel) < 16 && qGreen(p_pixel) < 16 && qBlue(p_pixel) < 16;
}

// The columns in which two pictures of the same size differ.
QVector<int> changedColumns(const QImage &p_before, const QImage &p_after)
{
    QVector<int> columns;
    for (int x = 0; x < p_after.width(); ++x) {
        for (int y = 0; y < p_after.height(); ++y) {
            if (p_before.pixel(x, y) != p_after.pixel(x, y)) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

// SDL numbers open audio devices from 1 in a small table; a closed one reads as stopped.
int openAudioDevices()
{
    int count = 0;
    // Probes IDs 1 to 16; each device not reported as stopped counts as open.
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
        count += SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
    }
    return count;
}

int threadCount()
{
    int count = 0;
    // Each thread of the process has one directory under /proc/self/task, so this count works on
    // Linux only.
    QDirIterator tasks("/proc/self/task", QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        tasks.next();
        ++count;
    }
    return count;
}

// The names of the player's signals in the order they came.
class SignalLog
{
public:
    // m_context is the context of every connection, so the lambdas are disconnected when the log
    // is destroyed, before `this` would dangle. Only transitions into Closed are logged.
    explicit SignalLog(Player *p_player)
    {
        QObject::connect(p_player, &Player::sLooped, &m_context, [this]() { names << "looped"; });
        QObject::connect(p_player, &Player::sEndReached, &m_context, [this]() { names << "end"; });
        QObject::connect(p_player, &Player::sStateChanged, &m_context, [this](PlayerState, PlayerState p_to) {
            if (p_to == PlayerState::Closed) {
                names << "closed";
            }
        });
    }
    QStringList names;

private:
    QObject m_context;
};
} // namespace

class tst_Player : public QObject
{
    Q_OBJECT

private:
    QString media(const char *p_name) const { return m_dir.filePath(QString::fromLatin1(p_name)); }
    QTemporaryDir m_dir;

    // The widget's render tick: refresh while running.
    static void runTicks(Player *p_player, QTimer *p_timer, int p_interval = 10)
    {
        // The player is the connection's context, and refresh is called only while Running, so
        // ticks after closing do nothing.
        QObject::connect(p_timer, &QTimer::timeout, p_player, [p_player]() {
            if (p_player->state() == PlayerState::Running) {
                p_player->refresh();
            }
        });
        p_timer->start(p_interval);
    }

    // Starts the player on the canvas and keeps it ticking; start's result.
    static int startTicking(Player *p_player, const Canvas &p_canvas, const QStringList &p_arguments,
                            QTimer *p_timer, int p_interval = 10)
    {
        Arguments arguments(p_arguments);
        const int result =
            p_player->start(p_canvas.window, p_canvas.renderer, arguments.count(), arguments.vector());
        // Ticks start even when start fails, so a player that closes later is still driven as a
        // widget would drive it.
        runTicks(p_player, p_timer, p_interval);
        return result;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy stores PlayerState arguments as QVariant, which needs the type registered.
        qRegisterMetaType<PlayerState>();
        QVERIFY(m_dir.isValid());
        QVERIFY2(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0, SDL_GetError());
        ZuFFVideoPlayer::VideoState::createAudioDeviceMutex();
        const QStringList lavfi{"-f", "lavfi", "-i"};
        // av.mkv is 2 s of a 160x120 test pattern at 25 fps plus a 440 Hz sine, encoded with mpeg4
        // and aac.
        QVERIFY(ZuTestMedia::generate(media("av.mkv"),
                                      lavfi + QStringList{"testsrc=size=160x120:rate=25:duration=2"} + lavfi +
                                          QStringList{"sine=frequency=440:duration=2"} +
                                          QStringList{"-c:v", "mpeg4", "-c:a", "aac"}));
        QVERIFY(ZuTestMedia::sine(media("tone.wav"), 1.0));
        QVERIFY(ZuTestMedia::sine(media("short.wav"), 0.6));
        QVERIFY(ZuTestMedia::sine(media("long.wav"), 6.0));
        const QString red = "color=red:size=200x100:rate=25:duration=2";
        QVERIFY(
            ZuTestMedia::generate(media("red.mkv"), lavfi + QStringList{red, "-c:v", "mpeg4", "-q:v", "2"}));
        // setsar=2 gives the red clip a 2:1 sample aspect, so it should display twice as wide as
        // its pixels.
        QVERIFY(ZuTestMedia::generate(media("wide.mkv"),
                                      lavfi + QStringList{red + ",setsar=2", "-c:v", "mpeg4", "-q:v", "2"}));
        // YUV4MPEG stores the unknown aspect "A0:0".
        QVERIFY(ZuTestMedia::generate(media("unknownaspect.y4m"),
                                      lavfi + QStringList{red + ",setsar=0", "-pix_fmt", "yuv420p"}));
    }
    void cleanupTestCase()
    {
        ZuFFVideoPlayer::VideoState::destroyAudioDeviceMutex();
        SDL_Quit();
    }

    void playsWithAutoExitThenCloses()
    {
        Canvas canvas;
        Player player;
        // The spies are made before start, so the Running transition is caught too.
        QSignalSpy states(&player, &Player::sStateChanged);
        QSignalSpy ended(&player, &Player::sEndReached);
        QSignalSpy positions(&player, &Player::sRelPlayPositionChanged);
        Arguments arguments({"ffplay.exe", "-autoexit", media("av.mkv")});
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 0);
        QCOMPARE(player.state(), PlayerState::Running);
        // start reports exactly one change, and its second argument (the new state) is Running.
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.at(0).at(1).value<PlayerState>(), PlayerState::Running);
        QTimer timer;
        runTicks(&player, &timer);
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), PlayerState::Closed, Patience);
        // With -autoexit the only further change is Running to Closed, after one end-of-media
        // signal.
        QCOMPARE(states.count(), 2);
        QCOMPARE(states.at(1).at(0).value<PlayerState>(), PlayerState::Running);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!positions.isEmpty());
        QVERIFY(positions.last().at(0).toDouble() > 0.9);
        // Only changes are reported, inside the media, rising with the clock. Between two
        // calls of the audio device the clock runs on by itself; a call that comes late on a
        // busy machine sets it back to what was really played (113 ms seen on 8 loaded cores).
        QVERIFY(positions.first().at(0).toDouble() < 0.3);
        double previous = -1.0;
        for (const QList<QVariant> &arguments : positions) {
            const double position = arguments.at(0).toDouble();
            QVERIFY2(position >= 0.0 && position <= 1.0, qPrintable(QString::number(position)));
            QVERIFY2(position != previous, qPrintable(QString::number(position)));
            // Positions may fall back by up to 0.15 to allow the clock set-back described above;
            // larger drops or repeated values fail.
            QVERIFY2(position > previous - 0.15,
                     qPrintable(QString("%1 after %2").arg(position).arg(previous)));
            previous = position;
        }
    }

    void drawsThePicture()
    {
        Canvas canvas;
        Player player;
        Arguments arguments({"ffplay.exe", media("av.mkv")});
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 0);
        // The 4:3 video in a 4:3 area of 320x240 fills the whole canvas.
        player.setDisplaySize(320, 240);
        QTimer timer;
        runTicks(&player, &timer);
        // The sound runs ahead of a slow first picture (a threaded decoder holds its first
        // frames back): a player paused before it showed one has none to draw.
        QTRY_VERIFY_WITH_TIMEOUT(player.relPlayPosition() > 0.2 && player.displayCount() > 0, Patience);
        player.pause();
        // Pausing stops new frames; forceRefresh plus refresh redraws the paused one, and the wait
        // covers a slow first draw.
        player.forceRefresh();
        QTRY_VERIFY_WITH_TIMEOUT(!canvas.grab().isNull(), Patience);
        player.refresh();
        const QImage picture = canvas.grab();
        // Saved in the working directory for inspection after the run.
        picture.save(QDir::current().filePath("tst_player_picture.png"));
        QCOMPARE(player.videoWidth(), 160);
        QCOMPARE(player.videoHeight(), 120);
        // A 4:3 picture fills the 4:3 area; testsrc is colourful, never plain black.
        const QRgb centre = picture.pixel(160, 60);
        QVERIFY2(qRed(centre) + qGreen(centre) + qBlue(centre) > 60, qPrintable(QString::number(centre, 16)));
    }

    void drawsAudio_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("picture");
        QTest::newRow("waves") << QStringList{"-showmode", "waves"} << "tst_player_waves.png";
        QTest::newRow("spectrum by default") << QStringList{} << "tst_player_spectrum.png";
    }
    void drawsAudio()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, picture);
        Canvas canvas;
        Player player;
        // tone.wav has no video, so the player draws an audio display instead.
        Arguments arguments(QStringList{"ffplay.exe"} + options + QStringList{media("tone.wav")});
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 0);
        player.setDisplaySize(320, 240);
        QTimer timer;
        runTicks(&player, &timer);
        QTRY_VERIFY_WITH_TIMEOUT(player.relPlayPosition() > 0.5, Patience);
        player.pause();
        player.forceRefresh();
        player.refresh();
        const QImage image = canvas.grab();
        image.save(QDir::current().filePath(picture));
        int lit = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Counts pixels whose colour is not black, ignoring alpha.
                lit += (image.pixel(x, y) & 0xffffff) != 0;
            }
        }
        // The waves cross the whole width; the spectrum has drawn some columns.
        QVERIFY2(lit > 320, qPrintable(QString::number(lit)));
    }

    void secondStartIsRefused()
    {
        Canvas canvas;
        Player player;
        Arguments arguments({"ffplay.exe", media("tone.wav")});
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 0);
        QSignalSpy states(&player, &Player::sStateChanged);
        // A second start on a running player returns 1 and leaves the state and its signals
        // unchanged.
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 1);
        QCOMPARE(states.count(), 0);
        QCOMPARE(player.state(), PlayerState::Running);
    }

    void refusedStarts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withRenderer");
        QTest::addColumn<QStringList>("logged");
        // Each row must make start return 1 and log every listed text; the rows with an empty list
        // only check the refusal.
        QTest::newRow("no input file")
            << QStringList{"ffplay.exe", "-an"} << true
            << QStringList{"usage:", "An input file must be specified", "Use -h to get full help"};
        QTest::newRow("no renderer") << QStringList{"ffplay.exe", "in.wav"} << false
                                     << QStringList{"Failed to create window or renderer"};
        QTest::newRow("display disabled") << QStringList{"ffplay.exe", "-nodisp", "in.wav"} << true
                                          << QStringList{"Failed to initialize VideoState!"};
        QTest::newRow("bad option value")
            << QStringList{"ffplay.exe", "-sync", "sideways", "in.wav"} << true << QStringList{"sideways"};
        QTest::newRow("bad sync value")
            << QStringList{"ffplay.exe", "-sync", "bogus", "in.wav"} << true << QStringList{"bogus"};
        QTest::newRow("bad number") << QStringList{"ffplay.exe", "-x", "0", "in.wav"} << true
                                    << QStringList{};
        QTest::newRow("version") << QStringList{"ffplay.exe", "-version", "in.wav"} << true << QStringList{};
        QTest::newRow("help") << QStringList{"ffplay.exe", "-h"} << true << QStringList{};
        QTest::newRow("second input file") << QStringList{"ffplay.exe", "a.wav", "b.wav"} << true
                                           << QStringList{"b.wav", "already specified"};
    }
    void refusedStarts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withRenderer);
        QFETCH(QStringList, logged);
        Canvas canvas;
        Player player;
        QSignalSpy states(&player, &Player::sStateChanged);
        Arguments vector(arguments);
        QString log;
        {
            // The capture lasts only through start, so the checks below read just what start
            // logged.
            ZuFFLogCapture capture;
            QCOMPARE(player.start(withRenderer ? canvas.window : nullptr,
                                  withRenderer ? canvas.renderer : nullptr, vector.count(), vector.vector()),
                     1);
            log = capture.text();
        }
        for (const QString &text : logged) {
            QVERIFY2(log.contains(text), qPrintable(log));
        }
        // The program goes on; the player refuses further starts.
        QCOMPARE(player.state(), PlayerState::Closed);
        QCOMPARE(player.start(canvas.window, canvas.renderer, vector.count(), vector.vector()), 1);
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.at(0).at(0).value<PlayerState>(), PlayerState::NotStarted);
        QCOMPARE(states.at(0).at(1).value<PlayerState>(), PlayerState::Closed);
    }

    void unopenableFileClosesAtTheTick()
    {
        Canvas canvas;
        Player player;
        QSignalSpy states(&player, &Player::sStateChanged);
        QTimer timer;
        // A missing file is not refused by start, which returns 0. The failure shows later as
        // Closed, reached at a tick: two changes, to Running and then to Closed.
        QCOMPARE(startTicking(&player, canvas, QStringList{"ffplay.exe", media("missing.wav")}, &timer), 0);
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), PlayerState::Closed, Patience);
        QCOMPARE(states.count(), 2);
        // Closed is final: the controls answer nothing.
        QCOMPARE(player.relPlayPosition(), 0.0);
        QCOMPARE(player.duration(), 0.0);
        QCOMPARE(player.volume(), 0.0);
        QVERIFY(!player.isPaused());
        QCOMPARE(player.displayWidth(), 0);
    }

    void destroyingAnUnstartedPlayerCloses()
    {
        auto player = std::make_unique<Player>();
        QSignalSpy states(player.get(), &Player::sStateChanged);
        // Destroying a player that never started still emits one change, into Closed.
        player.reset();
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.at(0).at(1).value<PlayerState>(), PlayerState::Closed);
    }

    void pauseSignalsAndFrameStep()
    {
        Canvas canvas;
        Player player;
        QSignalSpy paused(&player, &Player::sPauseChanged);
        QTimer timer;
        QCOMPARE(startTicking(&player, canvas, QStringList{"ffplay.exe", media("av.mkv")}, &timer), 0);
        QTRY_VERIFY_WITH_TIMEOUT(player.relPlayPosition() > 0.1, Patience);
        player.pause();
        // The repeated pause emits nothing, because sPauseChanged fires only on a real change.
        player.pause();
        QCOMPARE(paused.count(), 1);
        player.stepToNextFrame();
        // The step resumes silently and pauses again with one signal.
        QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 2, Patience);
        QVERIFY(player.isPaused());
        player.play();
        // play emits the third signal, carrying false.
        QCOMPARE(paused.count(), 3);
        QCOMPARE(paused.at(2).at(0).toBool(), false);
    }

    void drawsIntoTheArea_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QVector<QPoint>>("red");
        QTest::addColumn<QVector<QPoint>>("black");
        // The canvas is 320x240; the clips are 200x100 red pictures.
        QTest::newRow("own size") << "red.mkv" << false << QSize()
                                  << QVector<QPoint>{{100, 50}, {3, 3}, {196, 96}}
                                  << QVector<QPoint>{{250, 50}, {100, 150}};
        // Letterbox: 200x100 scaled to 320x160 and centred, so rows 40 to 199 are red; y 20 and
        // 220 stay black.
        QTest::newRow("letterbox") << "red.mkv" << true << QSize(320, 240)
                                   << QVector<QPoint>{{160, 120}, {3, 43}, {316, 196}}
                                   << QVector<QPoint>{{160, 20}, {160, 220}};
        // Pillarbox: the 2:1 picture fills a 320x100 area as 200x100 centred at x 60 to 259; x 30
        // and 290, and y 150 below the area, stay black.
        QTest::newRow("pillarbox") << "red.mkv" << true << QSize(320, 100)
                                   << QVector<QPoint>{{160, 50}, {63, 50}, {256, 50}}
                                   << QVector<QPoint>{{30, 50}, {290, 50}, {160, 150}};
        // A 2:1 sample aspect makes the display aspect 4:1, so 320x80 centred at y 80 to 159.
        QTest::newRow("sample aspect 2 to 1")
            << "wide.mkv" << true << QSize(320, 240) << QVector<QPoint>{{160, 120}, {3, 83}, {316, 156}}
            << QVector<QPoint>{{160, 60}, {160, 180}};
        // A sample aspect of 0 is treated as square, so the expected points are those of the
        // letterbox row.
        QTest::newRow("sample aspect 0 is square")
            << "unknownaspect.y4m" << true << QSize(320, 240)
            << QVector<QPoint>{{160, 120}, {3, 43}, {316, 196}} << QVector<QPoint>{{160, 20}, {160, 220}};
        // An empty or negative area draws nothing, so points that would otherwise be red stay
        // black.
        QTest::newRow("empty area") << "red.mkv" << true << QSize(0, 0) << QVector<QPoint>{}
                                    << QVector<QPoint>{{100, 50}, {160, 120}};
        QTest::newRow("negative area") << "red.mkv" << true << QSize(-20, -10) << QVector<QPoint>{}
                                       << QVector<QPoint>{{100, 50}, {160, 120}};
    }
    void drawsIntoTheArea()
    {
        QFETCH(QString, file);
        QFETCH(bool, resize);
        QFETCH(QSize, area);
        QFETCH(QVector<QPoint>, red);
        QFETCH(QVector<QPoint>, black);
        Canvas canvas;
        Player player;
        QTimer timer;
        QCOMPARE(startTicking(&player, canvas, QStringList{"ffplay.exe", media(file.toLatin1().constData())},
                              &timer),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(player.relPlayPosition() > 0.2, Patience);
        // Pausing and stopping the timer leave the one refresh below as the only draw after the
        // resize.
        player.pause();
        timer.stop();
        // The new area applies to the paused picture at the next tick.
        if (resize) {
            player.setDisplaySize(area.width(), area.height());
        }
        player.refresh();
        const QImage image = canvas.grab();
        // The row tag, with spaces replaced, names the saved picture.
        ZuTestGrab::saveImage(image, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QCOMPARE(player.videoWidth(), 200);
        QCOMPARE(player.videoHeight(), 100);
        for (const QPoint &point : red) {
            QVERIFY2(isRed(image.pixel(point)),
                     qPrintable(
                         QString("%1,%2: %3").arg(point.x()).arg(point.y()).arg(image.pixel(point), 0, 16)));
        }
        for (const QPoint &point : black) {
            QVERIFY2(isBlack(image.pixel(point)),
                     qPrintable(
                         QString("%1,%2: %3").arg(point.x()).arg(point.y()).arg(image.pixel(point), 0, 16)));
        }
    }

    void spectrumMovesOneColumnPerRefresh()
    {
        Canvas canvas;
        Player player;
        Arguments arguments({"ffplay.exe", media("long.wav")});
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 0);
        player.setDisplaySize(320, 240);
        QTimer timer;
        runTicks(&player, &timer);
        // 0.03 of long.wav's 6 s is about 0.18 s, enough for the spectrum to have started.
        QTRY_VERIFY_WITH_TIMEOUT(player.relPlayPosition() > 0.03, Patience);
        timer.stop();
        player.forceRefresh();
        player.refresh();
        QImage before = canvas.grab();
        int column = -1;
        for (int refresh = 0; refresh < 5; ++refresh) {
            player.forceRefresh();
            player.refresh();
            const QImage after = canvas.grab();
            const QVector<int> changed = changedColumns(before, after);
            // Each forced refresh draws exactly one new column, right of the previous one,
            // wrapping at the 320-pixel width set above.
            QCOMPARE(changed.size(), 1);
            if (column >= 0) {
                QCOMPARE(changed.first(), (column + 1) % 320);
            }
            column = changed.first();
            before = after;
        }
        ZuTestGrab::saveImage(before, "spectrum_columns");
    }

    void loopAndEndSignals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("tickInterval");
        // loop 3 plays three times, giving two "looped" and then "end". Without autoexit the
        // player stays Running and "end" may repeat.
        QTest::newRow("loop 3") << QStringList{"-loop", "3"} << QStringList{"looped", "looped", "end"}
                                << false << 10;
        QTest::newRow("end repeats") << QStringList{} << QStringList{"end", "end", "end"} << false << 10;
        QTest::newRow("autoexit") << QStringList{"-autoexit"} << QStringList{"end", "closed"} << true << 10;
        QTest::newRow("loop 2 with autoexit")
            << QStringList{"-loop", "2", "-autoexit"} << QStringList{"looped", "end", "closed"} << true << 10;
        // Both events and the quit are mostly waiting when a slow tick comes.
        QTest::newRow("loop 2 with autoexit, slow ticks")
            << QStringList{"-loop", "2", "-autoexit"} << QStringList{"looped", "end", "closed"} << true
            << 1500;
    }
    void loopAndEndSignals()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, expected);
        QFETCH(bool, closes);
        QFETCH(int, tickInterval);
        Canvas canvas;
        Player player;
        SignalLog log(&player);
        QTimer timer;
        QCOMPARE(startTicking(&player, canvas,
                              QStringList{"ffplay.exe"} + options + QStringList{media("short.wav")}, &timer,
                              tickInterval),
                 0);
        // Closing rows must match the whole log. Open rows check only the first entries, because
        // "end" can keep coming.
        if (closes) {
            QTRY_COMPARE_WITH_TIMEOUT(player.state(), PlayerState::Closed, Patience);
            QCOMPARE(log.names, expected);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(log.names.size() >= expected.size(), Patience);
            QCOMPARE(log.names.mid(0, expected.size()), expected);
            QCOMPARE(player.state(), PlayerState::Running);
            QVERIFY(!log.names.contains("closed"));
        }
    }

    void closedPlayerAnswersNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("stopByOwner");
        QTest::newRow("stopped by its owner") << QStringList{"ffplay.exe", media("av.mkv")} << true;
        QTest::newRow("autoexit") << QStringList{"ffplay.exe", "-autoexit", media("short.wav")} << false;
        QTest::newRow("unreadable file") << QStringList{"ffplay.exe", media("missing.wav")} << false;
        QTest::newRow("refused start") << QStringList{"ffplay.exe"} << false;
    }
    void closedPlayerAnswersNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, stopByOwner);
        Canvas canvas;
        Player player;
        Arguments vector(arguments);
        // The result is not checked: the refused-start row fails here and is already Closed.
        player.start(canvas.window, canvas.renderer, vector.count(), vector.vector());
        QTimer timer;
        runTicks(&player, &timer);
        if (stopByOwner) {
            QTRY_VERIFY_WITH_TIMEOUT(player.relPlayPosition() > 0.1, Patience);
            player.stop();
        }
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), PlayerState::Closed, Patience);
        // The spies are made after Closed, so any signal they count would come from the calls
        // below.
        QSignalSpy states(&player, &Player::sStateChanged);
        QSignalSpy paused(&player, &Player::sPauseChanged);
        player.pause();
        player.setPaused(true);
        player.stepToNextFrame();
        player.setMuted(true);
        player.setVolume(0.5);
        player.seekToRelPlayPosition(0.5);
        player.setDisplaySize(100, 100);
        player.forceRefresh();
        player.refresh();
        player.stop();
        QCOMPARE(states.count(), 0);
        QCOMPARE(paused.count(), 0);
        QCOMPARE(player.relPlayPosition(), 0.0);
        QCOMPARE(player.duration(), 0.0);
        QCOMPARE(player.volume(), 0.0);
        QVERIFY(!player.isPaused());
        QVERIFY(!player.isMuted());
        QVERIFY(!player.isSeeking());
        QCOMPARE(player.displayWidth(), 0);
        QCOMPARE(player.displayHeight(), 0);
        QCOMPARE(player.videoWidth(), 0);
        QCOMPARE(player.videoHeight(), 0);
    }

    void twoPlayersOnlyOneHeard()
    {
        Canvas firstCanvas;
        Canvas secondCanvas;
        Player first;
        Player second;
        QCOMPARE(openAudioDevices(), 0);
        QTimer firstTimer;
        QCOMPARE(startTicking(&first, firstCanvas, QStringList{"ffplay.exe", media("long.wav")}, &firstTimer),
                 0);
        // Waits until the first player holds the only open device; the second must then run
        // without one, and the count stays 1.
        QTRY_COMPARE_WITH_TIMEOUT(openAudioDevices(), 1, Patience);
        QTimer secondTimer;
        QCOMPARE(
            startTicking(&second, secondCanvas, QStringList{"ffplay.exe", media("av.mkv")}, &secondTimer), 0);
        // Both play; the second shows its pictures and keeps time without a device.
        QTRY_VERIFY_WITH_TIMEOUT(second.relPlayPosition() > 0.3, Patience);
        QVERIFY(first.relPlayPosition() > 0.0);
        QCOMPARE(first.state(), PlayerState::Running);
        QCOMPARE(second.state(), PlayerState::Running);
        QCOMPARE(second.videoWidth(), 160);
        QCOMPARE(openAudioDevices(), 1);
        first.stop();
        // stop closes the device before returning, so the count drops at once.
        QCOMPARE(openAudioDevices(), 0);
    }

    void stoppingPausedAtTheEndReleasesEverything()
    {
        Canvas canvas;
        // The threads of a playback that came before, if any, are gone by now.
        const int threadsBefore = threadCount();
        auto player = std::make_unique<Player>();
        QSignalSpy ended(player.get(), &Player::sEndReached);
        QTimer timer;
        QCOMPARE(startTicking(player.get(), canvas, QStringList{"ffplay.exe", media("av.mkv")}, &timer), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() > 0, Patience);
        player->pause();
        QVERIFY(player->isPaused());
        // Playback runs on extra threads; after stop the count is back to the earlier value, so
        // stop has ended them all before returning.
        QVERIFY(threadCount() > threadsBefore);
        player->stop();
        QCOMPARE(player->state(), PlayerState::Closed);
        QCOMPARE(openAudioDevices(), 0);
        QCOMPARE(threadCount(), threadsBefore);
        // The sanitizer build checks at exit that nothing of the playback is left.
        player.reset();
    }

    void helpWithoutAStart()
    {
        Player player;
        ZuFFLogCapture capture;
        // showUsage works without a start and writes the usage line to the log.
        player.showUsage();
        QVERIFY2(capture.text().contains("usage: Kelvaro [options] input_file"), qPrintable(capture.text()));
    }
};

// The .moc include supplies meta-object code for the Q_OBJECT class declared in this source file.
KELVARO_TEST_MAIN(tst_Player)
#include "tst_player.moc"
