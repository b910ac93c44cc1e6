#include <SDL.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "player/Player.h"
#include "player/VideoState.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

using ZuFFVideoPlayer::Player;
using ZuFFVideoPlayer::PlayerState;

namespace {
constexpr int Patience = 30000;

// An argument vector that lives as long as the object.
class Arguments
{
public:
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
        window = SDL_CreateWindow("player", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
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
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.bits(), image.bytesPerLine());
        return image;
    }

    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
};
} // namespace

class tst_Player : public QObject
{
    Q_OBJECT

private:
    QString media(const char *p_name) const { return m_dir.filePath(QString::fromLatin1(p_name)); }
    QTemporaryDir m_dir;

    // The widget's render tick: refresh while running.
    static void runTicks(Player *p_player, QTimer *p_timer)
    {
        QObject::connect(p_timer, &QTimer::timeout, p_player, [p_player]() {
            if (p_player->state() == PlayerState::Running) {
                p_player->refresh();
            }
        });
        p_timer->start(10);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<PlayerState>();
        QVERIFY(m_dir.isValid());
        QVERIFY2(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0, SDL_GetError());
        ZuFFVideoPlayer::VideoState::createAudioDeviceMutex();
        const QStringList lavfi{"-f", "lavfi", "-i"};
        QVERIFY(ZuTestMedia::generate(media("av.mkv"),
                                      lavfi + QStringList{"testsrc=size=160x120:rate=25:duration=2"} + lavfi +
                                          QStringList{"sine=frequency=440:duration=2"} +
                                          QStringList{"-c:v", "mpeg4", "-c:a", "aac"}));
        QVERIFY(ZuTestMedia::sine(media("tone.wav"), 1.0));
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
        QSignalSpy states(&player, &Player::sStateChanged);
        QSignalSpy ended(&player, &Player::sEndReached);
        QSignalSpy positions(&player, &Player::sRelPlayPositionChanged);
        Arguments arguments({"ffplay.exe", "-autoexit", media("av.mkv")});
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 0);
        QCOMPARE(player.state(), PlayerState::Running);
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.at(0).at(1).value<PlayerState>(), PlayerState::Running);
        QTimer timer;
        runTicks(&player, &timer);
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), PlayerState::Closed, Patience);
        QCOMPARE(states.count(), 2);
        QCOMPARE(states.at(1).at(0).value<PlayerState>(), PlayerState::Running);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!positions.isEmpty());
        QVERIFY(positions.last().at(0).toDouble() > 0.9);
    }

    void drawsThePicture()
    {
        Canvas canvas;
        Player player;
        Arguments arguments({"ffplay.exe", media("av.mkv")});
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 0);
        player.setDisplaySize(320, 240);
        QTimer timer;
        runTicks(&player, &timer);
        QTRY_VERIFY_WITH_TIMEOUT(player.relPlayPosition() > 0.2, Patience);
        player.pause();
        player.forceRefresh();
        QTRY_VERIFY_WITH_TIMEOUT(!canvas.grab().isNull(), Patience);
        player.refresh();
        const QImage picture = canvas.grab();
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
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 1);
        QCOMPARE(states.count(), 0);
        QCOMPARE(player.state(), PlayerState::Running);
    }

    void refusedStarts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withRenderer");
        QTest::newRow("no input file") << QStringList{"ffplay.exe", "-an"} << true;
        QTest::newRow("no renderer") << QStringList{"ffplay.exe", "in.wav"} << false;
        QTest::newRow("display disabled") << QStringList{"ffplay.exe", "-nodisp", "in.wav"} << true;
        QTest::newRow("bad option value") << QStringList{"ffplay.exe", "-sync", "sideways", "in.wav"} << true;
    }
    void refusedStarts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withRenderer);
        Canvas canvas;
        Player player;
        QSignalSpy states(&player, &Player::sStateChanged);
        Arguments vector(arguments);
        QCOMPARE(player.start(withRenderer ? canvas.window : nullptr,
                              withRenderer ? canvas.renderer : nullptr, vector.count(), vector.vector()),
                 1);
        QCOMPARE(player.state(), PlayerState::Closed);
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.at(0).at(0).value<PlayerState>(), PlayerState::NotStarted);
        QCOMPARE(states.at(0).at(1).value<PlayerState>(), PlayerState::Closed);
    }

    void unopenableFileClosesAtTheTick()
    {
        Canvas canvas;
        Player player;
        QSignalSpy states(&player, &Player::sStateChanged);
        Arguments arguments({"ffplay.exe", media("missing.wav")});
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 0);
        QTimer timer;
        runTicks(&player, &timer);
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
        player.reset();
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.at(0).at(1).value<PlayerState>(), PlayerState::Closed);
    }

    void pauseSignalsAndFrameStep()
    {
        Canvas canvas;
        Player player;
        QSignalSpy paused(&player, &Player::sPauseChanged);
        Arguments arguments({"ffplay.exe", media("av.mkv")});
        QCOMPARE(player.start(canvas.window, canvas.renderer, arguments.count(), arguments.vector()), 0);
        QTimer timer;
        runTicks(&player, &timer);
        QTRY_VERIFY_WITH_TIMEOUT(player.relPlayPosition() > 0.1, Patience);
        player.pause();
        player.pause();
        QCOMPARE(paused.count(), 1);
        player.stepToNextFrame();
        // The step resumes silently and pauses again with one signal.
        QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 2, Patience);
        QVERIFY(player.isPaused());
        player.play();
        QCOMPARE(paused.count(), 3);
        QCOMPARE(paused.at(2).at(0).toBool(), false);
    }
};

KELVARO_TEST_MAIN(tst_Player)
#include "tst_player.moc"
