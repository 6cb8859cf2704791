#include "screens/process_pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace rfapp {
namespace {

constexpr int kMargin = 12;
constexpr int kEquationPx = 17;
constexpr int kTextPx = 14;

QFont PictureFont(int pixelSize) {
    QFont f("DejaVu Serif");
    f.setPixelSize(pixelSize);
    return f;
}

// A piece of rich text laid out on its own, without wrapping.
std::unique_ptr<QTextDocument> Doc(const QString& html, int pixelSize) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setDefaultFont(PictureFont(pixelSize));
    doc->setHtml(html);
    doc->setTextWidth(doc->idealWidth());
    return doc;
}

// One line of an equation: rich-text runs, stacked fractions and tall square brackets,
// all centred on the fraction-bar axis.
class EquationLine {
public:
    explicit EquationLine(int pixelSize) : px_(pixelSize) {}
    EquationLine& Text(const QString& html) { return Add({Kind::Text, Doc(html, px_), nullptr}); }
    EquationLine& Frac(const QString& num, const QString& den) {
        return Add({Kind::Fraction, Doc(num, px_), Doc(den, px_)});
    }
    EquationLine& Open() { return Add({Kind::Open, nullptr, nullptr}); }
    EquationLine& Close() { return Add({Kind::Close, nullptr, nullptr}); }

    QImage Render() const {
        double width = 0, above = 0, below = 0;
        for (const Piece& p : pieces_) {
            width += Width(p);
            above = std::max(above, Above(p));
            below = std::max(below, Below(p));
        }
        QImage image(static_cast<int>(width) + 2 * kMargin,
                     static_cast<int>(above + below) + 2 * kMargin, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double axis = kMargin + above;
        double x = kMargin;
        for (const Piece& p : pieces_) {
            Draw(painter, p, x, axis, above, below);
            x += Width(p);
        }
        return image;
    }

private:
    enum class Kind { Text, Fraction, Open, Close };
    struct Piece {
        Kind kind;
        std::unique_ptr<QTextDocument> top, bottom;
    };
    static constexpr double kBarGap = 3, kBarPad = 4, kBracketWidth = 9;

    EquationLine& Add(Piece p) {
        pieces_.push_back(std::move(p));
        return *this;
    }
    static QSizeF Size(const QTextDocument& d) { return d.size(); }
    double Width(const Piece& p) const {
        switch (p.kind) {
            case Kind::Text: return Size(*p.top).width();
            case Kind::Fraction:
                return std::max(Size(*p.top).width(), Size(*p.bottom).width()) + 2 * kBarPad;
            default: return kBracketWidth;
        }
    }
    double Above(const Piece& p) const {
        if (p.kind == Kind::Text) return Size(*p.top).height() / 2;
        if (p.kind == Kind::Fraction) return Size(*p.top).height() + kBarGap;
        return 0;
    }
    double Below(const Piece& p) const {
        if (p.kind == Kind::Text) return Size(*p.top).height() / 2;
        if (p.kind == Kind::Fraction) return Size(*p.bottom).height() + kBarGap;
        return 0;
    }
    static void DrawDoc(QPainter& painter, QTextDocument& d, double x, double y) {
        painter.save();
        painter.translate(x, y);
        d.drawContents(&painter);
        painter.restore();
    }
    void Draw(QPainter& painter, const Piece& p, double x, double axis, double above,
              double below) const {
        painter.setPen(QPen(Qt::black, 1.2));
        switch (p.kind) {
            case Kind::Text:
                DrawDoc(painter, *p.top, x, axis - Size(*p.top).height() / 2);
                break;
            case Kind::Fraction: {
                const double w = Width(p);
                const QSizeF num = Size(*p.top), den = Size(*p.bottom);
                DrawDoc(painter, *p.top, x + (w - num.width()) / 2, axis - kBarGap - num.height());
                DrawDoc(painter, *p.bottom, x + (w - den.width()) / 2, axis + kBarGap);
                painter.drawLine(QPointF(x + 1, axis), QPointF(x + w - 1, axis));
                break;
            }
            case Kind::Open:
            case Kind::Close: {
                const double top = axis - above + 1, bottom = axis + below - 1;
                const double stem = p.kind == Kind::Open ? x + 3 : x + kBracketWidth - 3;
                const double tip = p.kind == Kind::Open ? stem + 5 : stem - 5;
                painter.drawLine(QPointF(stem, top), QPointF(stem, bottom));
                painter.drawLine(QPointF(stem, top), QPointF(tip, top));
                painter.drawLine(QPointF(stem, bottom), QPointF(tip, bottom));
                break;
            }
        }
    }

    int px_;
    std::vector<Piece> pieces_;
};

// A block of rich text, wrapped to `width` pixels when width > 0.
QImage RenderHtml(const QString& html, int pixelSize, int width = 0) {
    auto doc = Doc(html, pixelSize);
    if (width > 0) doc->setTextWidth(width);
    const QSizeF size = doc->size();
    QImage image(static_cast<int>(size.width()) + 2 * kMargin,
                 static_cast<int>(size.height()) + 2 * kMargin, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(kMargin, kMargin);
    doc->drawContents(&painter);
    return image;
}

// Pictures one above another, left-aligned, on white.
QImage Stack(const std::vector<QImage>& parts) {
    int width = 0, height = 0;
    for (const QImage& part : parts) {
        width = std::max(width, part.width());
        height += part.height();
    }
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    int y = 0;
    for (const QImage& part : parts) {
        painter.drawImage(0, y, part);
        y += part.height();
    }
    return image;
}

// One reaction of a scheme: its number, the two sides, and the constant over the arrow.
struct ReactionRow {
    QString number, reactants, products, constant;
};

// Reactions in columns of `perColumn` rows, each aligned on its arrow, the reaction
// constant written over the arrow.
QImage ReactionColumns(const std::vector<ReactionRow>& rows, int perColumn) {
    struct Laid {
        std::unique_ptr<QTextDocument> number, left, right, constant;
    };
    std::vector<Laid> laid;
    for (const ReactionRow& r : rows)
        laid.push_back({Doc(r.number, kTextPx), Doc(r.reactants, kEquationPx),
                        Doc(r.products, kEquationPx), Doc(r.constant, kTextPx - 2)});
    const int columns = (static_cast<int>(rows.size()) + perColumn - 1) / perColumn;
    constexpr double kGap = 8, kColumnGap = 40, kArrowPad = 10;
    double rowHeight = 0;
    for (const Laid& l : laid)
        rowHeight = std::max({rowHeight, l.left->size().height() + 10, l.right->size().height() + 10});

    // Widths per column: number, reactants, arrow, products.
    std::vector<std::array<double, 4>> widths(columns, {0, 0, 0, 0});
    for (int k = 0; k < static_cast<int>(laid.size()); ++k) {
        auto& w = widths[k / perColumn];
        w[0] = std::max(w[0], laid[k].number->size().width());
        w[1] = std::max(w[1], laid[k].left->size().width());
        w[2] = std::max(w[2], laid[k].constant->size().width() + 2 * kArrowPad);
        w[3] = std::max(w[3], laid[k].right->size().width());
    }
    double total = 0;
    std::vector<double> columnLeft;
    for (const auto& w : widths) {
        columnLeft.push_back(kMargin + total);
        total += w[0] + w[1] + w[2] + w[3] + 3 * kGap + kColumnGap;
    }
    QImage image(static_cast<int>(total - kColumnGap) + 2 * kMargin,
                 static_cast<int>(rowHeight * perColumn) + 2 * kMargin, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    auto put = [&painter](QTextDocument& d, double x, double y) {
        painter.save();
        painter.translate(x, y);
        d.drawContents(&painter);
        painter.restore();
    };
    for (int k = 0; k < static_cast<int>(laid.size()); ++k) {
        const auto& w = widths[k / perColumn];
        Laid& l = laid[k];
        const double mid = kMargin + rowHeight * (k % perColumn + 0.5);
        double x = columnLeft[k / perColumn];
        put(*l.number, x, mid - l.number->size().height() / 2);
        x += w[0] + kGap;
        put(*l.left, x + w[1] - l.left->size().width(), mid - l.left->size().height() / 2);
        x += w[1] + kGap;
        // The arrow, with the constant just above it.
        const double y = mid + 2, tip = x + w[2] - 2;
        painter.drawLine(QPointF(x + 2, y), QPointF(tip, y));
        painter.drawLine(QPointF(tip, y), QPointF(tip - 6, y - 3.5));
        painter.drawLine(QPointF(tip, y), QPointF(tip - 6, y + 3.5));
        put(*l.constant, x + (w[2] - l.constant->size().width()) / 2,
            y - 1 - l.constant->size().height());
        x += w[2] + kGap;
        put(*l.right, x, mid - l.right->size().height() / 2);
    }
    return image;
}

QString Sub(const QString& base, const QString& index) { return base + "<sub>" + index + "</sub>"; }

// "x13" -> x<sub>13</sub>, "O1" -> O<sub>1</sub>; other symbols stay as they are.
QString Symbol(const QString& token) {
    int k = 0;
    while (k < token.size() && !token[k].isDigit()) ++k;
    if (k == 0 || k == token.size()) return "<i>" + token + "</i>";
    return "<i>" + token.left(k) + "</i><sub>" + token.mid(k) + "</sub>";
}

QString Product(const QString& factors) {
    QStringList out;
    for (const QString& f : factors.split(' ', Qt::SkipEmptyParts)) out << Symbol(f);
    return out.join("&#8201;");
}

// Rows of a two-column table: n = 1..count, cell(n) gives the row's content.
template <class Cell>
QString TwoColumnTable(int count, Cell cell) {
    const int half = (count + 1) / 2;
    QString html = "<table cellspacing='0' cellpadding='3'>";
    for (int row = 1; row <= half; ++row) {
        html += "<tr>" + cell(row) + "<td width='36'></td>";
        html += row + half <= count ? cell(row + half) : QString("<td></td><td></td>");
        html += "</tr>";
    }
    return html + "</table>";
}

}  // namespace

QImage SulfuricRateEquationPicture() {
    const QString pSO2 = Sub("<i>P</i>", "SO2"), pO2 = Sub("<i>P</i>", "O2"),
                  pSO3 = Sub("<i>P</i>", "SO3");
    const QString refSO2 = Sub("<i>P</i>&#8242;", "SO2"), refO2 = Sub("<i>P</i>&#8242;", "O2");
    const QString half = "<sup>0.5</sup>";
    EquationLine line(kEquationPx);
    line.Text("<i>r</i> = ")
        .Open()
        .Text("1 &#8722; ")
        .Frac(pSO3, pSO2 + "&#8201;" + pO2 + half + "&#8201;" + Sub("<i>K</i>", "p"))
        .Close()
        .Text("&#8201;&#215;&#8201;")
        .Frac(refSO2 + "&#8201;" + refO2 + half,
              "(" + Sub("<i>K</i>", "1") + " + " + Sub("<i>K</i>", "2") + "&#8201;" + refSO2 +
                  " + " + Sub("<i>K</i>", "3") + "&#8201;" + pSO3 + ")<sup>2</sup>");
    const QString notes =
        Sub("<i>K</i>", "1") + " = exp(<i>a</i><sub>1</sub> + <i>b</i><sub>1</sub>/<i>T</i>),&nbsp; " +
        Sub("<i>K</i>", "2") + " = exp(<i>a</i><sub>2</sub> &#8722; <i>b</i><sub>2</sub>/<i>T</i>),&nbsp; " +
        Sub("<i>K</i>", "3") + " = exp(<i>a</i><sub>3</sub> + <i>b</i><sub>3</sub>/<i>T</i>),&nbsp; " +
        "log<sub>10</sub>&#8201;" + Sub("<i>K</i>", "p") + " = 5129/<i>T</i> &#8722; 4.869<br>" +
        "<i>a</i>, <i>b</i> of the catalyst type (LP-110 or LP-120); <i>T</i> in K; "
        "partial pressures in atm.";
    return Stack({line.Render(), RenderHtml(notes, kTextPx - 2)});
}

QImage AlkylationRateLawsPicture() {
    EquationLine theta(kEquationPx);
    theta.Text("<i>&#952;</i> = ")
        .Frac("<i>s</i>&#8201;" + Sub("<i>c</i>", "iso"), "<i>D</i>")
        .Text(",&nbsp;&nbsp;&nbsp;&nbsp; <i>D</i> = 1 + ")
        .Frac("<i>a</i>&#8201;(" + Product("k2 x1") + " + " + Product("k4 x2") + " + " +
                  Product("k5 x4") + " + " + Product("k6 x5") + " + " + Product("k7 x6") + " + " +
                  Product("k8 x7") + " + " + Product("k9 x8") + " + " + Product("k10 x9") +
                  " + " + Product("k22 x10") + ")",
              "2000");

    static const char* const kRates[23] = {
        "k1 O1 A",  "k2 x1 θ",  "k3 O2 A",   "k4 x2 θ",   "k5 x4 θ",   "k6 x5 θ",
        "k7 x6 θ",  "k8 x7 θ",  "k9 x8 θ",   "k10 x9 θ",  "k11 x3",    "k12 x3 x11",
        "k13 x3 O1", "k14 x3 O2", "k15 x7",   "k16 x13 x3", "k17 x12 A", "k18 x6 O2",
        "k19 x12 x3", "k20 x6 O1", "k21 x10", "k22 x10 θ", "k23 x5 O2"};
    const QString table = TwoColumnTable(23, [](int n) {
        return "<td>" + Symbol(QString("r%1").arg(n)) + " =</td><td>" +
               Product(QString::fromUtf8(kRates[n - 1])) + "</td>";
    });
    const QString legend =
        Sub("<i>O</i>", "1") + ", " + Sub("<i>O</i>", "2") +
        " olefins dissolved in the acid, <i>S</i>(<i>T</i>)&#8201;" + Sub("<i>c</i>", "o1") +
        " and <i>S</i>(<i>T</i>)&#8201;" + Sub("<i>c</i>", "o2") +
        "; <i>A</i> acid concentration; " + Sub("<i>c</i>", "iso") +
        " isobutane in the hydrocarbon phase and <i>s</i> its solubility factor; "
        "<i>a</i> volume fraction of acid; " + Sub("<i>x</i>", "1") + " &#8230; " +
        Sub("<i>x</i>", "13") + " acid-phase intermediates; " + Sub("<i>k</i>", "i") +
        " the reaction constants.";
    const QImage top = theta.Render();
    return Stack({top, RenderHtml(table, kEquationPx - 1), RenderHtml(legend, kTextPx - 1, top.width() - 2 * kMargin)});
}

QImage AlkylationReactionsPicture() {
    // Reactant and product sides of reactions 1..23, as the mechanism's balances have them.
    static const char* const kReactions[23][2] = {
        {"O1 + A", "I1"},         {"I1 + iC4", "P4 + I3"},  {"O2 + A", "I2"},
        {"I2 + iC4", "P5 + I3"},  {"I4 + iC4", "P7 + I3"},  {"I5 + iC4", "P8 + I3"},
        {"I6 + iC4", "P9 + I3"},  {"I7 + iC4", "P10 + I3"}, {"I8 + iC4", "P11 + I3"},
        {"I9 + iC4", "P12 + I3"}, {"I3", "I11"},            {"I3 + I11", "I7"},
        {"I3 + O1", "I6"},        {"I3 + O2", "I7"},        {"I7", "I13"},
        {"I13 + I3", "I6 + I12"}, {"I12 + A", "I4"},        {"I6 + O2", "I10"},
        {"I12 + I3", "I8"},       {"I6 + O1", "I9"},        {"I10", "I5 + I12"},
        {"I10 + iC4", "P13 + I3"}, {"I5 + O2", "I9"}};
    auto side = [](const char* text) {
        QStringList out;
        for (const QString& t : QString(text).split(' ', Qt::SkipEmptyParts))
            out << (t == "+" ? QString("+") : t == "iC4" ? QString("<i>i</i>C<sub>4</sub>") : Symbol(t));
        return out.join(' ');
    };
    std::vector<ReactionRow> rows;
    for (int n = 1; n <= 23; ++n)
        rows.push_back({QString("(%1)").arg(n), side(kReactions[n - 1][0]),
                        side(kReactions[n - 1][1]), Symbol(QString("k%1").arg(n))});
    const QString legend =
        Sub("<i>O</i>", "1") + ", " + Sub("<i>O</i>", "2") + " the two olefins; " +
        "<i>i</i>C<sub>4</sub> isobutane; <i>A</i> the acid; " + Sub("<i>I</i>", "1") +
        " &#8230; " + Sub("<i>I</i>", "13") + " acid-phase intermediates (" + Sub("<i>I</i>", "3") +
        " is set free by every hydride transfer from isobutane); " + Sub("<i>P</i>", "4") +
        " &#8230; " + Sub("<i>P</i>", "13") +
        " alkylate products, reported as components 4, 5 and 7 &#8230; 13.";
    const QImage top = ReactionColumns(rows, 12);
    return Stack({top, RenderHtml(legend, kTextPx - 1, top.width() - 2 * kMargin)});
}

}  // namespace rfapp
