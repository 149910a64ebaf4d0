#include "dialogs/program_browser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace {

// Qt's own executable filter drops folders from the list, which leaves no way
// down to a program: folders and executable files pass here instead.
class ProgramFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }
};

} // namespace

std::unique_ptr<QFileDialog> CreateProgramBrowser(QWidget* parent, const QString& current)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    // Qt's own dialog: the platform's may ignore the filter below, and ours
    // must look the same on every desktop.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Programs here carry no ".exe": every name passes the name filter, and
    // the proxy keeps folders and executables.
    dialog->setNameFilter(QStringLiteral("EXE (*)"));
    dialog->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    dialog->setProxyModel(new ProgramFilter(dialog.get()));
    const QFileInfo info(current);
    if (!current.isEmpty() && info.absoluteDir().exists()) {
        dialog->setDirectory(info.absolutePath());
        if (info.isFile())
            dialog->selectFile(info.fileName());
    } else {
        dialog->setDirectory(QDir::homePath());
    }
    return dialog;
}

QString BrowseForProgram(QWidget* parent, const QString& current)
{
    const std::unique_ptr<QFileDialog> dialog = CreateProgramBrowser(parent, current);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}
