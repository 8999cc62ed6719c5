/*
 * Runs a modal file dialog and turns its outcome into an absolute path or nothing. Both name
 * filters match every name, so what tells them apart is the directory filter in ApplyFilter, set
 * once before the dialog opens and again whenever the user picks the other entry.
 */
#include "ClientPathChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// Programs here carry no ".exe": the first filter lists executable files
// (and folders to walk into), the second everything.
const QString kExecutableFilter = QStringLiteral("Executable Files (*)");
const QString kAllFilesFilter = QStringLiteral("All Files (*)");

void ApplyFilter(QFileDialog& dialog, const QString& filter)
{
    // AllDirs keeps folders listed under either filter, so the user can still walk the tree.
    QDir::Filters shown = QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot;
    if (filter == kExecutableFilter) {
        shown |= QDir::Executable;
    }
    dialog.setFilter(shown);
}

} // namespace

std::optional<QString> ChooseClientPath(QWidget* parent, const QString& currentPath)
{
    QFileDialog dialog(parent, QStringLiteral("Client Program"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, true);
    dialog.setNameFilters({kExecutableFilter, kAllFilesFilter});
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { ApplyFilter(dialog, filter); });
    ApplyFilter(dialog, kExecutableFilter);

    const QFileInfo current(currentPath);
    // Only the folder has to exist, not the file. Otherwise the dialog keeps its own starting
    // folder.
    if (!currentPath.isEmpty() && current.absoluteDir().exists()) {
        dialog.setDirectory(current.absoluteDir());
    }
    dialog.selectFile(QStringLiteral("client"));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}
