#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QScreen>
#include <QSettings>
#include <QTemporaryFile>
#include <QWidget>

namespace rfapp {
namespace {

// A folder is writable when a file can really be created in it (permission bits alone
// say nothing about read-only mounts).
bool CanWriteIn(const QString& dir) {
    if (dir.isEmpty() || !QDir().mkpath(dir)) return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("rf_probe_XXXXXX")));
    return probe.open();
}

}  // namespace

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

PrivateResultsFolder::PrivateResultsFolder(const QString& tempBase, const QString& fallbackBase) {
    for (const QString& base : {tempBase, fallbackBase}) {
        if (!CanWriteIn(base)) continue;
        auto dir = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("reactor-flowsheet-XXXXXX")));
        if (dir->isValid()) {
            dir_ = std::move(dir);
            return;
        }
    }
}

PrivateResultsFolder::~PrivateResultsFolder() = default;

QString PrivateResultsFolder::path() const { return dir_ ? dir_->path() : QString(); }

QString UserDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString ExamplesFolder(const QString& programDir) {
    if (programDir.isEmpty()) return {};
    const QString folder = QDir(programDir).filePath(QStringLiteral("examples"));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString DefaultHelpFile(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("ZOdivezarIdu.hlp"));
}

QString CaseHelpFile(const QString& programDir, const QString& casePath) {
    const QString trimmed = casePath.trimmed();
    if (trimmed.isEmpty()) return {};
    // Case files may come from either kind of system, so both separators end a folder.
    const qsizetype cut = std::max(trimmed.lastIndexOf(QLatin1Char('\\')), trimmed.lastIndexOf(QLatin1Char('/')));
    QString name = trimmed.mid(cut + 1);
    name.chop(4);
    return QDir(programDir).filePath(name + QStringLiteral("Rec.hlp"));
}

namespace {
const QString kPlaceKey = QStringLiteral("mainWindow/geometry");
}  // namespace

void RestoreWindowPlace(QWidget* window, QSettings& settings) {
    const QByteArray place = settings.value(kPlaceKey).toByteArray();
    if (!place.isEmpty() && window->restoreGeometry(place)) return;
    // First start: three quarters of the screen, centred, so the chart, its legend and the
    // grid have room (never below the least size the window's controls need).
    const QScreen* screen = window->screen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const QSize size = QSize(room.width() * 3 / 4, room.height() * 3 / 4).expandedTo(window->minimumSize());
    window->resize(size);
    window->move(room.center() - QPoint(size.width() / 2, size.height() / 2));
}

void SaveWindowPlace(const QWidget* window, QSettings& settings) {
    settings.setValue(kPlaceKey, window->saveGeometry());
}

}  // namespace rfapp
