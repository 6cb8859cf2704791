#pragma once
// Where the program keeps its files: its own folder (help file, case help files) and the
// folder the results files go to.

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QSettings;
class QWidget;

namespace rfapp {

// The folder of the running executable.
QString ProgramFolder();

// The results folder of one running program: a new, empty folder of its own, made under
// `tempBase` (the system's temporary folder), else under `fallbackBase` (the per-user data
// folder), and removed with everything in it when the object goes.  Two programs side by
// side therefore never read each other's results, and nothing is written into the folder
// the program is installed in.  path() is empty when neither folder can be written.
class PrivateResultsFolder {
public:
    PrivateResultsFolder(const QString& tempBase, const QString& fallbackBase);
    ~PrivateResultsFolder();
    PrivateResultsFolder(const PrivateResultsFolder&) = delete;
    PrivateResultsFolder& operator=(const PrivateResultsFolder&) = delete;
    QString path() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// The per-user data folder of the program.
QString UserDataFolder();

// The example cases that travel with the program (its folder's "examples"); empty when
// there is none.
QString ExamplesFolder(const QString& programDir);

// The application help file: the program folder's "ZOdivezarIdu.hlp".
QString DefaultHelpFile(const QString& programDir);

// The help file that belongs to a case file: program folder + case name + "Rec.hlp",
// the case name being the file name of the trimmed path without its last four characters
// ("…\SULF.REC" -> "SULFRec.hlp").  Empty when the trimmed path is empty.
QString CaseHelpFile(const QString& programDir, const QString& casePath);

// The main window's size and place, kept from one use to the next.
void RestoreWindowPlace(QWidget* window, QSettings& settings);
void SaveWindowPlace(const QWidget* window, QSettings& settings);

}  // namespace rfapp
