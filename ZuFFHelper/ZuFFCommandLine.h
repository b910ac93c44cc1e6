#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace ZuFFHelper {

// One command line of the ffmpeg program, kept as the argument list the process is
// started with; the text form (for display, logs and tests) is made from the same list.
//
// The list holds the arguments only, never the program: the program to start comes from
// ZuFFmpegProgram::path() when the line runs, and the text form begins with the program's
// display name, "ffmpeg" unless another name is given (the player's lines show "ffplay"
// and are never started as processes). Each argument is exactly what the program
// receives; nothing is ever split or unquoted again. An argument added with addQuoted() is shown between
// double quotes in the text form (file paths and "[label]" maps, so the text reads like a line typed into a
// shell) but is passed on without them; so is an empty argument or one holding a blank or a quote. The
// quoting follows ZuFFCommandLineUtil::quoteArgument, so splitting the text gives the arguments back. In the
// text form the arguments follow the program each after one blank:
//
//     ZuFFCommandLine line;
//     line.add("-i").addQuoted("/in/a b.wav").add("-c:a").add("libmp3lame").addQuoted("/out/a b.mp3");
//     line.arguments(); // -i, /in/a b.wav, -c:a, libmp3lame, /out/a b.mp3
//     line.text();      // ffmpeg -i "/in/a b.wav" -c:a libmp3lame "/out/a b.mp3"
class ZuFFCommandLine
{
public:
    // A line of the ffmpeg program.
    ZuFFCommandLine();
    // A line of another program, named so in the text form (the player's "ffplay").
    explicit ZuFFCommandLine(const QString &p_programName);

    // Appends one argument, shown as it is (an empty argument is shown as "").
    ZuFFCommandLine &add(const QString &p_argument);
    // Appends several arguments, each shown as it is.
    ZuFFCommandLine &add(const QStringList &p_arguments);
    // Appends one argument that the text form shows between double quotes.
    ZuFFCommandLine &addQuoted(const QString &p_argument);
    // Appends the path of the file the line writes, shown like addQuoted(). A task that runs
    // the line lets ffmpeg write another file and puts it under this name once it is
    // complete (see ZuFFAsyncTask); a line has at most one.
    ZuFFCommandLine &addOutput(const QString &p_path);
    // Appends all arguments of another line, each shown as it is shown there; the program
    // stays this line's.
    ZuFFCommandLine &append(const ZuFFCommandLine &p_other);

    // The path given to addOutput(), empty when there is none.
    QString outputPath() const;
    // Replaces the value of the addOutput() argument; nothing when there is none.
    void setOutputPath(const QString &p_path);
    // Replaces every argument that is exactly p_from, the output excepted; the number replaced.
    int replaceArgument(const QString &p_from, const QString &p_to);
    // Whether the options of the output name its format ("-f" after the last input).
    bool namesOutputFormat() const;
    // The format they name (the value of the last such "-f"), empty when none.
    QString outputFormat() const;
    // Puts arguments right before the output; at the end when there is none.
    void insertBeforeOutput(const QStringList &p_arguments);

    bool isEmpty() const { return m_arguments.isEmpty(); }
    int size() const { return m_arguments.size(); }

    // The arguments for the process, without the program.
    QStringList arguments() const;
    // The program's display name followed by the arguments.
    QString text() const;
    const QString &programName() const { return m_programName; }

    bool operator==(const ZuFFCommandLine &p_other) const;
    bool operator!=(const ZuFFCommandLine &p_other) const { return !(*this == p_other); }

private:
    struct Argument
    {
        QString value;
        bool quoted = false;
        bool output = false;
        bool operator==(const Argument &p_other) const
        {
            return value == p_other.value && quoted == p_other.quoted && output == p_other.output;
        }
    };

    // The index of the "-f" that names the output's format, -1 when none does.
    int outputFormatIndex() const;

    QString m_programName;
    QVector<Argument> m_arguments;
};

} // namespace ZuFFHelper
