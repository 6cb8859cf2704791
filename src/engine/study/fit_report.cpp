// The report of a kinetics fit: text for a person, JSON for a script, and the parity and
// residual plots as SVG pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "study/fit.h"
#include "study/run_summary.h"

namespace rf {
namespace {

std::string Short(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6G", v);
    return buf;
}

std::string JsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10G", v);
    return buf;
}

}  // namespace

std::string FitReportText(const FitResult& r) {
    if (!r.ok) return "No fit: " + r.message + "\n";
    std::string s = "Fitted parameters (" + std::to_string(r.measurements) + " measured values, " +
                    std::to_string(r.dof) + " degrees of freedom, " + std::to_string(r.iterations) +
                    " iterations, " + std::to_string(r.runs) + " runs)\n";
    char buf[200];
    std::snprintf(buf, sizeof buf, "%-14s %-14s %-14s %-14s\n", "parameter", "start", "fitted", "std. error");
    s += buf;
    for (std::size_t k = 0; k < r.names.size(); ++k) {
        std::snprintf(buf, sizeof buf, "%-14s %-14s %-14s %-14s\n", r.names[k].c_str(), Short(r.start[k]).c_str(),
                      Short(r.value[k]).c_str(),
                      std::isfinite(r.stdError[k]) ? Short(r.stdError[k]).c_str() : "not determined");
        s += buf;
    }
    if (!r.undetermined.empty())
        s += "The data do not determine " + r.undetermined +
             " (their columns of the Jacobian are nearly dependent): fix one of them, or add measurements that "
             "move them apart (e.g. more temperatures).\n";
    if (r.names.size() > 1 && r.undetermined.empty()) {
        s += "Correlation\n";
        for (std::size_t a = 0; a < r.names.size(); ++a) {
            std::snprintf(buf, sizeof buf, "%-14s", r.names[a].c_str());
            s += buf;
            for (std::size_t b = 0; b < r.names.size(); ++b) {
                std::snprintf(buf, sizeof buf, " %8.4f", r.correlation[a][b]);
                s += buf;
            }
            s += "\n";
        }
    }
    s += "Weighted sum of squares: " + Short(r.ssr) + " (start " + Short(r.startSsr) + "); per degree of freedom " +
         Short(r.ssr / r.dof) + "\n";
    for (const std::string& n : r.notes) s += "Note: " + n + "\n";
    s += "\n";
    std::snprintf(buf, sizeof buf, "%-6s %-16s %-14s %-14s %-14s\n", "line", "measured", "value", "fitted", "residual/sd");
    s += buf;
    for (const FitPoint& p : r.points) {
        std::snprintf(buf, sizeof buf, "%-6d %-16s %-14s %-14s %-14s\n", p.line, p.heading.c_str(),
                      Short(p.measured).c_str(), Short(p.fitted).c_str(), Short((p.fitted - p.measured) / p.sd).c_str());
        s += buf;
    }
    return s;
}

std::string FitReportJson(const FitResult& r) {
    std::string j = "{\"ok\": " + std::string(r.ok ? "true" : "false") + ", \"message\": " +
                    (r.message.empty() ? std::string("null") : JsonText(r.message)) + ", \"parameters\": [";
    for (std::size_t k = 0; k < r.names.size() && k < r.value.size(); ++k)
        j += (k ? ", " : "") + std::string("{\"name\": ") + JsonText(r.names[k]) + ", \"start\": " +
             JsonNumber(r.start[k]) + ", \"value\": " + JsonNumber(r.value[k]) + ", \"stdError\": " +
             JsonNumber(r.stdError[k]) + "}";
    j += "], \"correlation\": [";
    for (std::size_t a = 0; a < r.correlation.size(); ++a) {
        j += a ? ", [" : "[";
        for (std::size_t b = 0; b < r.correlation[a].size(); ++b) j += (b ? ", " : "") + JsonNumber(r.correlation[a][b]);
        j += "]";
    }
    j += "], \"undetermined\": " + (r.undetermined.empty() ? std::string("null") : JsonText(r.undetermined)) +
         ", \"ssr\": " + JsonNumber(r.ssr) + ", \"startSsr\": " + JsonNumber(r.startSsr) +
         ", \"measurements\": " + std::to_string(r.measurements) + ", \"dof\": " + std::to_string(r.dof) +
         ", \"iterations\": " + std::to_string(r.iterations) + ", \"runs\": " + std::to_string(r.runs) +
         ", \"notes\": [";
    for (std::size_t k = 0; k < r.notes.size(); ++k) j += (k ? ", " : "") + JsonText(r.notes[k]);
    j += "], \"points\": [";
    for (std::size_t k = 0; k < r.points.size(); ++k) {
        const FitPoint& p = r.points[k];
        j += (k ? ", " : "") + std::string("{\"line\": ") + std::to_string(p.line) + ", \"heading\": " +
             JsonText(p.heading) + ", \"measured\": " + JsonNumber(p.measured) + ", \"fitted\": " +
             JsonNumber(p.fitted) + ", \"sd\": " + JsonNumber(p.sd) + "}";
    }
    return j + "]}";
}

namespace {

// A small SVG scatter plot: points (x, y) in a 480 x 400 picture with a margin for the axes.
std::string Scatter(const std::string& title, const std::string& xTitle, const std::string& yTitle,
                    const std::vector<std::pair<double, double>>& pts, bool diagonal, bool zeroLine) {
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (!pts.empty()) {
        x0 = x1 = pts[0].first;
        y0 = y1 = pts[0].second;
        for (const auto& [x, y] : pts) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (diagonal) {
        x0 = y0 = std::min(x0, y0);
        x1 = y1 = std::max(x1, y1);
    }
    if (zeroLine) y0 = std::min(y0, 0.0), y1 = std::max(y1, 0.0);
    auto pad = [](double& a, double& b) {
        const double span = b - a > 0 ? b - a : std::max(std::fabs(a), 1.0);
        a -= 0.05 * span;
        b += 0.05 * span;
    };
    pad(x0, x1);
    pad(y0, y1);
    const double L = 70, T = 40, W = 390, H = 300;
    auto X = [&](double x) { return L + (x - x0) / (x1 - x0) * W; };
    auto Y = [&](double y) { return T + H - (y - y0) / (y1 - y0) * H; };
    char buf[400];
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"480\" height=\"400\" font-family=\"sans-serif\" "
                    "font-size=\"12\">\n<rect width=\"480\" height=\"400\" fill=\"white\"/>\n";
    auto esc = [](const std::string& t) {
        std::string o;
        for (char ch : t) o += ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : ch == '&' ? "&amp;" : std::string(1, ch);
        return o;
    };
    std::snprintf(buf, sizeof buf, "<text x=\"240\" y=\"22\" text-anchor=\"middle\" font-size=\"14\">%s</text>\n",
                  esc(title).c_str());
    s += buf;
    std::snprintf(buf, sizeof buf, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"none\" stroke=\"black\"/>\n",
                  L, T, W, H);
    s += buf;
    for (int k = 0; k <= 4; ++k) {
        const double xv = x0 + (x1 - x0) * k / 4, yv = y0 + (y1 - y0) * k / 4;
        std::snprintf(buf, sizeof buf, "<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">%s</text>\n", X(xv), T + H + 16,
                      Short(xv).c_str());
        s += buf;
        std::snprintf(buf, sizeof buf, "<text x=\"%g\" y=\"%g\" text-anchor=\"end\">%s</text>\n", L - 4, Y(yv) + 4,
                      Short(yv).c_str());
        s += buf;
    }
    std::snprintf(buf, sizeof buf, "<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">%s</text>\n", L + W / 2, T + H + 36,
                  esc(xTitle).c_str());
    s += buf;
    std::snprintf(buf, sizeof buf,
                  "<text x=\"16\" y=\"%g\" text-anchor=\"middle\" transform=\"rotate(-90 16 %g)\">%s</text>\n",
                  T + H / 2, T + H / 2, esc(yTitle).c_str());
    s += buf;
    if (diagonal) {
        std::snprintf(buf, sizeof buf, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"gray\"/>\n", X(x0), Y(x0),
                      X(x1), Y(x1));
        s += buf;
    }
    if (zeroLine) {
        std::snprintf(buf, sizeof buf, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"gray\"/>\n", L, Y(0), L + W,
                      Y(0));
        s += buf;
    }
    for (const auto& [x, y] : pts) {
        std::snprintf(buf, sizeof buf, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"4\" fill=\"#1f77b4\"/>\n", X(x), Y(y));
        s += buf;
    }
    return s + "</svg>\n";
}

}  // namespace

std::string FitParitySvg(const FitResult& r) {
    std::vector<std::pair<double, double>> pts;
    for (const FitPoint& p : r.points) pts.emplace_back(p.measured, p.fitted);
    return Scatter("Parity: fitted against measured", "measured", "fitted", pts, true, false);
}

std::string FitResidualSvg(const FitResult& r) {
    std::vector<std::pair<double, double>> pts;
    for (const FitPoint& p : r.points) pts.emplace_back(p.measured, (p.fitted - p.measured) / p.sd);
    return Scatter("Residuals", "measured", "(fitted - measured) / sd", pts, false, true);
}

}  // namespace rf
