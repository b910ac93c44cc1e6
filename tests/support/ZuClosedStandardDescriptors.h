#pragma once

#include <QString>
#include <QVector>

// Closes some of the test process's standard descriptors (0, 1, 2) while it lives and puts
// the originals back when destroyed or by restore(). Nothing may report between the two,
// since QtTest writes to standard output: take the results, restore, then check.
class ZuClosedStandardDescriptors
{
public:
    explicit ZuClosedStandardDescriptors(const QVector<int> &p_descriptors);
    ~ZuClosedStandardDescriptors();
    ZuClosedStandardDescriptors(const ZuClosedStandardDescriptors &) = delete;
    ZuClosedStandardDescriptors &operator=(const ZuClosedStandardDescriptors &) = delete;

    // False when an original could not be kept aside; then nothing was closed.
    bool isValid() const { return m_valid; }
    void restore();

    // What a /proc/.../fd/N link names ("/dev/null", "pipe:[123]"), empty when it is missing.
    static QString linkTarget(const QString &p_link);
    static QString descriptorTarget(int p_descriptor);

private:
    struct Saved
    {
        int descriptor;
        int copy;
    };
    QVector<Saved> m_saved;
    bool m_valid = true;
};
