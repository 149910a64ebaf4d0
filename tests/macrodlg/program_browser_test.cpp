// The program browser lists what leads to a program: folders and executables.
#include "dialogs/program_browser.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>

namespace {

// Only the owner's execute bit tells the two kinds of file apart. A failed open returns from this
// helper, not from the calling test.
void MakeFile(const QString& path, bool executable)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    f.setPermissions(p);
}

// The names the dialog's list shows for its folder, once its file system
// model has finished reading it.
QStringList ListedNames(QFileDialog& dialog, const QString& folder)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    EXPECT_NE(model, nullptr);
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    EXPECT_NE(view, nullptr);
    if (!model || !view)
        return {};
    // The spy is attached before show() and index(), so a directoryLoaded signal emitted during
    // either of them is not missed.
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    model->index(folder);
    const auto read = [&] {
        return std::any_of(loaded.begin(), loaded.end(), [&](const QList<QVariant>& args) {
            // QDir equality rather than string equality, so differently spelled paths to the same
            // folder still match.
            return QDir(args.at(0).toString()) == QDir(folder);
        });
    };
    // Other folders may report first, so this waits, up to 5 s per signal, until this folder's own
    // signal is seen or a wait times out.
    while (!read() && loaded.wait(5000)) {
    }
    EXPECT_TRUE(read());
    QCoreApplication::processEvents();
    QStringList names;
    // Rows come from the view's model under its root, so they are what the list shows rather than
    // every entry on disk. Sorting below takes order out of the comparison.
    const QModelIndex shown = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(shown); ++r)
        names << view->model()->index(r, 0, shown).data().toString();
    names.sort();
    return names;
}

} // namespace

TEST(ProgramBrowser, ListsFoldersAndExecutablesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("games"));
    MakeFile(dir.filePath("run-game"), true);
    MakeFile(dir.filePath("readme.txt"), false);

    auto dialog = CreateProgramBrowser(nullptr, dir.filePath("run-game"));
    // Canonical paths, so a temporary folder reached through a symbolic link still compares equal.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(ListedNames(*dialog, dir.path()), (QStringList{"games", "run-game"}));
}

TEST(ProgramBrowser, StartsAtHomeWithoutAProgram)
{
    // An empty path and a path in a folder that does not exist both fall back to home.
    for (const QString& current : {QString(), QStringLiteral("/no/such/folder/prog")}) {
        auto dialog = CreateProgramBrowser(nullptr, current);
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir::home().canonicalPath()) << current.toStdString();
    }
}
