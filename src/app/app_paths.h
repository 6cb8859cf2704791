#pragma once
// Where the program keeps its files: its own folder (help file, case help files) and the
// folder the results files go to.

#include <QString>

class QSettings;
class QWidget;

namespace rfapp {

// The folder of the running executable.
QString ProgramFolder();

// Results files go to the program's folder when it is writable, otherwise to
// `fallbackDir` (a per-user data folder), which is created when needed.  Returns the
// folder chosen; an empty text when neither can be written.
QString ChooseResultsDir(const QString& programDir, const QString& fallbackDir);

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
