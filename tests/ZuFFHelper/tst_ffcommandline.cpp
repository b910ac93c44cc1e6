/*
 * Checks ZuFFCommandLine, which keeps one list of arguments and produces both the raw list for
 * running a program and a display text that starts with the program name. Only arguments added
 * with addQuoted are shown in quotes. add and addQuoted return the line, so calls chain, and
 * append copies another line's arguments together with how each one is shown.
 */
#include "ZuFFHelper/ZuFFCommandLine.h"
#include "tests/support/ZuTestMain.h"

using ZuFFHelper::ZuFFCommandLine;

class TestFFCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void textAndArgumentsComeFromOneList();
    void appendKeepsHowArgumentsAreShown();
};

void TestFFCommandLine::textAndArgumentsComeFromOneList()
{
    ZuFFCommandLine line;
    QVERIFY(line.isEmpty());
    // An empty line still shows the program name: ffmpeg unless the constructor is given another.
    QCOMPARE(line.text(), QString("ffmpeg"));

    // In the shown text, addQuoted wraps the argument in quotes and puts a backslash before each
    // inner quote, while '%1' passes through unchanged. An empty argument added plainly still
    // shows as a pair of quotes, so it stays visible.
    line.add("-i").addQuoted("/in/a \"b\" 100%1.wav").add(QStringList{"-map", "0:a:0"});
    line.add("-filter_complex").add("[0:a:0]volume=0.5[aout_0_0]").add("-metadata").add("");
    line.addQuoted("/out/a b.mp3");

    QCOMPARE(line.arguments(), (QStringList{"-i", "/in/a \"b\" 100%1.wav", "-map", "0:a:0", "-filter_complex",
                                            "[0:a:0]volume=0.5[aout_0_0]", "-metadata", "", "/out/a b.mp3"}));
    QCOMPARE(line.text(), QString("ffmpeg -i \"/in/a \\\"b\\\" 100%1.wav\" -map 0:a:0 -filter_complex "
                                  "[0:a:0]volume=0.5[aout_0_0] -metadata \"\" \"/out/a b.mp3\""));
    // size counts the arguments only, not the program name.
    QCOMPARE(line.size(), 9);
}

void TestFFCommandLine::appendKeepsHowArgumentsAreShown()
{
    ZuFFCommandLine prefix;
    prefix.add({"-y", "-nostdin"});
    ZuFFCommandLine body;
    body.add("-i").addQuoted("in.wav").addQuoted("out.mp3");
    prefix.append(body);
    QCOMPARE(prefix.text(), QString("ffmpeg -y -nostdin -i \"in.wav\" \"out.mp3\""));
    QCOMPARE(prefix.arguments(), (QStringList{"-y", "-nostdin", "-i", "in.wav", "out.mp3"}));

    ZuFFCommandLine shownPlain;
    shownPlain.add({"-y", "-nostdin", "-i", "in.wav", "out.mp3"});
    // Equality compares how arguments are shown, not just their values: equal arguments with
    // different quoting are unequal, and so are lines whose only difference is the program name.
    QVERIFY2(prefix != shownPlain, "lines that show differently are different");
    QCOMPARE(shownPlain.arguments(), prefix.arguments());

    ZuFFCommandLine player("ffplay");
    player.append(body);
    QCOMPARE(player.text(), QString("ffplay -i \"in.wav\" \"out.mp3\""));
    QCOMPARE(player.arguments(), body.arguments());
    QVERIFY(player != body);
}

KELVARO_TEST_MAIN(TestFFCommandLine)
#include "tst_ffcommandline.moc"
