#include "help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "case/replace_file.h"

namespace rfapp {

// The help is one HTML page; a larger file is not a help file.
constexpr std::size_t kMaxHelpFileBytes = 64u << 20;

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Reactor Flowsheet Help"));

    tabs_ = new QTabWidget;
    contents_ = new QListWidget;
    tabs_->addTab(contents_, QStringLiteral("Contents"));

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(new QLabel(QStringLiteral("Type a word to find:")));
    searchField_ = new QLineEdit;
    auto* findButton = new QPushButton(QStringLiteral("&Find"));
    auto* row = new QHBoxLayout;
    row->addWidget(searchField_, 1);
    row->addWidget(findButton);
    searchLayout->addLayout(row);
    searchResults_ = new QListWidget;
    searchLayout->addWidget(searchResults_, 1);
    tabs_->addTab(searchPage, QStringLiteral("Search"));

    browser_ = new QTextBrowser;
    browser_->setOpenExternalLinks(true);

    auto* split = new QSplitter;
    split->addWidget(tabs_);
    split->addWidget(browser_);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    resize(900, 600);

    auto showSection = [this](QListWidgetItem* i) {
        const int k = i->data(Qt::UserRole).toInt();
        if (k >= 0 && k < static_cast<int>(sections_.size())) GoTo(sections_[k]);
    };
    connect(contents_, &QListWidget::itemActivated, this, showSection);
    connect(contents_, &QListWidget::itemClicked, this, showSection);
    auto runSearch = [this] { Search(searchField_->text()); };
    connect(searchField_, &QLineEdit::returnPressed, this, runSearch);
    connect(findButton, &QPushButton::clicked, this, runSearch);
    auto showHit = [this](QListWidgetItem* i) {
        GoToSection(i->text());
        browser_->find(searchField_->text().trimmed());
    };
    connect(searchResults_, &QListWidget::itemActivated, this, showHit);
    connect(searchResults_, &QListWidget::itemClicked, this, showHit);
}

bool HelpWindow::Load(const QString& path, QString* error) {
    // Through the engine's reader: only a regular file of a help file's size (a pipe or a
    // device under the name would block or never end).
    std::string why;
    const auto text = rf::TryReadRegularFile(path.toStdString(), kMaxHelpFileBytes, why);
    if (!text) {
        if (error) *error = QStringLiteral("Unable to read the help file %1: %2").arg(path, QString::fromStdString(why));
        return false;
    }
    const QByteArray bytes = QByteArray::fromStdString(*text);
    path_ = path;
    browser_->setSearchPaths({QFileInfo(path).absolutePath()});
    browser_->setHtml(QString::fromUtf8(bytes));
    BuildContents();
    tabs_->setCurrentIndex(0);
    browser_->verticalScrollBar()->setValue(0);
    return true;
}

void HelpWindow::BuildContents() {
    sections_.clear();
    contents_->clear();
    searchResults_->clear();
    const QTextDocument* doc = browser_->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level < 1 || level > 3 || b.text().trimmed().isEmpty()) continue;
        if (!sections_.empty()) sections_.back().end = b.position();
        sections_.push_back({b.text().trimmed(), b.position(), doc->characterCount()});
        // Sub-sections are indented under their chapter.
        auto* item = new QListWidgetItem(QString(4 * (level - 1), QLatin1Char(' ')) + b.text().trimmed(), contents_);
        QFont f = item->font();
        f.setBold(level == 1);
        item->setFont(f);
        item->setData(Qt::UserRole, static_cast<int>(sections_.size() - 1));
    }
}

QStringList HelpWindow::ContentsTitles() const {
    QStringList out;
    for (const Section& s : sections_) out << s.title;
    return out;
}

QStringList HelpWindow::Search(const QString& term) {
    searchResults_->clear();
    QStringList hits;
    const QString t = term.trimmed();
    if (t.isEmpty()) return hits;
    const QString text = browser_->document()->toPlainText();
    for (const Section& s : sections_) {
        // Plain text positions match document positions (one character per block break).
        const QString body = text.mid(s.position, s.end - s.position);
        if (body.contains(t, Qt::CaseInsensitive)) hits << s.title;
    }
    searchResults_->addItems(hits);
    if (hits.isEmpty()) searchResults_->addItem(QStringLiteral("(no section mentions \"%1\")").arg(t));
    tabs_->setCurrentIndex(1);
    return hits;
}

bool HelpWindow::GoToSection(const QString& title) {
    for (const Section& s : sections_)
        if (s.title == title) {
            GoTo(s);
            return true;
        }
    return false;
}

void HelpWindow::GoTo(const Section& s) {
    // Move to the end first so the heading scrolls to the top of the page.
    QTextCursor cursor(browser_->document());
    cursor.movePosition(QTextCursor::End);
    browser_->setTextCursor(cursor);
    browser_->ensureCursorVisible();
    cursor.setPosition(s.position);
    browser_->setTextCursor(cursor);
    browser_->ensureCursorVisible();
}

}  // namespace rfapp
