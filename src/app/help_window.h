#pragma once
// The help viewer: a help file (HTML text) with a contents list of its headings and a
// search page that lists the sections containing a word.

#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace rfapp {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Loads a help file and shows its contents page.  On failure returns false and puts
    // a description of the fault in `error`; what was shown before stays.
    bool Load(const QString& path, QString* error);

    // Sections whose text contains `term` (case ignored), listed on the search page.
    QStringList Search(const QString& term);
    QStringList ContentsTitles() const;
    // Shows the section with this title; false when there is none.
    bool GoToSection(const QString& title);

    QString FilePath() const { return path_; }
    QTextBrowser* Browser() const { return browser_; }

private:
    struct Section {
        QString title;
        int position = 0;  // first character of the heading
        int end = 0;       // first character of the next section
    };
    void BuildContents();
    void GoTo(const Section& s);

    QString path_;
    std::vector<Section> sections_;
    QTabWidget* tabs_;
    QListWidget* contents_;
    QLineEdit* searchField_;
    QListWidget* searchResults_;
    QTextBrowser* browser_;
};

}  // namespace rfapp
