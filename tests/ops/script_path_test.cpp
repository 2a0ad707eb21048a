// Where the client finds its mapper script: beside the programs first, then in
// the installed data folder relative to them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ops/operation_request.h"

namespace {

// Returns nothing because ASSERT_TRUE needs a void function. A failure here leaves only this
// helper, not the calling test.
void file_put(const QString &path)
{
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("function cpu_dump(d, size, size2) {}\n");
}

} // namespace

TEST(ScriptPath, BesideThenInstalledData)
{
    const struct {
        const char *name;
        bool beside;
        bool installed;
        const char *expected; // relative to the prefix
    } cases[] = {
        {"only beside", true, false, "bin/mapper/n64.nut"},
        {"only installed", false, true, "share/n64dumper/mapper/n64.nut"},
        {"beside wins", true, true, "bin/mapper/n64.nut"},
        {"neither: the refusal names the path beside", false, false, "bin/mapper/n64.nut"},
    };
    for (const auto &c : cases) {
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QString root = prefix.path();
        // The bin folder exists in every case, including the one without scripts, as it does for
        // an installed program.
        QDir().mkpath(root + "/bin");
        if (c.beside)
            file_put(root + "/bin/mapper/n64.nut");
        if (c.installed)
            file_put(root + "/share/n64dumper/mapper/n64.nut");
        // The expected paths contain no "..", so bin/../share/n64dumper must come back in its
        // shortened form. With no script anywhere the result is still a path, not an empty string,
        // which lets the caller name it.
        EXPECT_EQ(request_script_find(root + "/bin", "../share/n64dumper").toStdString(),
                  (root + "/" + c.expected).toStdString())
            << c.name;
    }
}
